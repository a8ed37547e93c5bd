// The player's registration against this test's private XDG folders, read back by the
// desktop's own tools.
#include "optimizer/DesktopProjection.h"
#include "optimizer/MimeAppsList.h"
#include "optimizer/PlayerRegistration.h"
#include "tests/optimizer/OptimizerTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::optimizer;
using quillon::optimizer::test::ShownMessages;
using quillon::test::FileSizeLimit;
using quillon::test::readFile;
using quillon::test::runTool;
using quillon::test::writeFile;
using Root = Registry::Root;

namespace {

// Each test gets an empty config and data location, a program folder holding a stub player and the
// icons, and a registry stored under the config location. The members are built before SetUp runs,
// so the registry object already exists when its folder is emptied.
class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .removeRecursively();
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
            .removeRecursively();
        // The player and its icons, as the program folder holds them.
        quillon::test::writeExecutable(folder.path() + "/quillon", "#!/bin/sh\n");
        for (const char* icon : {"qln.ico", "qln.png", "qlnfile.ico", "qlnfile.png"})
            QFile::copy(quillon::test::buildProgramFolder() + "/" + icon,
                        folder.path() + "/" + icon);
    }
    QString player() const { return folder.path() + "/quillon"; }
    QString entryFile() const {
        return DesktopProjection::applicationsFolder() + "/" + DesktopProjection::EntryName;
    }
    // Asks the desktop's own xdg-mime which entry is the default for a type, with the trailing
    // newline trimmed.
    QString queryDefault(const QString& type) {
        return runTool("xdg-mime", {"query", "default", type}).trimmed();
    }

    // The program folder is declared before registration, which is built from its path.
    QTemporaryDir folder;
    Registry registry{QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      "/Quillon/registry.reg"};
    PlayerRegistration registration{registry, folder.path()};
};

} // namespace

// Registering twice must give the same values and the same 15 keys under the classes root, so a
// repeat adds nothing. Each run also checks the desktop side: xdg-mime and gio name
// quillon.desktop, desktop-file-validate exits with 0, and the entry's TryExec, Icon and MimeType
// are as expected.
TEST_F(RegistrationTest, TheAudioCdValuesTwiceInARow) {
    for (int run = 1; run <= 2; ++run) {
        ShownMessages messages;
        ASSERT_TRUE(registration.makeDefaultCdPlayer()) << "run " << run;
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].text, "Quillon is now the default CD audio player.");
        EXPECT_EQ(messages.shown[0].title, "Registry Updated.");

        // Track files are opened with the path after the player, as "<player> %1".
        const QString withFile = player() + " %1";
        const QString icon = folder.path() + "/qln.ico";
        const std::pair<const char*, QString> values[] = {
            {"AudioCD\\shell\\play\\command", player()},
            {"AudioCD\\DefaultIcon", icon},
            {"AudioCD\\shell", "play"},
            {".cda", "cdafile"},
            {"AudioCD\\shell\\Play with Quillon\\command", player()},
            {"cdafile\\DefaultIcon", icon},
            {"cdafile\\shell\\open\\command", withFile},
            {"cdafile\\shell\\play\\command", withFile}};
        for (const auto& [key, data] : values)
            EXPECT_EQ(registry.value(Root::ClassesRoot, key), data) << key;
        EXPECT_EQ(registry.keys(Root::ClassesRoot).size(), 15) << "the same keys both times";

        EXPECT_EQ(queryDefault("x-content/audio-cdda"), "quillon.desktop");
        EXPECT_EQ(queryDefault("application/x-quillon-cda"), "quillon.desktop");
        EXPECT_TRUE(runTool("gio", {"mime", "x-content/audio-cdda"}).contains("quillon.desktop"));
        int exitCode = -1;
        const QString problems = runTool("desktop-file-validate", {entryFile()}, &exitCode);
        EXPECT_EQ(exitCode, 0) << problems.toStdString();
        QSettings entry(entryFile(), QSettings::IniFormat);
        EXPECT_EQ(entry.value("Desktop Entry/TryExec").toString(), player());
        // The desktop entry points at the PNG, while the registry's DefaultIcon values keep the
        // .ico.
        EXPECT_EQ(entry.value("Desktop Entry/Icon").toString(), folder.path() + "/qln.png")
            << "a picture desktops show";
        EXPECT_TRUE(
            entry.value("Desktop Entry/MimeType").toString().contains("x-content/audio-cdda"));
    }
    // The shared MIME database of this user knows the track files now.
    EXPECT_TRUE(runTool("gio", {"mime", "application/x-quillon-cda"}).contains("quillon.desktop"));
}

