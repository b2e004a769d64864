#include "ZPMainWindow.h"

#include "PlayerParams.h"
#include "ZPLock.h"
#include "ZPMainWindowForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <ZAudioFilePlayer.h>
#include <ZButton.h>
#include <ZCtrlFile.h>
#include <ZModal.h>
#include <ZSliderTime.h>
#include <ZTextBox.h>
#include <ZToolsQT.h>
#include <new>
#include <phonon/AudioOutput>
#include <phonon/MediaObject>

ZPMainWindow* ZPMainWindow::instance = nullptr;

bool fileLoadedFunc()
{
    return ZPMainWindow::getInstance()->zFileIsNull();
}

ZPMainWindow::ZPMainWindow(QWidget* parent, Qt::WindowFlags flags)
    // The skin draws the whole window, quit and reduce buttons included.
    : QMainWindow(parent, flags | Qt::FramelessWindowHint)
{
    m_design = new QDomDocument;
    QFile defines(QStringLiteral(":/Design/Defines"));
    if (!m_design->setContent(&defines)) {
        delete m_design;
        m_design = nullptr;
    }

    m_lock = zpLockCreate();

    ui = new Ui::ZPMainWindowClass;
    ui->setupUi(this);
    m_volume = NoVolume;
    m_params = new PlayerParams(this);
    m_muteIcon = new QPixmap(QStringLiteral(":/Design/Windows/MuteIcon"));
    m_repeatIcon = new QPixmap(QStringLiteral(":/Design/Windows/RepeatIcon"));
    m_background = new QPixmap(QStringLiteral(":/Design/Windows/Background"));

    initUI();
    setIcons();
    setWindowIcon(QIcon(QStringLiteral(":/Icon")));
}

ZPMainWindow::~ZPMainWindow()
{
    delete m_params;
    m_params = nullptr;
    delete m_audioFilePlayer;
    m_audioFilePlayer = nullptr;
    delete m_design;
    m_design = nullptr;
    zpLockDestroy(m_lock);
    m_lock = nullptr;
    delete m_muteIcon;
    delete m_repeatIcon;
    delete m_background;
    delete ui;
}

ZPMainWindow* ZPMainWindow::getInstance()
{
    if (!instance)
        instance = new (std::nothrow) ZPMainWindow(nullptr, Qt::Window);
    return instance;
}

QVariant ZPMainWindow::public_design(const QString& key)
{
    ZPMainWindow* window = getInstance();
    if (!window)
        return QVariant(0);
    return window->design(key);
}

PlayerParams* ZPMainWindow::getParams()
{
    return m_params;
}

bool ZPMainWindow::zFileIsNull()
{
    return m_titleBox->text() != tr("No file loaded");
}

void ZPMainWindow::initUI()
{
    ui->playButton->setCheckable(true);
    ui->pauseButton->setCheckable(true);

    m_audioFilePlayer = new ZAudioFilePlayer(nullptr, this);
    connect(this, SIGNAL(newZOFile(ZCtrlFile*)), m_audioFilePlayer, SLOT(setZFile(ZCtrlFile*)),
            Qt::DirectConnection);
    m_audioOutput = new Phonon::AudioOutput(Phonon::MusicCategory, this);
    m_mediaObject = new Phonon::MediaObject(this);
    Phonon::createPath(m_mediaObject, m_audioOutput);
    m_infoMediaObject = new Phonon::MediaObject(this);

    // A stored 0 without mute is a slider dragged to the bottom, not a wish for silence.
    const int lastVolume = m_params->getLastVolume();
    m_userVolume = (lastVolume == 0 && !m_params->getLastMute()) ? 80 : lastVolume;

    QPalette whiteText;
    QPalette greenText;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        whiteText.setColor(group, QPalette::Text, QColor(255, 255, 255));
        whiteText.setColor(group, QPalette::Base, QColor(255, 255, 255, 0));
        whiteText.setColor(group, QPalette::WindowText, QColor(255, 255, 255));
        greenText.setColor(group, QPalette::WindowText, QColor(153, 255, 0));
    }
    const QFont mediaFont(
        design(QStringLiteral("Design/MediaInfo/WinFont/name")).toString(),
        int(design(QStringLiteral("Design/MediaInfo/WinFont/pixelSize")).toDouble()),
        design(QStringLiteral("Design/MediaInfo/WinFont/bold")).toBool() ? 75 : 50, false);
    m_titleBox = new ZTextBox(design(QStringLiteral("Design/MediaInfo/w")).toInt(),
                              tr("No file loaded"), this);
    m_titleBox->setPalette(whiteText);
    m_titleBox->setFont(mediaFont);
    m_titleBox->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->timeLabel->setPalette(greenText);
    ui->timeLabel->setFont(mediaFont);
    ui->timeSlider->setCursor(Qt::PointingHandCursor);

    ui->lastConfigButton->hide();
    ui->nextConfigButton->hide();
    setButtonImages();

    connect(ui->quitButton, SIGNAL(isClicked()), this, SLOT(close()));
    connect(ui->reduceButton, SIGNAL(isClicked()), this, SLOT(showMinimized()));
    connect(ui->stopButton, SIGNAL(isClicked()), this, SLOT(stop()));

    // The playlist and the mixing buttons share the pane's bottom row; the window starts
    // hidden, so the mixing face shows first.
    for (ZButton* button :
         {ui->plusButton, ui->moinsButton, ui->rdmButton, ui->repeatPLButton, ui->manageButton})
        button->setVisible(false);
    for (ZButton* button : {ui->mixButton, ui->mixVolumeButton, ui->improviseButton})
        button->setVisible(true);

    statusBar()->setSizeGripEnabled(false);
    ui->topLineLabel->setPixmap(QPixmap(QStringLiteral(":/Design/Windows/BottomLine")));
    ui->bottomLineLabel->setPixmap(QPixmap(QStringLiteral(":/Design/Windows/BottomLine")));
    setSizesAndPositions();
}

