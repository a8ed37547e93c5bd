// The options window's rules without a screen: choosing skins, the switches, the first run,
// the docking warning and the outside tools.
#include "optimizer/DesktopProjection.h"
#include "optimizer/OptionsRules.h"
#include "optimizer/WebPages.h"
#include "player/settings/MemorySettingsStore.h"
#include "tests/optimizer/OptimizerTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::optimizer;
using platform::MessageBox;
using quillon::optimizer::test::OpenedPages;
using quillon::optimizer::test::ShownMessages;

namespace {

// The fixture holds a temporary program folder with the two skins Orbit and Veskor45. The registry
// file lives in the same temporary dir. The rules read and write settings through a Settings over
// the in-memory store.
class OptionsRulesTest : public ::testing::Test {
protected:
    OptionsRulesTest()
        : folder(optimizer::test::makeProgramFolder(dir.path(), {"Orbit", "Veskor45"})),
          registry(dir.path() + "/registry.reg"), registration(registry, folder),
          rules(Settings(store), registration, folder) {}

    // Members are built in declaration order, and each initializer uses the ones above it (dir,
    // then folder and store, then registry and registration). Reordering them would use members
    // before they exist.
    QTemporaryDir dir;
    QString folder;
    MemorySettingsStore store;
    Registry registry;
    PlayerRegistration registration;
    OptionsRules rules;
};

QString autostartEntry() {
    return DesktopProjection::autostartFolder() + "/quillon.desktop";
}

} // namespace

// The installed list is Orbit and Veskor45, so the stored Veskor45 script gives index 1. Until
// setLoaded(true), chooseSkin returns false and saves nothing. After it, every call saves
// Skindirectory and then ChangeSkin=True, even for the skin already chosen. Index 2 lies past the
// two entries and is refused.
TEST_F(OptionsRulesTest, ChoosingASkinWritesOnlyOnceLoaded) {
    Settings(store).save("Skindirectory", folder + "/Skins/Veskor45/vskcd.txt");
    const qsizetype before = store.saves().size();
    EXPECT_EQ(rules.currentSkinIndex(), 1);
    EXPECT_FALSE(rules.chooseSkin(0)) << "selections while loading write nothing";
    EXPECT_EQ(store.saves().size(), before);

    rules.setLoaded(true);
    ASSERT_TRUE(rules.chooseSkin(0));
    ASSERT_TRUE(rules.chooseSkin(0)) << "the same skin again writes again";
    EXPECT_EQ(
        store.saves().mid(before),
        QStringList({"Skindirectory=" + folder + "/Skins/Orbit/vskcd.txt", "ChangeSkin=True",
                     "Skindirectory=" + folder + "/Skins/Orbit/vskcd.txt", "ChangeSkin=True"}));
    EXPECT_FALSE(rules.chooseSkin(2)) << "no such entry";
}

// The index is -1 both when the setting is absent and when it names a skin folder that is not
// installed.
TEST_F(OptionsRulesTest, NoCurrentSkinWithoutTheSetting) {
    EXPECT_EQ(rules.currentSkinIndex(), -1);
    Settings(store).save("Skindirectory", folder + "/Skins/Gone/vskcd.txt");
    EXPECT_EQ(rules.currentSkinIndex(), -1);
}

// Each switch starts False. Checked writes exactly one line, "<name>=True", and Unchecked writes
// "<name>=False". PartiallyChecked writes nothing. After the loop the value is set to True
// directly, to show that switchValue reads the stored setting.
TEST_F(OptionsRulesTest, SwitchesWriteCheckedAndClearedButNotGreyed) {
    const struct {
        OptionsRules::Switch which;
        const char* setting;
    } switches[] = {{OptionsRules::Switch::Docking, "Docking"},
                    {OptionsRules::Switch::PlayListSnap, "PlayListSnap"},
                    {OptionsRules::Switch::RepeatDisc, "RepeatDisc"},
                    {OptionsRules::Switch::RunAsService, "RunAsService"}};
    const struct {
        Qt::CheckState state;
        const char* written; // nullptr: nothing
    } states[] = {{Qt::Checked, "True"}, {Qt::Unchecked, "False"}, {Qt::PartiallyChecked, nullptr}};
    for (const auto& s : switches) {
        EXPECT_FALSE(rules.switchValue(s.which)) << s.setting << " defaults to False";
        for (const auto& state : states) {
            const qsizetype before = store.saves().size();
            rules.switchChanged(s.which, state.state);
            const QStringList written = store.saves().mid(before);
            if (state.written)
                EXPECT_EQ(written, QStringList(QString(s.setting) + "=" + state.written))
                    << s.setting;
            else
                EXPECT_TRUE(written.isEmpty()) << s.setting << " greyed";
        }
        Settings(store).save(s.setting, "True");
        EXPECT_TRUE(rules.switchValue(s.which)) << s.setting;
    }
}

