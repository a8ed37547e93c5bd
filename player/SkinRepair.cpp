/*
 * Recovers from skin load failures in two ways. RepairDefaultSkin rewrites the default skin's
 * folder from the copies kept in the program folder and asks the host to load the skin again.
 * SetDefaultSkinAndRestart stores the default skin and starts a new player process. Both first
 * point the engine and the Skindirectory setting at the default script. A repair that fails again
 * comes back here through the host's LoadSkin, and the per-process count bounds that loop.
 */
#include "player/SkinRepair.h"

#include "platform/MessageBox.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProgramFolder.h"
#include "player/CDengine.h"
#include "player/settings/Settings.h"
#include "skin/SkinFiles.h"

#include <QDir>
#include <QFile>

namespace quillon {

SkinRepair::SkinRepair(CDengine& engine, const Settings& settings, SkinRepairHost& host)
    : m_engine(engine), m_settings(settings), m_host(host) {}

void SkinRepair::RepairDefaultSkin() {
    // Capped at 255 so the uint8_t never wraps back to a count that would allow further repairs.
    if (m_repairCount < 255)
        ++m_repairCount;
    if (m_repairCount > 3) {
        m_host.endProgram();
        return;
    }
    if (m_repairCount > 1)
        platform::MessageBox::show(
            QStringLiteral("There was an error in loading the skin.  Quillon will now set the "
                           "default skin and repair your Quillon installation if neeeded.  If "
                           "you continue to have problems or missing images, you may need to "
                           "reinstall Quillon or the problem skin."),
            QStringLiteral("Error loading skin."), platform::MessageBox::Icon::Critical);
    selectDefaultSkin();
    copyPristineFiles();
    m_host.LoadSkin();
}

void SkinRepair::SetDefaultSkinAndRestart() {
    selectDefaultSkin();
    // Written before the launch so the flag is already stored when the new process starts, and put
    // back to false when the launch fails.
    m_settings.saveBoolean(QStringLiteral("Repair"), true);
    const QString player = platform::ProgramFolder::path() + QStringLiteral("/quillon");
    if (!platform::ProcessLauncher::startProgram(player, {},
                                                 platform::WindowStyle::MinimizedFocus)) {
        m_settings.saveBoolean(QStringLiteral("Repair"), false);
        platform::MessageBox::show(
            QStringLiteral("Quillon could not start again (") + player +
                QStringLiteral("). The default skin has been set; please start Quillon yourself."),
            QStringLiteral("Error."), platform::MessageBox::Icon::Critical);
    }
}

void SkinRepair::selectDefaultSkin() {
    m_engine.setSkinDir(SkinFiles::defaultScriptPath(platform::ProgramFolder::path()));
    m_settings.save(QStringLiteral("Skindirectory"), m_engine.SkinDir());
}

void SkinRepair::copyPristineFiles() {
    const QString folder = platform::ProgramFolder::path();
    const QString target = folder + QStringLiteral("/Skins/") + SkinFiles::DefaultSkin;
    QDir().mkpath(target);
    for (const QString& name : SkinFiles::pristineFiles()) {
        const QString source = folder + u'/' + name;
        if (!QFile::exists(source))
            continue; // the load that follows meets the missing file and deals with it
        // QFile::copy does not overwrite an existing file, so the old copy is removed first.
        QFile::remove(target + u'/' + name);
        QFile::copy(source, target + u'/' + name);
    }
}

} // namespace quillon