// Only the two Quillon types change. The CD default is replaced in place. The new track-file type
// is appended at the end of Default Applications, before its blank line, and at the end of Added
// Associations. In Added Associations, quillon.desktop is put before the existing
// other-player.desktop, which stays. The comment line and the unrelated types stay byte for byte.
TEST_F(RegistrationTest, OtherLinesOfMimeappsListAreKept) {
    const QByteArray before = "# my own notes\n"
                              "[Default Applications]\n"
                              "text/plain=editor.desktop;\n"
                              "x-content/audio-cdda=other-player.desktop;\n"
                              "\n"
                              "[Added Associations]\n"
                              "x-content/audio-cdda=other-player.desktop;\n"
                              "image/png=viewer.desktop;\n";
    writeFile(DesktopProjection::mimeAppsFile(), before);
    ShownMessages messages;
    ASSERT_TRUE(registration.makeDefaultCdPlayer());
    const QString after = QString::fromUtf8(readFile(DesktopProjection::mimeAppsFile()));
    EXPECT_EQ(after, "# my own notes\n"
                     "[Default Applications]\n"
                     "text/plain=editor.desktop;\n"
                     "x-content/audio-cdda=quillon.desktop;\n"
                     "application/x-quillon-cda=quillon.desktop;\n"
                     "\n"
                     "[Added Associations]\n"
                     "x-content/audio-cdda=quillon.desktop;other-player.desktop;\n"
                     "image/png=viewer.desktop;\n"
                     "application/x-quillon-cda=quillon.desktop;\n");
}

// When mimeapps.list is a symlink, it must still be a link afterwards. The update goes to the file
// it points at, which keeps its other lines.
TEST_F(RegistrationTest, ALinkedMimeappsListStaysALink) {
    const QString target = folder.path() + "/dotfiles/mimeapps.list";
    QDir().mkpath(folder.path() + "/dotfiles");
    writeFile(target, "[Default Applications]\ntext/plain=editor.desktop;\n");
    QDir().mkpath(QFileInfo(DesktopProjection::mimeAppsFile()).absolutePath());
    ASSERT_TRUE(QFile::link(target, DesktopProjection::mimeAppsFile()));
    ShownMessages messages;
    ASSERT_TRUE(registration.makeDefaultCdPlayer());
    EXPECT_TRUE(QFileInfo(DesktopProjection::mimeAppsFile()).isSymLink());
    EXPECT_TRUE(readFile(target).contains("x-content/audio-cdda=quillon.desktop;"));
    EXPECT_TRUE(readFile(target).contains("text/plain=editor.desktop;"));
}

// A read-only mimeapps.list makes registration fail with one critical message, and the list stays
// as it was. The registry values are written before the list, so they remain.
TEST_F(RegistrationTest, ARefusedWriteShowsTheErrorAndLeavesTheFile) {
    const QByteArray before = "[Default Applications]\nx-content/audio-cdda=other.desktop;\n";
    writeFile(DesktopProjection::mimeAppsFile(), before);
    QFile::setPermissions(DesktopProjection::mimeAppsFile(), QFile::ReadOwner);
    ShownMessages messages;
    EXPECT_FALSE(registration.makeDefaultCdPlayer());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "There was an error writing to the Windows Registry. QLN was "
                                      "unable to make itself the default CD Audio Player.");
    EXPECT_EQ(messages.shown[0].title, "Veskor Quillon");
    EXPECT_EQ(messages.shown[0].icon, platform::MessageBox::Icon::Critical);
    EXPECT_EQ(readFile(DesktopProjection::mimeAppsFile()), before);
    EXPECT_EQ(registry.value(Root::ClassesRoot, "AudioCD\\shell"), "play")
        << "values already written stay";
}

