/*
 * Checks small platform helpers: shortPathName, roundHalfToEven, ProgramFolder, the MessageBox
 * test handler, and a SysTray with no tray to show in.
 */
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Rounding.h"
#include "platform/SysTray.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

using namespace quillon::platform;

namespace {

TEST(ShortPathTest, AnExistingPathIsAbsoluteAndAnythingElseEmpty) {
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/with blank");
    QDir::setCurrent(dir.path());
    // A relative path is made absolute against the current folder, and a trailing slash is kept. A
    // path that does not exist, or an empty one, gives "".
    EXPECT_EQ(shortPathName("with blank"), dir.path() + "/with blank");
    EXPECT_EQ(shortPathName(dir.path() + "/with blank/"), dir.path() + "/with blank/");
    EXPECT_EQ(shortPathName(dir.path() + "/missing"), "");
    EXPECT_EQ(shortPathName(""), "");
}

TEST(RoundingTest, HalvesGoToTheEvenNumberInAnyRoundingMode) {
    const std::pair<double, double> cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {2.49, 2},
        {2.51, 3},
        {-2.51, -3},
        {7, 7},
        {4503599627370497.0, 4503599627370497.0},
    };
    // The process's rounding mode is no part of the rule.
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        // fesetround returns 0 once the mode is set; the assertion stops the test rather than
        // checking the cases under a mode that was never set.
        ASSERT_EQ(std::fesetround(mode), 0);
        for (const auto& [value, rounded] : cases)
            EXPECT_EQ(roundHalfToEven(value), rounded) << value << " in mode " << mode;
    }
    // The default mode is restored so that later tests in the process round as usual.
    std::fesetround(FE_TONEAREST);
    EXPECT_TRUE(std::isinf(roundHalfToEven(INFINITY)));
}

TEST(ProgramFolderTest, IsTheExecutablesFolderUnlessOverridden) {
    EXPECT_EQ(ProgramFolder::path(), QCoreApplication::applicationDirPath());
    ProgramFolder::override("/elsewhere");
    EXPECT_EQ(ProgramFolder::path(), "/elsewhere");
    // An empty override returns path() to the executable's folder for later tests.
    ProgramFolder::override({});
}

TEST(MessageBoxTest, ATestSeesWhatIsShownAndAnswersIt) {
    QList<MessageBox::Request> shown;
    MessageBox::setHandler([&](const MessageBox::Request& r) {
        shown.append(r);
        return MessageBox::Answer::No;
    });
    EXPECT_EQ(
        MessageBox::show("Text", "Title", MessageBox::Icon::Critical, MessageBox::Buttons::YesNo),
        MessageBox::Answer::No);
    // The handler is cleared before any assertion can end the test, so no later test runs the
    // lambda that holds this test's local list.
    MessageBox::setHandler({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, "Text");
    EXPECT_EQ(shown[0].title, "Title");
    EXPECT_EQ(shown[0].icon, MessageBox::Icon::Critical);
    EXPECT_EQ(shown[0].buttons, MessageBox::Buttons::YesNo);
}

TEST(SysTrayTest, KeepsItsStateWhereNoTrayExists) {
    SysTray tray;
    EXPECT_FALSE(tray.InTray());
    tray.setTooltipText("Track: 3 Time: 2:05");
    EXPECT_EQ(tray.TooltipText(), "Track: 3 Time: 2:05");
    tray.setInTray(true);
    EXPECT_TRUE(tray.InTray());
    tray.setTooltipText("QLN is playing - song.ogg");
    EXPECT_EQ(tray.TooltipText(), "QLN is playing - song.ogg");
    tray.setInTray(false);
    EXPECT_FALSE(tray.InTray());
    // InTray and the tooltip follow their setters, while the icon is not visible at the end.
    EXPECT_FALSE(tray.iconVisible());
}

} // namespace