// Checking RunAsService creates the missing Run key with a "Quillon" value holding the player
// path, and writes the autostart entry with the player as TryExec. Partially checked leaves both
// alone. Unchecked empties the value without removing it and deletes the entry.
TEST_F(OptionsRulesTest, EmbedInDesktopMakesTheMissingKeyAndTheAutostartEntry) {
    // A fresh system: neither the store nor the Run key exist.
    ASSERT_FALSE(registry.keyExists(Registry::Root::CurrentUser, DesktopProjection::AutostartKey));
    rules.switchChanged(OptionsRules::Switch::RunAsService, Qt::Checked);
    EXPECT_EQ(
        registry.value(Registry::Root::CurrentUser, DesktopProjection::AutostartKey, "Quillon"),
        folder + "/quillon");
    ASSERT_TRUE(QFile::exists(autostartEntry()));
    QSettings entry(autostartEntry(), QSettings::IniFormat);
    EXPECT_EQ(entry.value("Desktop Entry/TryExec").toString(), folder + "/quillon");

    rules.switchChanged(OptionsRules::Switch::RunAsService, Qt::PartiallyChecked);
    EXPECT_TRUE(QFile::exists(autostartEntry())) << "greyed changes nothing";

    rules.switchChanged(OptionsRules::Switch::RunAsService, Qt::Unchecked);
    EXPECT_EQ(
        registry.value(Registry::Root::CurrentUser, DesktopProjection::AutostartKey, "Quillon"), "")
        << "the value stays, empty";
    EXPECT_FALSE(QFile::exists(autostartEntry()));
}

// Both answers are tried with the same registry and rules. Each time two messages are shown: the
// registration notice, then the Yes/No question about skins. Only Yes opens the product page.
// Either way Run5.0 becomes "2" and the audio-CD play command points at the player.
TEST_F(OptionsRulesTest, FirstRunRegistersAsksAndMarksItself) {
    for (const auto answer : {MessageBox::Answer::Yes, MessageBox::Answer::No}) {
        // Assigning a fresh store empties the same store object for each case.
        store = MemorySettingsStore();
        ShownMessages messages(answer);
        OpenedPages pages;
        rules.firstRunStep();
        ASSERT_EQ(messages.shown.size(), 2);
        EXPECT_EQ(messages.shown[0].text, PlayerRegistration::DoneMessage);
        EXPECT_EQ(messages.shown[0].title, "Registry Updated.");
        EXPECT_EQ(messages.shown[1].text, "Would you like to download new skins for Quillon now?");
        EXPECT_EQ(messages.shown[1].title, "Veskor Quillon");
        EXPECT_EQ(messages.shown[1].buttons, MessageBox::Buttons::YesNo);
        EXPECT_EQ(pages.pages, answer == MessageBox::Answer::Yes ? QList<QUrl>{WebPages::Product}
                                                                 : QList<QUrl>{});
        EXPECT_EQ(Settings(store).text("Run5.0", ""), "2");
        EXPECT_EQ(registry.value(Registry::Root::ClassesRoot, "AudioCD\\shell\\play\\command"),
                  folder + "/quillon");
    }
}

// No stored Run5.0 means a first run: its two messages come first, then the warning, so three in
// all. Any stored value skips the first-run messages. The warning still shows for 2 and 24 but not
// for 25 or 300, so it stops at twenty-five runs.
TEST_F(OptionsRulesTest, DockingWarningUntilTwentyFiveRuns) {
    const struct {
        const char* stored;
        int messages; // the first run's two, then the warning
    } cases[] = {{nullptr, 3}, {"2", 1}, {"24", 1}, {"25", 0}, {"300", 0}};
    for (const auto& c : cases) {
        store = MemorySettingsStore();
        if (c.stored)
            Settings(store).save("Run5.0", c.stored);
        ShownMessages messages(MessageBox::Answer::No);
        rules.firstRunStep();
        rules.dockingMouseUp();
        ASSERT_EQ(messages.shown.size(), c.messages) << (c.stored ? c.stored : "absent");
        if (c.messages > 0) {
            EXPECT_EQ(messages.shown.last().title, "GEISS and Docking duke it out!");
            EXPECT_TRUE(messages.shown.last().text.endsWith("Sorry. -Veskor"));
        }
    }
}

// With no geiss.scr in the program folder, one message is shown that says it is not installed and
// names the folder. With the script present, nothing is shown and the script runs. The test waits
// first for the marker to exist and then for its full contents, because the script runs apart from
// the test. Its arguments "/c" and QUILLON_WINDOW_STYLE "2" end up in the marker.
TEST_F(OptionsRulesTest, VisualiserConfigurationOrAMessageWhenMissing) {
    {
        ShownMessages messages;
        rules.configureVisualiser();
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].text.contains("not installed"))
            << messages.shown[0].text.toStdString();
        EXPECT_TRUE(messages.shown[0].text.contains(folder));
    }
    const QString marker = folder + "/geiss-args";
    quillon::test::writeExecutable(folder + "/geiss.scr",
                                   "#!/bin/sh\necho \"$@ $QUILLON_WINDOW_STYLE\" > \"" +
                                       marker.toUtf8() + "\"\n");
    ShownMessages messages;
    rules.configureVisualiser();
    EXPECT_TRUE(quillon::test::waitUntil([&] { return QFile::exists(marker); }));
    EXPECT_TRUE(quillon::test::waitUntil([&] {
        return quillon::test::readFile(marker) == "/c 2\n";
    })) << "minimised with focus";
    EXPECT_TRUE(messages.shown.isEmpty());
}
