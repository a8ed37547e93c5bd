/*
 * Checks that settingsSaveWarning, set as a FileSettingsStore's save-failed handler, turns failed
 * saves into a single exclamation message box for the run, naming the read-only file. The message
 * box handler is replaced so that it records each request and answers Ok, and it is cleared at the
 * end so later tests do not record into this list.
 */
#include "platform/MessageBox.h"
#include "player/SettingsSaveWarning.h"
#include "player/settings/FileSettingsStore.h"
#include "player/settings/Settings.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillon;

namespace {

TEST(SettingsSaveWarningTest, TheUserHearsOnceARunThatSettingsCannotBeSaved) {
    QList<platform::MessageBox::Request> shown;
    platform::MessageBox::setHandler([&](const platform::MessageBox::Request& request) {
        shown << request;
        return platform::MessageBox::Answer::Ok;
    });
    QTemporaryDir dir;
    FileSettingsStore store(dir.path());
    quillon::test::writeFile(store.filePath(), "[Quillon/Xpos]\nValue=100\n");
    // Owner read only, so every save below fails because the file is read-only.
    ASSERT_TRUE(QFile::setPermissions(store.filePath(), QFile::ReadOwner));
    store.setSaveFailedHandler(settingsSaveWarning());

    const Settings settings(store);
    settings.saveNumber("Xpos", 1500); // as Power does
    settings.saveNumber("Ypos", 1500);
    settings.saveBoolean("ChangeSkin", false);
    // Three failing saves, one box.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, "Quillon");
    EXPECT_EQ(shown[0].icon, platform::MessageBox::Icon::Exclamation);
    EXPECT_TRUE(shown[0].text.startsWith("Quillon cannot save its settings: " + store.filePath() +
                                         " is read-only."))
        << shown[0].text.toStdString();
    // The failed saves left the file's old 100 in place.
    EXPECT_EQ(settings.text("Xpos", ""), "100");
    platform::MessageBox::setHandler({});
}

} // namespace
