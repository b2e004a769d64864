/*
 * Lays out a picture, a text browser, a check box and a close button, then loads the tips once at
 * the end of the constructor. showTips() asks readablePath() whether the address can be opened as
 * a file. If so, the content is shown as HTML or plain text, or an error message takes its place;
 * if not, the address itself becomes a link.
 */
#include "ZWinTips.h"

#include "ZButton.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const int kPictureSide = 120;
const int kCloseSide = 24;

// The file behind a local or resource address; empty for anything else.
QString readablePath(const QUrl& url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    // QFile wants the colon form: "qrc:/tips/a.html" becomes ":/tips/a.html".
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    // Without a scheme the address counts as a plain path, a relative one starting at the working
    // directory.
    if (url.scheme().isEmpty())
        return url.path();
    return QString();
}
} // namespace

ZWinTips::ZWinTips(const QUrl& url, const QPixmap& picture, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setWindowTitle(tr("Tips"));
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    column->addLayout(top, 1);
    auto* pictureLabel = new QLabel(this);
    pictureLabel->setObjectName("tipsPicture");
    pictureLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // Scaling keeps the proportions and also enlarges: 480 by 240 and 60 by 30 both become 120 by
    // 60. A null picture leaves the label empty.
    if (!picture.isNull())
        pictureLabel->setPixmap(picture.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation));
    top->addWidget(pictureLabel);
    m_text = new QTextBrowser(this);
    m_text->setObjectName("tipsText");
    // Web links go to the desktop's browser; QTextBrowser would otherwise try to load them itself.
    m_text->setOpenExternalLinks(true);
    top->addWidget(m_text, 1);

    auto* bottom = new QHBoxLayout;
    column->addLayout(bottom);
    m_dontShow = new QCheckBox(tr("Do not show again"), this);
    m_dontShow->setObjectName("dontShowBox");
    // Forwarded at each toggle, not on closing, so a listener must connect before the user acts.
    connect(m_dontShow, &QCheckBox::stateChanged, this, &ZWinTips::stateChanged);
    bottom->addWidget(m_dontShow);
    bottom->addStretch();
    m_close = new ZButton(this);
    m_close->setObjectName("closeButton");
    m_close->setToolTip(tr("Close"));
    m_close->setFixedSize(kCloseSide, kCloseSide);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(m_close, &ZButton::isClicked, this, &QDialog::close);
    bottom->addWidget(m_close);

    // Comes last because it writes into m_text.
    showTips(url);
}

void ZWinTips::showTips(const QUrl& url)
{
    const QString path = readablePath(url);
    if (path.isEmpty()) {
        const QString address = url.toString().toHtmlEscaped();
        // Both values are inserted in one pass, so a "%20" in the address is not taken for a
        // marker.
        m_text->setHtml(QStringLiteral("<p>%1</p><p><a href=\"%2\">%2</a></p>")
                            .arg(tr("The tips are on the web:").toHtmlEscaped(), address));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_text->setPlainText(tr("The tips could not be read from %1: %2")
                                 .arg(url.toDisplayString(), file.errorString()));
        return;
    }
    const QString text = QString::fromUtf8(file.readAll());
    // Judged by a tag near the start of the text; plain text is shown with its characters as they
    // are.
    if (Qt::mightBeRichText(text))
        m_text->setHtml(text);
    else
        m_text->setPlainText(text);
}

void ZWinTips::setScrollStyle(QStyle* style)
{
    m_text->horizontalScrollBar()->setStyle(style);
    m_text->verticalScrollBar()->setStyle(style);
}

void ZWinTips::setCloseButtonIcons(const QIcon& normal, const QIcon& mouseOver)
{
    m_close->setIcons(normal, mouseOver, QIcon());
}