// A first successful run gives the baseline. Then, with a 64-byte file size limit for this
// process, a second run fails with one message, and the store file and the list are both still
// byte-identical to the baseline. Neither is left partly written.
TEST_F(RegistrationTest, AFullDiskShowsTheErrorAndDamagesNoFile) {
    {
        ShownMessages messages;
        ASSERT_TRUE(registration.makeDefaultCdPlayer());
    }
    const QByteArray store = readFile(registry.storeFile());
    const QByteArray list = readFile(DesktopProjection::mimeAppsFile());
    ShownMessages messages;
    {
        // The limit applies only inside this block.
        FileSizeLimit limit(64);
        EXPECT_FALSE(registration.makeDefaultCdPlayer());
    }
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].title, "Veskor Quillon");
    EXPECT_EQ(readFile(registry.storeFile()), store);
    EXPECT_EQ(readFile(DesktopProjection::mimeAppsFile()), list);
    EXPECT_EQ(registry.value(Root::ClassesRoot, "AudioCD\\shell"), "play");
}

TEST_F(RegistrationTest, AnUnwritableStoreShowsTheError) {
    const QString store = registry.storeFile();
    // A directory in place of the store file makes writing the store impossible.
    QDir().mkpath(store); // a folder where the file should be
    ShownMessages messages;
    EXPECT_FALSE(registration.makeDefaultCdPlayer());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].title, "Veskor Quillon");
}

// .mp3 first points at another class with its own open command. Registering moves .mp3 to
// vskMediaFile without touching that class, gives vskMediaFile the player command and the qlnfile
// icon, and shows no message. Every MIME type for .mp3, among them audio/mpeg, then defaults to
// quillon.desktop.
TEST_F(RegistrationTest, AnExtensionOfAnotherClassBecomesAMediaFile) {
    ASSERT_EQ(registry.createKey(Root::ClassesRoot, ".mp3"), Registry::Success);
    registry.setValue(Root::ClassesRoot, ".mp3", {}, "OtherPlayer.File");
    registry.createKey(Root::ClassesRoot, "OtherPlayer.File\\shell\\open\\command");
    registry.setValue(Root::ClassesRoot, "OtherPlayer.File\\shell\\open\\command", {},
                      "/usr/bin/other %1");
    ShownMessages messages;
    ASSERT_TRUE(registration.registerMediaFile(".mp3"));
    EXPECT_TRUE(messages.shown.isEmpty()) << "the media-file registration says nothing";
    EXPECT_EQ(registry.value(Root::ClassesRoot, ".mp3"), "vskMediaFile");
    EXPECT_EQ(registry.value(Root::ClassesRoot, "OtherPlayer.File\\shell\\open\\command"),
              "/usr/bin/other %1");
    EXPECT_EQ(registry.value(Root::ClassesRoot, "vskMediaFile\\shell\\open\\command"),
              player() + " %1");
    EXPECT_EQ(registry.value(Root::ClassesRoot, "vskMediaFile\\DefaultIcon"),
              folder.path() + "/qlnfile.ico");
    for (const QString& type : DesktopProjection::mimeTypesForExtension(".mp3"))
        EXPECT_EQ(queryDefault(type), "quillon.desktop") << type.toStdString();
    EXPECT_TRUE(DesktopProjection::mimeTypesForExtension(".mp3").contains("audio/mpeg"));
}

