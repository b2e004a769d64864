#include "FakeOpener.h"

#include <QFile>

FakeOpener::FakeOpener(int status) : m_path(qgetenv("PATH"))
{
    QFile script(m_dir.filePath("xdg-open"));
    const QString log = m_dir.filePath("opened.log");
    m_valid = m_dir.isValid() && script.open(QIODevice::WriteOnly) &&
              script.write(QString("#!/bin/sh\n"
                                   "printf '%s\\n' \"$1\" >> '%1'\n"
                                   "[ %2 -eq 0 ] || echo \"xdg-open: cannot open '$1'\" >&2\n"
                                   "exit %2\n")
                               .arg(log)
                               .arg(status)
                               .toUtf8()) > 0 &&
              script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", m_dir.path().toUtf8() + ":" + m_path);
}

FakeOpener::FakeOpener(Missing) : m_path(qgetenv("PATH"))
{
    m_valid = m_dir.isValid();
    qputenv("PATH", m_dir.path().toUtf8());
}

FakeOpener::~FakeOpener()
{
    qputenv("PATH", m_path);
}

QStringList FakeOpener::opened() const
{
    QFile log(m_dir.filePath("opened.log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
}

void FakeOpener::clear()
{
    QFile::remove(m_dir.filePath("opened.log"));
}
