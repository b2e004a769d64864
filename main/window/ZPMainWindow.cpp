#include "ZPMainWindow.h"

#include "IZPAction.h"
#include "PlayerParams.h"
#include "ZPCommandLine.h"
#include "ZPIcons.h"
#include "ZPLock.h"
#include "ZPMainWindowForm.h"
#include "ZPMessageText.h"
#include "ZPMiniWindow.h"
#include "ZPResume.h"
#include "ZPlayList.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <ZButton.h>
#include <ZCtrlFile.h>
#include <ZModal.h>
#include <ZPPlaylistTable.h>
#include <ZSkinPixmap.h>
#include <ZSliderTime.h>
#include <ZSliderVolume.h>
#include <ZTextBox.h>
#include <cstdio>
#include <new>

ZPMainWindow* ZPMainWindow::instance = nullptr;

namespace {
const QString backgroundImage = QStringLiteral(":/Design/Windows/Background");
} // namespace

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
    m_muteIcon = new QPixmap(ZSkinPixmap::load(QStringLiteral(":/Design/Windows/MuteIcon")));
    m_repeatIcon = new QPixmap(ZSkinPixmap::load(QStringLiteral(":/Design/Windows/RepeatIcon")));
    m_background = new QPixmap(ZSkinPixmap::load(backgroundImage));

    initUI();
    setIcons();
    connect(this, SIGNAL(newZOFile(ZCtrlFile*)), this, SLOT(newZOFile_slot(ZCtrlFile*)),
            Qt::DirectConnection);
    setWindowIcon(ZPIcons::fromResource(QStringLiteral(":/Icon")));
    // The skin's body is not a rectangle: only its opaque part belongs to the window.
    if (!m_background->isNull())
        setMask(ZSkinPixmap::mask(backgroundImage));
}

ZPMainWindow::~ZPMainWindow()
{
    closeMixWindows();
    // The engine file goes, announced, before the tree and the window that show it.
    m_transport->unload();
    delete m_transport;
    m_transport = nullptr;
    delete m_params;
    m_params = nullptr;
    delete m_action;
    m_action = nullptr;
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

QColor ZPMainWindow::designColor(const QString& key) const
{
    QColor color;
    color.setNamedColor(design(key).toString());
    return color;
}

int ZPMainWindow::designWeight(const QString& key) const
{
    return design(key).toBool() ? 75 : 50;
}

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
    const QStringList paths = ZPCommandLine::paths(args);
    if (!paths.isEmpty())
        openPaths(paths);
}

void ZPMainWindow::beforeClose()
{
    QStringList unsaved;
    const ZPPlaylistTable* rows = m_playList->rows();
    if (!m_params->setPL(rows->column(ZPPlaylistTable::Title), rows->column(ZPPlaylistTable::Time),
                         rows->column(ZPPlaylistTable::Author),
                         rows->column(ZPPlaylistTable::Path)))
        unsaved << QDir::toNativeSeparators(m_params->getPLPath()) + QStringLiteral(": ") +
                       m_params->writeError();
    if (!m_params->getLastFile().isEmpty()) {
        m_params->setLastImprovise(ui->improviseButton->isChecked());
        m_params->setLastMute(m_mute);
        m_params->setLastRepeat(m_transport->isRepeat());
        m_params->setLastVolume(m_volumeSlider->value());
        m_params->setLastRandom(ui->rdmButton->isChecked());
        m_params->setLastRepeatPL(ui->repeatPLButton->isChecked());
    }
    // While the compact window stands in for this one, it knows where this one stood.
    if (m_compact)
        m_compact->saveWindows(m_params);
    else
        m_params->setWindowPosition(PlayerParams::Window::Main, pos());
    m_params->setResumePoint(m_resume->pointAtQuit());
    keepMix();
    if (!m_params->sync())
        unsaved << QDir::toNativeSeparators(m_params->settingsPath()) + QStringLiteral(": ") +
                       m_params->writeError();
    stop();
    m_closing = true;
    if (!unsaved.isEmpty())
        showError(tr("The playlist and the settings of this session cannot be saved:"),
                  unsaved.join(QLatin1Char('\n')), QString());
}

void ZPMainWindow::showError(const QString& what, const QString& which, const QString& why)
{
    const QString text = messageLines(what, {which, why});
    // Also where no window shows it yet, or a closing desktop session still shows it.
    if (m_closing || !isVisible())
        std::fprintf(stderr, "zabu-player: %s\n", qPrintable(text));
    ZModal::warning(this, tr("Error"), text, QMessageBox::Ok);
}

void ZPMainWindow::resetForNextTest()
{
    stop();
    m_transport->unload();
    ui->retranslateUi(this);
}

void ZPMainWindow::closeEvent(QCloseEvent* event)
{
    beforeClose();
    QWidget::closeEvent(event);
}

void ZPMainWindow::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(event->pos());
    const QPoint at = event->pos();
    if (QRect(QPoint(360, 20), QPoint(410, 65)).contains(at))
        moreMusic();
    if (isPlaying() && QRect(QPoint(294, 244), QPoint(344, 264)).contains(at))
        m_showRemaining = !m_showRemaining;
}

void ZPMainWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_drag.release();
}

void ZPMainWindow::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(event->globalPos());
}

void ZPMainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(20, 20, 20));
    painter.drawPixmap(0, 0, *m_background);
}
