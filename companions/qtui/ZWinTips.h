#ifndef ZWINTIPS_H
#define ZWINTIPS_H

#include <QDialog>

class QCheckBox;
class QIcon;
class QStyle;
class QTextBrowser;
class QUrl;
class ZButton;

// Tips window: the tips text read from a local file or a resource (HTML or plain text), or a
// link for a remote address, beside a picture, with a "do not show again" box.
class ZWinTips : public QDialog
{
    Q_OBJECT

public:
    ZWinTips(const QUrl& url, const QPixmap& picture, QWidget* parent = nullptr,
             Qt::WindowFlags flags = Qt::WindowFlags());

    // Style of the text's scroll bars; not owned.
    void setScrollStyle(QStyle* style);
    void setCloseButtonIcons(const QIcon& normal, const QIcon& mouseOver);

signals:
    // The check box's Qt::CheckState: Qt::Checked means do not show the tips again.
    void stateChanged(int state);

private:
    void showTips(const QUrl& url);

    QTextBrowser* m_text;
    QCheckBox* m_dontShow;
    ZButton* m_close;
};

#endif