namespace {
QIcon image(const char* name)
{
    return name ? QIcon(QString::fromLatin1(name)) : QIcon();
}

struct ButtonImages
{
    ZButton* Ui::ZPMainWindowClass::*button;
    const char* normal;
    const char* over;
    const char* checked;
};

using Form = Ui::ZPMainWindowClass;

const ButtonImages buttonImages[] = {
    {&Form::quitButton, ":/Design/Buttons/QuitOff", ":/Design/Buttons/QuitOn", nullptr},
    {&Form::reduceButton, ":/Design/Buttons/ReduceOff", ":/Design/Buttons/ReduceOn", nullptr},
    {&Form::stopButton, ":/Design/Buttons/StopOff", ":/Design/Buttons/StopOver", nullptr},
    {&Form::muteButton, ":/Design/Buttons/MuteOff", ":/Design/Buttons/MuteOver",
     ":/Design/Buttons/MuteOn"},
    {&Form::backButton, ":/Design/Buttons/BackOff", ":/Design/Buttons/BackOn", nullptr},
    {&Form::nextButton, ":/Design/Buttons/NextOff", ":/Design/Buttons/NextOn", nullptr},
    {&Form::loadButton, ":/Design/Buttons/LoadOff", ":/Design/Buttons/LoadOver", nullptr},
    {&Form::playButton, ":/Design/Buttons/PlayOff", ":/Design/Buttons/PlayOver",
     ":/Design/Buttons/PlayOn"},
    {&Form::pauseButton, ":/Design/Buttons/PauseOff", ":/Design/Buttons/PauseOver",
     ":/Design/Buttons/PauseOn"},
    {&Form::repeatButton, ":/Design/Buttons/RepeatOff", ":/Design/Buttons/RepeatOver",
     ":/Design/Buttons/RepeatOn"},
    {&Form::mixVolumeButton, ":/Design/Buttons/MxVolOff", ":/Design/Buttons/MxVolOver",
     ":/Design/Buttons/MxVolOn"},
    {&Form::improviseButton, ":/Design/Buttons/ImproviseOff", ":/Design/Buttons/ImproviseOver",
     ":/Design/Buttons/ImproviseOn"},
    {&Form::RWButton, ":/Design/Buttons/RWOff", ":/Design/Buttons/RWOver", nullptr},
    {&Form::FWButton, ":/Design/Buttons/FWOff", ":/Design/Buttons/FWOver", nullptr},
    {&Form::moinsButton, ":/Design/PlayList/MoinsOff", ":/Design/PlayList/Moins", nullptr},
    {&Form::playListButton, ":/Design/PlayList/PlayListOff", ":/Design/PlayList/PlayList",
     ":/Design/PlayList/PlayListOn"},
    {&Form::zabuButton, ":/Design/PlayList/ZabuOff", ":/Design/PlayList/Zabu",
     ":/Design/PlayList/ZabuOn"},
    {&Form::rdmButton, ":/Design/PlayList/RandomOff", ":/Design/PlayList/Random",
     ":/Design/PlayList/RandomOn"},
    {&Form::repeatPLButton, ":/Design/PlayList/RepeatPLOff", ":/Design/PlayList/RepeatPL",
     ":/Design/PlayList/RepeatPLOn"},
    {&Form::miniButton, ":/Design/Buttons/CompactOff", ":/Design/Buttons/CompactOver", nullptr},
};

struct CurrentImage
{
    ZButton* Ui::ZPMainWindowClass::*button;
    const char* name;
};

// The image each button shows before any stored state is applied.
const CurrentImage firstImages[] = {
    {&Form::stopButton, ":/Design/Buttons/StopOff"},
    {&Form::loadButton, ":/Design/Buttons/LoadOff"},
    {&Form::quitButton, ":/Design/Buttons/QuitOff"},
    {&Form::reduceButton, ":/Design/Buttons/ReduceOff"},
    {&Form::mixVolumeButton, ":/Design/Buttons/MxVolOff"},
    {&Form::mixButton, ":/Design/Buttons/MxOff"},
    {&Form::optionButton, ":/Design/Buttons/OptionOff"},
    {&Form::helpButton, ":/Design/Buttons/HelpOff"},
    {&Form::RWButton, ":/Design/Buttons/RWOff"},
    {&Form::FWButton, ":/Design/Buttons/FWOff"},
    {&Form::lastConfigButton, ":/Design/Buttons/ConfigLastOff"},
    {&Form::nextConfigButton, ":/Design/Buttons/ConfigNextOff"},
    {&Form::backButton, ":/Design/Buttons/BackOff"},
    {&Form::nextButton, ":/Design/Buttons/NextOff"},
    {&Form::playListButton, ":/Design/PlayList/PlayListOff"},
    {&Form::plusButton, ":/Design/PlayList/PlusOff"},
    {&Form::moinsButton, ":/Design/PlayList/MoinsOff"},
    {&Form::manageButton, ":/Design/PlayList/ManageOff"},
    {&Form::zabuButton, ":/Design/PlayList/ZabuOff"},
    {&Form::miniButton, ":/Design/Buttons/CompactOff"},
};

void showStoredState(ZButton* button, bool on, const char* onImage, const char* offImage)
{
    button->setIcon(image(on ? onImage : offImage));
    if (on)
        button->setChecked(true);
}
} // namespace

