#ifndef FAKEOPENER_H
#define FAKEOPENER_H

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

// Stands in for the desktop's opener: an xdg-open first in PATH that notes what it is asked to
// open and exits with the status given, as the real one does (3: no application opens that
// kind of document, 4: the application failed). Without a status, no xdg-open is found at all.
class FakeOpener
{
public:
    enum class Missing
    {
        Opener
    };
    explicit FakeOpener(int status = 0);
    explicit FakeOpener(Missing);
    ~FakeOpener(); // PATH as it was
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    bool isValid() const { return m_valid; }
    QStringList opened() const; // the argument of each call, in order
    void clear();               // forgets the calls so far

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    bool m_valid = false;
};

#endif
