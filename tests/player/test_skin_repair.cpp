/*
 * Tests the skin repair. It copies the pristine default skin from the program folder into
 * Skins/Veskor45, points the engine and the settings at that skin's script, and escalates when it
 * is called again. Each test gets a temporary program folder where every pristine file holds its
 * own name as content, so any copy can be checked against its source. SetUp overrides the program
 * folder and the message box handler, and TearDown restores both. The handler records each request
 * and answers Ok, so the tests observe SkinRepair only through files, settings, recorded messages
 * and the host's call counts.
 */
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "player/CDengine.h"
#include "player/SkinRepair.h"
#include "player/settings/MemorySettingsStore.h"
#include "player/settings/Settings.h"
#include "skin/SkinFiles.h"
#include "tests/support/FakeMciInterpreter.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::readFile;
using quillon::test::waitUntil;
using quillon::test::writeExecutable;
using quillon::test::writeFile;

namespace {

// Counts how often the repair asks its host to reload the skin and to end the program, so the
// escalation can be checked without a window or an exit.
class RecordingRepairHost : public SkinRepairHost {
public:
    int loads = 0;
    int ends = 0;
    void LoadSkin() override { ++loads; }
    void endProgram() override { ++ends; }
};

// A program folder holding the pristine copy of the default skin (each file its own name).
class SkinRepairTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so store exists before settings wraps it, and
    // repair is built last from engine, settings and host.
    SkinRepairTest() : settings(store), engine(std::make_shared<test::FakeMciInterpreter>()) {}
    void SetUp() override {
        folder = dir.path() + "/Quillon folder";
        for (const QString& name : SkinFiles::pristineFiles())
            writeFile(folder + "/" + name, name.toUtf8());
        // Redirects the program folder to the temporary one, so the repair reads its pristine
        // files from there and writes Skins/Veskor45 there. TearDown clears this with an empty
        // override.
        platform::ProgramFolder::override(folder);
        // Captures every message instead of showing it. Answering Ok lets any call that waits on
        // the answer go on.
        platform::MessageBox::setHandler([this](const platform::MessageBox::Request& r) {
            shown << r;
            return platform::MessageBox::Answer::Ok;
        });
    }
    // Resetting both global hooks keeps one test's folder and handler from reaching the next test.
    void TearDown() override {
        platform::ProgramFolder::override({});
        platform::MessageBox::setHandler({});
    }
    QString skinFile(const QString& name) const { return folder + "/Skins/Veskor45/" + name; }

    QTemporaryDir dir;
    QString folder;
    MemorySettingsStore store;
    Settings settings;
    CDengine engine;
    RecordingRepairHost host;
    SkinRepair repair{engine, settings, host};
    QList<platform::MessageBox::Request> shown;
};

TEST_F(SkinRepairTest, RepairsAreSilentFirstThenShownThenTheProgramEnds) {
    struct Step {
        int messages, loads, ends;
    };
    // Each row is the running total of messages, loads and ends after one more call. The first
    // repair is silent and reloads, and the second and third each show a message and reload. From
    // the fourth call on, nothing more is shown or loaded, and each call asks the host to end the
    // program.
    const Step steps[] = {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}, {2, 3, 1}, {2, 3, 2}};
    for (const Step& s : steps) {
        repair.RepairDefaultSkin();
        EXPECT_EQ(shown.size(), s.messages);
        EXPECT_EQ(host.loads, s.loads);
        EXPECT_EQ(host.ends, s.ends);
    }
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown[0].title, "Error loading skin.");
    EXPECT_EQ(shown[0].text,
              "There was an error in loading the skin.  Quillon will now set the default skin "
              "and repair your Quillon installation if neeeded.  If you continue to have problems "
              "or missing images, you may need to reinstall Quillon or the problem skin.");
    EXPECT_EQ(shown[0].icon, platform::MessageBox::Icon::Critical);
    // After the count is reset, the next call is silent again, so the message total stays at 2.
    repair.resetRepairCount();
    repair.RepairDefaultSkin();
    EXPECT_EQ(shown.size(), 2) << "a new start counts from 0";
}

TEST_F(SkinRepairTest, LaysOutThePristineCopyOverWhateverIsThere) {
    writeFile(skinFile("skin.bmp"), "damaged");
    // Removing one pristine source shows that the copy skips it instead of failing, so the skin
    // folder ends up without that file.
    QFile::remove(folder + "/for2.bmp");
    repair.RepairDefaultSkin();
    for (const QString& name : SkinFiles::pristineFiles()) {
        if (name == "for2.bmp")
            EXPECT_FALSE(QFile::exists(skinFile(name))) << "a missing pristine file is skipped";
        else
            EXPECT_EQ(readFile(skinFile(name)), name.toUtf8()) << name.toStdString();
    }
    // The engine is pointed at the default script inside the skin folder, and the same path is
    // saved as Skindirectory.
    EXPECT_EQ(engine.SkinDir(), folder + "/Skins/Veskor45/vskcd.txt");
    EXPECT_EQ(settings.text("Skindirectory", ""), engine.SkinDir());
}

TEST_F(SkinRepairTest, RestartSelectsTheDefaultSkinAndStartsANewPlayerMinimised) {
    const QString marker = dir.path() + "/started";
    // A shell script named quillon writes its window style variable and its arguments to the
    // marker file, so the test can see how the new player was started.
    writeExecutable(folder + "/quillon",
                    "#!/bin/sh\necho \"$QUILLON_WINDOW_STYLE $*\" > \"" + marker.toUtf8() + "\"\n");
    settings.save("Skindirectory", "/elsewhere/vskcd.txt");
    repair.SetDefaultSkinAndRestart();
    EXPECT_EQ(settings.text("Skindirectory", ""), folder + "/Skins/Veskor45/vskcd.txt");
    EXPECT_EQ(settings.text("Repair", ""), "True");
    // The new player runs in its own process, so the test polls first for the marker and then for
    // its full content. That content is the expected style value 2 followed by no arguments.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(marker); }));
    EXPECT_TRUE(waitUntil([&] { return readFile(marker) == "2 \n"; }))
        << readFile(marker).constData();
    EXPECT_TRUE(shown.isEmpty());
}

// With no quillon executable in the program folder the restart fails. One message names the path
// it tried, Repair is saved as False, and the skin choice still moves to the default script.
TEST_F(SkinRepairTest, ARestartThatCannotStartSaysSo) {
    repair.SetDefaultSkinAndRestart();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(folder + "/quillon"));
    EXPECT_EQ(settings.text("Repair", ""), "False");
    EXPECT_EQ(settings.text("Skindirectory", ""), folder + "/Skins/Veskor45/vskcd.txt");
}

} // namespace
