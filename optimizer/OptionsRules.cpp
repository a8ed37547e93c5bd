/*
 * Carries out the options window's actions on the shared settings: skin choice through
 * InstalledSkins, the four switches, the first-run step, and the docking warning that depends on
 * the run counter. It also starts the configuration of the visualiser and of the recording panel.
 * chooseSkin writes only after setLoaded(true). dockingMouseUp reads the counter that firstRunStep
 * stores, so firstRunStep has to run first.
 */
#include "optimizer/OptionsRules.h"

#include "optimizer/SkinName.h"
#include "optimizer/WebPages.h"
#include "platform/MessageBox.h"
#include "platform/OutsidePrograms.h"

#include <QFileInfo>

namespace quillon::optimizer {

using platform::MessageBox;

const QString OptionsRules::FirstRunQuestion =
    QStringLiteral("Would you like to download new skins for Quillon now?");
const QString OptionsRules::FirstRunTitle = QStringLiteral("Veskor Quillon");
const QString OptionsRules::DockingWarning = QStringLiteral(
    "GEISS and Docking are not happy together. Docking will be disabled when GEISS is started. "
    "You will not be able to properly use Docking again until Quillon is restarted. It's a bug "
    "in the application framework and we have not found a way around it yet. Sorry. -Veskor");
const QString OptionsRules::DockingWarningTitle = QStringLiteral("GEISS and Docking duke it out!");
const QString OptionsRules::VisualiserMissing =
    QStringLiteral("The visualizer is not installed: there is no geiss.scr in %1.");

namespace {

const QString kRunCounter = QStringLiteral("Run5.0");
constexpr int16_t kFirstRunDone = 2;
constexpr int16_t kDockingWarningRuns = 25;
const QString kVisualiser = QStringLiteral("/geiss.scr");

// Each switch keeps a boolean setting of this name, read as false when unset.
QString settingOf(OptionsRules::Switch which) {
    switch (which) {
    case OptionsRules::Switch::Docking:
        return QStringLiteral("Docking");
    case OptionsRules::Switch::PlayListSnap:
        return QStringLiteral("PlayListSnap");
    case OptionsRules::Switch::RepeatDisc:
        return QStringLiteral("RepeatDisc");
    case OptionsRules::Switch::RunAsService:
        return QStringLiteral("RunAsService");
    }
    return {};
}

} // namespace

OptionsRules::OptionsRules(Settings settings, PlayerRegistration& registration,
                           QString programFolder)
    : m_settings(settings), m_registration(registration), m_programFolder(std::move(programFolder)),
      m_skins(m_programFolder) {}

QString OptionsRules::currentSkinName() const {
    return skinNameFromScriptPath(m_settings.text(QStringLiteral("Skindirectory"), QString()));
}

qsizetype OptionsRules::currentSkinIndex() const {
    return m_skins.indexOf(currentSkinName());
}

bool OptionsRules::chooseSkin(qsizetype index) {
    // An index outside the scanned list is refused too, e.g. the -1 from currentSkinIndex when the
    // saved skin's folder is gone.
    if (!m_loaded || index < 0 || index >= m_skins.count())
        return false;
    m_settings.save(QStringLiteral("Skindirectory"), m_skins.scriptPath(index));
    m_settings.saveBoolean(QStringLiteral("ChangeSkin"), true);
    return true;
}

void OptionsRules::firstRunStep() {
    // The value read here stays in m_runCounter even though 2 is saved below, so the rest of this
    // run still sees the old count.
    m_runCounter = m_settings.int16(kRunCounter, 0);
    if (m_runCounter >= kFirstRunDone)
        return;
    // The registration shows its own success or failure message before the download question.
    m_registration.makeDefaultCdPlayer();
    if (MessageBox::show(FirstRunQuestion, FirstRunTitle, MessageBox::Icon::None,
                         MessageBox::Buttons::YesNo) == MessageBox::Answer::Yes)
        PageOpener::shared().open(WebPages::Product);
    // The run is marked done only after the question is answered.
    m_settings.saveNumber(kRunCounter, kFirstRunDone);
}

bool OptionsRules::switchValue(Switch which) const {
    return m_settings.boolean(settingOf(which), false);
}

void OptionsRules::switchChanged(Switch which, Qt::CheckState state) {
    if (state == Qt::PartiallyChecked)
        return;
    const bool checked = state == Qt::Checked;
    // Both Checked and Unchecked are saved; only RunAsService also changes the registry and the
    // desktop's autostart entry.
    m_settings.saveBoolean(settingOf(which), checked);
    // The registry's answer is not reported: the switch still keeps its setting.
    if (which == Switch::RunAsService)
        m_registration.setAutostart(checked);
}

void OptionsRules::dockingMouseUp() {
    // The warning shows on every release while the counter read at firstRunStep is below 25.
    if (m_runCounter < kDockingWarningRuns)
        MessageBox::show(DockingWarning, DockingWarningTitle);
}

CreditsScroller::Version OptionsRules::playerVersion() const {
    // A part missing from the settings stays -1, so the credits read -1.-1.-1 when none is stored.
    return {m_settings.int16(QStringLiteral("Major"), -1),
            m_settings.int16(QStringLiteral("Minor"), -1),
            m_settings.int16(QStringLiteral("Revision"), -1)};
}

void OptionsRules::configureVisualiser() {
    const QString program = m_programFolder + kVisualiser;
    // Only the file's presence is checked; the message names the folder that was searched.
    if (!QFileInfo::exists(program)) {
        MessageBox::show(VisualiserMissing.arg(m_programFolder), FirstRunTitle,
                         MessageBox::Icon::Exclamation);
        return;
    }
    // The program path and /c are passed as one command line, started minimised.
    platform::OutsidePrograms::start(program + QStringLiteral(" /c"),
                                     platform::WindowStyle::MinimizedFocus);
}

void OptionsRules::configureRecordPanel() {
    platform::OutsidePrograms::start(platform::OutsidePrograms::kRecordingControl);
}

} // namespace quillon::optimizer
