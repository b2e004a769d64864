#ifndef ZPWDGMIX_H
#define ZPWDGMIX_H

#include <QScrollArea>

class ZPUiTableMix;

// The tool window around a mixing table: as wide as the window allows, never taller than the
// strips, scrolled sideways when there are more strips than fit. For a stem file its title
// tells whether the master or the stems sound.
class ZPWdgMix : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int StripRoom = 110;
    static constexpr int Height = 380;

    // Takes the table, filled already.
    ZPWdgMix(ZPUiTableMix* table, QWidget* parent);

    ZPUiTableMix* table() const { return m_table; }
    QString element() const { return m_element; }
    // Style of both scroll bars; not owned.
    void setScrollStyle(QStyle* style);

signals:
    // The listener closed the window (the close goes on).
    void isClose(QString str);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showTitle();

    ZPUiTableMix* m_table;
    QString m_element;
};

#endif
