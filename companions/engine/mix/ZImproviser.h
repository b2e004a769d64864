#ifndef ZIMPROVISER_H
#define ZIMPROVISER_H

#include <QHash>
#include <QRandomGenerator>
#include <QString>

struct ZManifest;

// Picks a random mix: a level for every element within its improvise range, with at least one
// track audible. Seeded for repeatable tests.
class ZImproviser
{
public:
    ZImproviser() : m_random(QRandomGenerator::securelySeeded()) {}
    void seed(quint32 seed) { m_random.seed(seed); }
    QHash<QString, int> pick(const ZManifest& manifest);

private:
    QRandomGenerator m_random;
};

#endif