void ZPMainWindow::setButtonImages()
{
    for (const ButtonImages& entry : buttonImages)
        (ui->*entry.button)->setIcons(image(entry.normal), image(entry.over), image(entry.checked));
}

void ZPMainWindow::setIcons()
{
    ui->playButton->setChecked(false);
    ui->pauseButton->setChecked(false);
    ui->playButton->setIcon(image(":/Design/Buttons/PlayOff"));
    ui->pauseButton->setIcon(image(":/Design/Buttons/PauseOff"));
    for (const CurrentImage& entry : firstImages)
        (ui->*entry.button)->setIcon(image(entry.name));

    if (m_params->getLastMute()) {
        ui->pictMuteLabel->setPixmap(*m_muteIcon);
        m_mute = true;
        m_volume = 80;
    }
    showStoredState(ui->muteButton, m_mute, ":/Design/Buttons/MuteOn", ":/Design/Buttons/MuteOff");
    showStoredState(ui->improviseButton, m_params->getLastImprovise(),
                    ":/Design/Buttons/ImproviseOn", ":/Design/Buttons/ImproviseOff");
    showStoredState(ui->rdmButton, m_params->getLastRandom(), ":/Design/PlayList/RandomOn",
                    ":/Design/PlayList/RandomOff");
    showStoredState(ui->repeatPLButton, m_params->getLastRepeatPL(), ":/Design/PlayList/RepeatPLOn",
                    ":/Design/PlayList/RepeatPLOff");
}

void ZPMainWindow::placeFromDesign(QWidget* widget, const QString& element)
{
    widget->move(design(element + "/x").toInt(), design(element + "/y").toInt());
    widget->setFixedSize(design(element + "/w").toInt(), design(element + "/h").toInt());
}

void ZPMainWindow::setSizesAndPositions()
{
    placeFromDesign(ui->backButton, QStringLiteral("Design/Viewer/ButtonBack"));
    placeFromDesign(ui->nextButton, QStringLiteral("Design/Viewer/ButtonNext"));
    placeFromDesign(ui->timeSlider, QStringLiteral("Design/Sliders/Time"));
    placeFromDesign(ui->pictMuteLabel, QStringLiteral("Design/MediaInfo/Mute"));
    placeFromDesign(ui->pictRepeatLabel, QStringLiteral("Design/MediaInfo/Repeat"));
    placeFromDesign(ui->timeLabel, QStringLiteral("Design/MediaInfo/Chrono"));
    placeFromDesign(m_titleBox, QStringLiteral("Design/MediaInfo"));
}

