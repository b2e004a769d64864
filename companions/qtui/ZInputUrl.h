#ifndef ZINPUTURL_H
#define ZINPUTURL_H

#include <QDialog>

class QComboBox;

// Asks for a URL, offering the recent ones.
class ZInputUrl : public QDialog
{
    Q_OBJECT

public:
    // Runs modally (through ZModal). Returns the entered text trimmed, or an empty string when the
    // dialog is cancelled or the text is blank. The most recent URL (the first) is preselected.
    static QString open(QWidget* parent, const QStringList& recentUrls);

private:
    ZInputUrl(QWidget* parent, const QStringList& recentUrls);

    QComboBox* m_url;
};

#endif
