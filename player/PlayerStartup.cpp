/*
 * Runs the player's start-up from the command line. It saves version values, then either hands the
 * command line over to a running player through settings flags, or clears a stale repair flag; a
 * start count of zero runs the first-start setup. It then places the window, readies the CD device
 * and interprets the command line. A disc-track file plays that track, any other text of three or
 * more characters goes to the playlist, and shorter text plays the disc. A std::exception from
 * interpreting or loading the skin shows an error box and brings the window up anyway.
 */
#include "player/PlayerStartup.h"

#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/StartupTrace.h"
#include "player/CDengine.h"
#include "player/settings/Settings.h"
#include "skin/SkinFiles.h"

#include <exception>

namespace quillon {

const QString PlayerStartup::kVersion = QStringLiteral("6.0");
const QString PlayerStartup::kSafeSwitch = QStringLiteral("-safe");
const QString PlayerStartup::kSupportAddress = QStringLiteral("support@quillon-player.example");

namespace {

const QString kRunSection = QStringLiteral("Run") + PlayerStartup::kVersion;

} // namespace

PlayerStartup::PlayerStartup(CDengine& engine, const Settings& settings, StartupHost& host)
    : m_engine(engine), m_settings(settings), m_host(host) {}

PlayerStartup::Outcome PlayerStartup::run(const QString& commandLine) {
    m_engine.setVersion(kVersion);
    m_settings.save(QStringLiteral("Major"), QStringLiteral("6"));
    m_settings.save(QStringLiteral("Minor"), QStringLiteral("0"));
    m_settings.save(QStringLiteral("Revision"), QStringLiteral("411"));
    platform::StartupTrace::mark("version saved");
    // A second start leaves NewCD and its command line in settings and returns HandedOver. Only a
    // repair restart goes on, waiting to take the instance when the other one ends.
    if (m_host.anotherInstanceRunning()) {
        if (handOverToRunningPlayer(commandLine))
            return Outcome::HandedOver;
        m_host.takeOverWhenOtherEnds();
    } else {
        consumeStaleRepair();
    }

    // The count is kept per version section, so a new version starts at 0 and runs the first-start
    // setup again.
    const int32_t startCount = m_settings.int32(kRunSection, 0);
    if (startCount == 0)
        firstStart();
    // If the first-start repair ended the program, nothing more is set up and the count is not
    // raised.
    if (m_host.ended())
        return Outcome::Started;
    m_host.resetRepairCount();
    m_settings.saveNumber(kRunSection, double(startCount) + 1);

    m_host.placeMainWindow(m_settings.single(QStringLiteral("Xpos"), 100),
                           m_settings.single(QStringLiteral("Ypos"), 100));
    m_engine.setShowTime(m_settings.boolean(QStringLiteral("ShowTime"), false));
    m_host.setCaption(QString());
    platform::StartupTrace::mark("window placed");
    m_engine.ReadyDevice();
    platform::StartupTrace::mark("CD device ready");

    QString text = commandLine;
    // Only the exact text -safe sets safe mode, and the disc then plays with no command line.
    m_engine.setSafeMode(commandLine == kSafeSwitch);
    if (m_engine.SafeMode())
        text.clear();
    if (m_settings.boolean(QStringLiteral("Refresh"), false)) {
        // A rebuilt main window does not replay the command line.
        text.clear();
        m_settings.saveBoolean(QStringLiteral("Refresh"), false);
    }

    try {
        interpret(text);
        platform::StartupTrace::mark("command line interpreted");
        if (m_host.ended())
            return Outcome::Started;
        m_host.putIconInTray();
        m_host.LoadSkin();
        platform::StartupTrace::mark("skin loaded");
    } catch (const std::exception&) {
        onStartupError();
    }
    return Outcome::Started;
}

// Returns false when this process is the repair restart and must go on as the player.
bool PlayerStartup::handOverToRunningPlayer(const QString& commandLine) {
    m_settings.saveBoolean(QStringLiteral("NewCD"), true);
    // The safe switch is never saved as a track.
    if (commandLine != kSafeSwitch)
        m_settings.save(QStringLiteral("NewCDTrack"), commandLine);
    m_engine.setRepair(m_settings.boolean(QStringLiteral("Repair"), false));
    // Without the Repair flag, this process hands over and stops.
    if (!m_engine.Repair())
        return true;
    // The flag is used up here, so only one restart goes on as the player.
    m_settings.saveBoolean(QStringLiteral("Repair"), false);
    return false;
}

// A repair restart that found the old player already gone still owns the flag: left standing,
// it would turn the next ordinary hand-over into a second player.
void PlayerStartup::consumeStaleRepair() {
    if (m_settings.boolean(QStringLiteral("Repair"), false))
        m_settings.saveBoolean(QStringLiteral("Repair"), false);
}

void PlayerStartup::firstStart() {
    // A missing welcome program does not stop the start.
    m_host.startWelcome();
    m_engine.setSkinDir(SkinFiles::defaultScriptPath(platform::ProgramFolder::path()));
    m_settings.save(QStringLiteral("Skindirectory"), m_engine.SkinDir());
    m_host.resetRepairCount();
    m_host.RepairDefaultSkin();
    if (!m_host.ended())
        m_host.showPlayList();
}

void PlayerStartup::interpret(const QString& text) {
    // Text with "Track" at characters 3 to 7 plays a disc track. For "xyzTrack05", trackNumber
    // reads "05" and track 5 plays.
    if (text.size() >= 3 && isTrackFile(text)) {
        m_engine.FileStop();
        m_engine.PlayCD();
        m_engine.PlayTrack(trackNumber(text));
    } else if (text.size() >= 3) {
        if (!m_engine.MediaMode())
            m_engine.StopCD();
        m_host.vskAddExternalFile(text);
    } else {
        m_engine.FileStop();
        m_engine.setMediaMode(false);
        m_engine.PlayCD();
        // A plain disc start counts as a disc played, as Play does.
        m_settings.saveNumber(QStringLiteral("CDs Played"),
                              double(m_settings.int32(QStringLiteral("CDs Played"), 0)) + 1);
    }
}

void PlayerStartup::onStartupError() {
    platform::MessageBox::show(QStringLiteral("Oops! An error! Something happened, please email ") +
                                   kSupportAddress + QStringLiteral(" with problem details."),
                               QStringLiteral("Severe Error"),
                               platform::MessageBox::Icon::Critical);
    // After the box, the window is shown and the skin loaded anyway.
    m_host.putIconInTray();
    m_host.showMainWindow();
    m_host.LoadSkin();
}

bool PlayerStartup::opensMediaFile(const QString& commandLine) {
    // True only when the text names a file for the playlist, being neither the safe switch,
    // shorter than 3 characters, nor a track file.
    return commandLine != kSafeSwitch && commandLine.size() >= 3 && !isTrackFile(commandLine);
}

bool PlayerStartup::isTrackFile(const QString& text) {
    // Shorter text gives a shorter mid and never matches.
    return text.mid(3, 5) == QLatin1String("Track");
}

int16_t PlayerStartup::trackNumber(const QString& text) {
    // Read as a number by its leading digits, blanks before them skipped: "05", "5." and " 7".
    const QString digits = text.mid(8, 2).trimmed();
    int value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return int16_t(value);
}

} // namespace quillon
