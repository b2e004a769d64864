#ifndef ZSTYLETREE_H
#define ZSTYLETREE_H

#include <QCommonStyle>
#include <QPixmap>

class ZCtrlFile;

// The track tree's look: skin images for the check boxes and the branch marks, and the header as
// plain text on the tree's base colour. Other primitives are left undrawn so no platform focus
// frame or bevel shows inside the skin.
class ZStyleTree : public QCommonStyle
{
    Q_OBJECT

public:
    explicit ZStyleTree(ZCtrlFile* file = nullptr);

    // A path that does not exist keeps that slot's previous image.
    void setPixmaps(const QString& checked, const QString& unchecked, const QString& open,
                    const QString& closed);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

public slots:
    void setZFile(ZCtrlFile* file);

private:
    static constexpr int HeaderTextIndent = 20;

    QPixmap m_checked;
    QPixmap m_unchecked;
    QPixmap m_open;
    QPixmap m_closed;
    ZCtrlFile* m_zOFile;
};

#endif