// The last part of the key is an attribute, the rest a path of elements.
// "Design/TreeView/ColorTextOn/hexa" looks at every ColorTextOn element and reads hexa from the
// first one that lies in TreeView in Design. A short key, a missing element or attribute, or an
// unloaded skin gives an empty string, which callers turn into 0 or an invalid colour.
QVariant ZPMainWindow::design(const QString& key) const
{
    const QStringList parts = key.split(QLatin1Char('/'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() < 2 || !m_design)
        return QVariant(QString());
    const QString tag = parts.at(parts.size() - 2);
    const QString attribute = parts.last();
    const QStringList elementPath = parts.mid(0, parts.size() - 1);

    const QDomNodeList candidates = m_design->elementsByTagName(tag);
    for (int i = 0; i < candidates.count(); ++i) {
        const QDomNode node = candidates.at(i);
        if (!checkXmlPath(node, elementPath))
            continue;
        if (!node.isElement())
            return QVariant(QString());
        return QVariant(node.toElement().attribute(attribute, QString()));
    }
    return QVariant(QString());
}

// Compares the path from its last name upwards, one parent per call. It stops when the path is
// used up, so the path need not begin at the document's root.
bool ZPMainWindow::checkXmlPath(const QDomNode& node, QStringList path) const
{
    if (path.isEmpty() || node.nodeName() != path.last())
        return false;
    if (path.size() == 1)
        return true;
    path.removeLast();
    return checkXmlPath(node.parentNode(), path);
}

void ZPMainWindow::setArguments(QStringList args)
{
    if (args.isEmpty())
        return;
    const QString file = ZToolsQT::searchFileInList(args);
    if (file.isEmpty()) {
        ZModal::warning(this, tr("Information"), tr("The player cannot open ") + args.join("\n"),
                        QMessageBox::Ok);
        return;
    }
    // The file replaces the playlist; it plays once loading and the playlist view exist.
    m_titles = QStringList() << QFileInfo(file).completeBaseName();
    m_times = QStringList() << QString();
    m_authors = QStringList() << QString();
    m_paths = QStringList() << file;
    QApplication::setActiveWindow(this);
}

void ZPMainWindow::beforeClose()
{
    m_params->setPL(m_titles, m_times, m_authors, m_paths);
    if (!m_params->getLastFile().isEmpty()) {
        m_params->setLastImprovise(ui->improviseButton->isChecked());
        m_params->setLastMute(m_mute);
        m_params->setLastRepeat(m_repeat);
        m_params->setLastVolume(m_userVolume);
        m_params->setLastRandom(ui->rdmButton->isChecked());
        m_params->setLastRepeatPL(ui->repeatPLButton->isChecked());
    }
    stop();
}

void ZPMainWindow::closeEvent(QCloseEvent* event)
{
    beforeClose();
    QWidget::closeEvent(event);
}

void ZPMainWindow::stop()
{
    ui->playButton->setIcon(QIcon(QStringLiteral(":/Design/Buttons/PlayOff")));
    ui->playButton->setChecked(false);
    ui->pauseButton->setIcon(QIcon(QStringLiteral(":/Design/Buttons/PauseOff")));
    ui->pauseButton->setChecked(false);
    m_playing = false;
    ui->timeSlider->setValue(0);
    if (m_zOFile) {
        m_audioFilePlayer->stop();
    } else {
        m_mediaObject->stop();
        m_mediaObject->clearQueue();
    }
}

void ZPMainWindow::moreMusic()
{
    ZToolsQT::openDoc(m_params->getMusicSite() + QStringLiteral("/music"), false);
}

QPoint ZPMainWindow::frameOffset() const
{
    // Where the client area starts inside the window frame; (0, 0) when frameless.
    return geometry().topLeft() - frameGeometry().topLeft();
}

void ZPMainWindow::mousePressEvent(QMouseEvent* event)
{
    m_dragPosition = event->pos();
    const QPoint at = event->pos();
    if (QRect(QPoint(360, 20), QPoint(410, 65)).contains(at))
        moreMusic();
    if (m_playing && QRect(QPoint(294, 244), QPoint(344, 264)).contains(at))
        m_showRemaining = !m_showRemaining;
}

void ZPMainWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_dragPosition = QPoint(0, 0);
}

void ZPMainWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragPosition != QPoint(0, 0))
        move(event->globalPos() - frameOffset() - m_dragPosition);
}

void ZPMainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(20, 20, 20));
    painter.drawPixmap(0, 0, *m_background);
}
