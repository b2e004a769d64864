#include "PlayerParams.h"
#include "SaveMixName.h"
#include "ZPExportFormats.h"
#include "ZPFormats.h"
#include "ZPMainWindow.h"
#include "ZPMessageText.h"
#include "ZPMixExport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <ZCheckableTreeView.h>
#include <ZCtrlFile.h>
#include <ZModal.h>

namespace {
// The folder the mix dialogs start in: the last one used, else the default mix folder, made and
// remembered on first use.
QString mixFolder(PlayerParams* params)
{
    QString dir = params->getLastZabumixDirectory();
    if (dir.isEmpty()) {
        dir = params->getDefaultZabumixDirectory();
        QDir().mkpath(dir);
        params->setLastZabumixDirectory(dir);
    }
    return dir;
}
} // namespace

void ZPMainWindow::saveZabumix()
{
    // Without a multitrack file there is no mix to save.
    if (!m_zOFile)
        return;
    // A loop, not a new call per empty name, so that repeated empty answers cannot grow the stack.
    QString name;
    QString path;
    for (;;) {
        SaveMixName dialog(this);
        dialog.setLocation(mixFolder(m_params), ZPFormats::displayName(m_currentFile));
        if (ZModal::exec(&dialog) != QDialog::Accepted)
            return;
        name = dialog.mixName();
        path = dialog.mixPath();
        if (!name.isEmpty())
            break;
        ZModal::warning(this, tr("Warning"), tr("Please, enter a name for your Zabumix !"));
    }
    if (!m_zOFile->saveCurrentMix(name)) {
        ZModal::warning(
            this, tr("Warning"),
            messageLines(tr("Your Zabumix cannot be saved !"), {m_zOFile->errorString()}));
        return;
    }
    m_params->setLastZabumixDirectory(QFileInfo(path).absolutePath());
    // Only a file that was written can be registered: an unwritten one has no id to file it under.
    if (m_zOFile->exportZabumixFile(name, path, true))
        m_params->setZabumix(path, ZObjFile::getZabumixFileId(path));
    else
        ZModal::warning(
            this, tr("Warning"),
            messageLines(tr("Your Zabumix is active but not saved !"), {m_zOFile->errorString()}));
    // The engine plays the saved mix now.
    showCurrentMix();
}

void ZPMainWindow::loadZabumix()
{
    // Without a multitrack file no mix file can belong to it.
    if (!m_zOFile)
        return;
    const QString file =
        ZModal::getOpenFileName(this, tr("Load an Zabumix"), mixFolder(m_params),
                                tr("Zabumix Files (%1)").arg(ZPFormats::mixPatterns()));
    if (file.isEmpty())
        return;
    openZabumix(file, false);
}

void ZPMainWindow::openZabumix(const QString& file, bool keepForItsFile)
{
    m_params->setLastZabumixDirectory(QFileInfo(file).absolutePath());
    const QString owner = ZObjFile::getZabumixFileId(file);
    if (owner.isEmpty() || !m_zOFile || owner != m_zOFile->getId()) {
        if (!owner.isEmpty() && keepForItsFile) {
            // Handed over from outside: it comes back with the file it belongs to.
            m_params->setZabumix(file, owner);
            ZModal::warning(this, tr("Information"),
                            messageLines(tr("Zabumix kept"),
                                         {tr("%1 belongs to a Zabu file that is not open: it "
                                             "comes back when that file is opened.")
                                              .arg(file)}),
                            QMessageBox::Ok);
            return;
        }
        ZModal::warning(
            this, tr("Warning"),
            messageLines(tr("No Zabumix loaded !"),
                         {owner.isEmpty() ? tr("%1 is not a Zabumix file.").arg(file)
                                          : tr("%1 belongs to another Zabu file.").arg(file)}));
        return;
    }
    if (!m_zOFile->loadZabumixFile(file))
        showError(tr("Cannot load this Zabumix File !"), QString(), m_zOFile->errorString());
    else
        m_params->setZabumix(file, m_zOFile->getId());
}

QString ZPMainWindow::songName() const
{
    const QString title = m_zOFile ? m_zOFile->getTitle() : QString();
    return title.isEmpty() ? ZPFormats::displayName(m_currentFile) : title;
}

void ZPMainWindow::exportMix()
{
    if (!m_zOFile)
        return;
    // A title is no path: a slash in it would name a folder.
    QString title = songName();
    title.replace(QLatin1Char('/'), QLatin1Char('-'));
    // What is exported is the listener's music, not one of the player's own files.
    QString folder = m_params->getLastExportDirectory();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    const QString start = QDir(folder).filePath(title + QStringLiteral(".wav"));
    QString filter;
    QString path = ZModal::getSaveFileName(this, tr("Export this mix"), start,
                                           ZPExportFormats::filters(), &filter);
    if (path.isEmpty())
        return;
    m_params->setLastExportDirectory(QFileInfo(path).absolutePath());
    const ZPExportFormats::Format& format = ZPExportFormats::resolve(&path, filter);
    ZPMixExport exporter;
    if (!exporter.run(this, {m_zOFile->getPath(), m_zOFile->playbackGainValues(), path,
                             format.sample, m_zOFile->playsMaster(), m_zOFile->practice()}))
        reportUnsaved(path, exporter.errorString());
}
