#ifndef SKINCATALOG_H
#define SKINCATALOG_H

#include <QImage>
#include <QString>
#include <QVector>
#include <functional>

enum class ImageKind
{
    Png,
    Bmp,
    Ico
};

// One image resource of the skin: its resource path below ":/" (the qrc prefix is everything
// before the last slash, the alias the last part), its file kind and how to draw it. An ICO
// file holds one frame per icon size; the other kinds hold one.
struct SkinImage
{
    QString resource;
    ImageKind kind;
    std::function<QVector<QImage>()> frames;
};

class SkinCatalog
{
public:
    // Every image the player asks for, each once.
    static QVector<SkinImage> images();

private:
    static QVector<SkinImage> keyImages();
    static QVector<SkinImage> sliderImages();
    static QVector<SkinImage> pictureImages();
};

#endif
