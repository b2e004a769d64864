#ifndef PREVIEWCOMPOSER_H
#define PREVIEWCOMPOSER_H

#include <QHash>
#include <QImage>
#include <QString>
#include <functional>

class QPainter;

// Mock-ups of the windows made from the written image files: each background with every
// button at its place, sample texts, sliders and a lit state or two, to judge the skin by eye.
class PreviewComposer
{
public:
    explicit PreviewComposer(const QString& resourceDir);

    // Both pane modes of the main window, one above the other.
    QImage mainWindow() const;
    // The compact window at rest and with a lit play key.
    QImage miniWindow() const;
    // Names of images that could not be read; empty when all loaded.
    QStringList missing() const { return m_missing; }

private:
    enum class Pane
    {
        PlayList,
        TrackTree
    };
    QImage image(const QString& resource) const;
    QImage stacked(const QSize& window, const std::function<void(QPainter&, int)>& paint) const;
    void paintMain(QPainter& painter, Pane pane) const;
    void paintMini(QPainter& painter, bool lit) const;
    void paintTimeSlider(QPainter& painter, const QRect& slider, double position) const;
    void paintVolume(QPainter& painter, int value) const;
    void paintList(QPainter& painter, Pane pane) const;

    QHash<QString, QString> m_files; // resource path (":/...") to file
    mutable QStringList m_missing;
};

#endif