// A value needs its key first, or setValue gives FileNotFound. Key paths and value names match
// regardless of case ("software", "SOFTWARE\\q", "V"). A fresh Registry over the same file reads
// back the quotes, the backslash, the newline, the '=' and the brackets unchanged. DWORD 42 reads
// back as "dword:0000002a", 0x2a being 42. The value stored with type 3 reads back as nullopt, and
// so does the same key under another root.
TEST(Registry, ValuesNeedAnExistingKeyAndReadBack) {
    QTemporaryDir dir;
    Registry registry(dir.path() + "/store.reg");
    EXPECT_EQ(registry.setValue(Root::CurrentUser, "Software\\Q", "v", "x"),
              Registry::FileNotFound);
    ASSERT_EQ(registry.createKey(Root::CurrentUser, "Software\\Q"), Registry::Success);
    EXPECT_TRUE(registry.keyExists(Root::CurrentUser, "software"));
    const QString odd = "quote \" back\\slash\nnew line = [x]";
    EXPECT_EQ(registry.setValue(Root::CurrentUser, "SOFTWARE\\q", "v", odd), Registry::Success);
    EXPECT_EQ(registry.setValue(Root::CurrentUser, "Software\\Q", "n", 42, Registry::REG_DWORD),
              Registry::Success);
    EXPECT_EQ(registry.setValue(Root::CurrentUser, "Software\\Q", "b", "ignored", 3),
              Registry::Success);
    Registry again(dir.path() + "/store.reg");
    EXPECT_EQ(again.value(Root::CurrentUser, "Software\\Q", "V"), odd);
    EXPECT_EQ(again.value(Root::CurrentUser, "Software\\Q", "n"), "dword:0000002a");
    EXPECT_EQ(again.value(Root::CurrentUser, "Software\\Q", "b"), std::nullopt);
    EXPECT_EQ(again.value(Root::ClassesRoot, "Software\\Q", "v"), std::nullopt);
}

// Follows the desktop-entry quoting rules. Inside the quotes, each quote, dollar, backtick and
// backslash gets a backslash. The string escaping then doubles every backslash again, and %
// becomes %%. So the path's single backslash turns into four. The optimizer path needs no escapes
// and takes no %f.
TEST(DesktopEntry, PathsWithBlanksQuotesAndDollarsAreQuoted) {
    QTemporaryDir dir;
    const QString player = "/opt/my \"odd\" $dir/50% `x`\\y/quillon";
    const QString entry =
        DesktopProjection::desktopEntry(player, "/opt/q/qlnopt", "/opt/q/qln.png");
    EXPECT_TRUE(entry.contains(R"(Exec="/opt/my \\"odd\\" \\$dir/50%% \\`x\\`\\\\y/quillon" %f)"
                               "\n"))
        << entry.toStdString();
    EXPECT_TRUE(entry.contains("Exec=\"/opt/q/qlnopt\"\n"));
    EXPECT_FALSE(entry.contains('@')) << "every placeholder is filled";
    writeFile(dir.path() + "/odd.desktop", entry.toUtf8());
    int exitCode = -1;
    const QString problems =
        runTool("desktop-file-validate", {dir.path() + "/odd.desktop"}, &exitCode);
    EXPECT_EQ(exitCode, 0) << problems.toStdString();
}

// Garbage lines, a broken value, 300 NUL bytes and an unclosed section header are passed over, and
// both well-formed sections stay readable. The next setValue writes the whole file anew, keeping
// the old .cda value next to the new one.
TEST(Registry, ADamagedStoreYieldsWhatCanBeRead) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/store.reg";
    writeFile(file, QByteArray("garbage\n[HKEY_CLASSES_ROOT\\.cda]\n@=\"cdafile\"\n\"broken=\n") +
                        QByteArray(300, '\0') +
                        "\n[HKEY_CLASSES_ROOT\\x]\n\"n\"=\"v\"\n[unclosed\n");
    Registry registry(file);
    EXPECT_EQ(registry.value(Root::ClassesRoot, ".cda"), "cdafile");
    EXPECT_EQ(registry.value(Root::ClassesRoot, "x", "n"), "v");
    ASSERT_EQ(registry.setValue(Root::ClassesRoot, "x", "m", "w"), Registry::Success);
    EXPECT_EQ(Registry(file).value(Root::ClassesRoot, ".cda"), "cdafile") << "rewritten whole";
    EXPECT_EQ(Registry(file).value(Root::ClassesRoot, "x", "m"), "w");
}
