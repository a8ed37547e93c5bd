// "Install skin…" on the options window's skin page and "Export skin…" in the skin editor,
// offscreen, with the file dialogs and message boxes answered by the test.
#include "optimizer/archive/SkinArchiveDialogs.h"
#include "optimizer/archive/SkinArchiveInstaller.h"
#include "optimizer/editor/frmedit.h"
#include "optimizer/frmskin.h"
#include "platform/ProgramFolder.h"
#include "player/settings/MemorySettingsStore.h"
#include "tests/optimizer/OptimizerTestSupport.h"
#include "tests/optimizer/archive/SkinArchiveTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::optimizer;
using namespace quillon::optimizer::test;
using Answer = platform::MessageBox::Answer;

namespace {

// Path of a shipped skin folder in the build's program folder; the fixture copies from it, and
// tests compare installed folders against it.
QString shippedSkin(const QString& name) {
    return quillon::test::buildProgramFolder() + QStringLiteral("/Skins/") + name;
}

// Each test gets a temporary program folder holding copies of Orbit and Pebble, in-memory settings
// with Pebble as the current skin, and a picker that stands in for the file dialogs. Tests write
// archives into work and set picked before clicking, so the skin page always starts with exactly
// two skins.
class SkinArchiveWindowsTest : public ::testing::Test {
protected:
    SkinArchiveWindowsTest() {
        // skinEntries with an empty prefix yields the skin's files with paths relative to its
        // folder, so each file lands directly under Skins/<name>.
        for (const char* name : {"Orbit", "Pebble"})
            for (const ArchiveEntry& file : skinEntries(shippedSkin(name), ""))
                quillon::test::writeFile(skins() + "/" + name + "/" + file.path, file.bytes);
        // Points the program folder at the temporary one, so the windows list skins from dir/Skins
        // and install into it, not into the build's shipped skins.
        platform::ProgramFolder::override(dir.path());
        settings.save("Run5.0", "2");
        // The current skin; the first test checks that an install leaves this exact value alone.
        settings.save("Skindirectory", skins() + "/Pebble/vskcd.txt");
        // Records why each dialog was opened and answers with picked; an empty picked acts as a
        // cancelled dialog.
        SkinArchiveDialogs::setPicker([this](SkinArchiveDialogs::Purpose purpose, const QString&) {
            purposes << purpose;
            return picked;
        });
    }
    // Clears the picker, whose lambda captures this, and the folder override, so no later test
    // reaches this destroyed fixture or its deleted folder.
    ~SkinArchiveWindowsTest() override {
        SkinArchiveDialogs::setPicker({});
        platform::ProgramFolder::override({});
    }

    QString skins() const { return dir.path() + "/Skins"; }
    // Text of the selected skin in the list, or an empty string when no row is selected.
    QString listed(frmskin& window) {
        QListWidgetItem* item = window.findChild<QListWidget*>("Combo1")->currentItem();
        return item ? item->text() : QString();
    }
    QString countCaption(frmskin& window) {
        return window.findChild<QLabel*>("lblInstalledSkins")->text();
    }
    bool previewShown(frmskin& window) {
        return !window.findChild<QLabel*>("imgPreview")->pixmap().isNull();
    }
    void clickInstall(frmskin& window) {
        window.findChild<QPushButton*>("cmdInstallSkin")->click();
    }

    // dir is the program folder; work is a separate folder for archives and export targets, so
    // installs always come from outside Skins.
    QTemporaryDir dir;
    QTemporaryDir work;
    // Records each save; the first test reads it to see what an install wrote.
    MemorySettingsStore store;
    Settings settings{store};
    Registry registry{dir.path() + "/registry.reg"};
    QString picked;
    QList<SkinArchiveDialogs::Purpose> purposes;
};

TEST_F(SkinArchiveWindowsTest, InstallSkinListsTheNewSkinSelectedWithoutChoosingIt) {
    frmskin window(settings, registry);
    ASSERT_TRUE(window.Form_Load([] { return false; }));
    ShownMessages messages;
    EXPECT_EQ(countCaption(window), "2 Installed Skins");
    picked = work.path() + "/Aurora.tar.xz";
    // The archive holds Orbit's files under an Aurora/ folder, so the skin is installed and listed
    // as Aurora, the archive's folder name, not as Orbit.
    writeArchive(picked, ArchiveForm::TarXz, skinEntries(shippedSkin("Orbit"), "Aurora/"));
    // Only the saves made after this point, by the install, are checked below.
    const qsizetype saves = store.saves().size();

    clickInstall(window);
    // Exactly one dialog was opened, and it was asked for an install, not an export.
    EXPECT_EQ(purposes, QList{SkinArchiveDialogs::Purpose::Install});
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join(" | ").toStdString();
    EXPECT_EQ(listed(window), "Aurora");
    EXPECT_EQ(countCaption(window), "3 Installed Skins");
    EXPECT_TRUE(previewShown(window));
    // The player keeps its skin until the user chooses the new one.
    for (const QString& save : store.saves().mid(saves))
        EXPECT_FALSE(save.startsWith("Skindirectory") || save.startsWith("ChangeSkin"))
            << save.toStdString();
    EXPECT_EQ(settings.text("Skindirectory", ""), skins() + "/Pebble/vskcd.txt");

    // A cancelled dialog does nothing.
    picked.clear();
    // With picked empty the picker reports a cancel, so the count stays at 3 and nothing is
    // installed.
    clickInstall(window);
    EXPECT_EQ(countCaption(window), "3 Installed Skins");
}

TEST_F(SkinArchiveWindowsTest, AnInstalledSkinsWarningsAreShownAndItIsListed) {
    frmskin window(settings, registry);
    ASSERT_TRUE(window.Form_Load([] { return false; }));
    picked = work.path() + "/Narrow.zip";
    QList<ArchiveEntry> entries = skinEntries(shippedSkin("Orbit"), "Narrow/");
    for (ArchiveEntry& entry : entries)
        if (entry.path == "Narrow/vskcd.txt") {
            // Splits the script on commas; index 53 is field 54 because fields are numbered from
            // 1.
            QByteArrayList fields = entry.bytes.split(',');
            fields[53] = "100"; // field 54, the playlist window's width
            entry.bytes = fields.join(',');
        }
    writeArchive(picked, ArchiveForm::Zip, entries);
    ShownMessages messages;

    clickInstall(window);
    // A warning alone does not refuse the archive: one exclamation box with an Ok button reports
    // it, and the skin is still installed and selected.
    ASSERT_EQ(messages.shown.size(), 1) << messages.texts().join(" | ").toStdString();
    const platform::MessageBox::Request& shown = messages.shown[0];
    EXPECT_EQ(shown.icon, platform::MessageBox::Icon::Exclamation);
    EXPECT_EQ(shown.buttons, platform::MessageBox::Buttons::Ok);
    EXPECT_TRUE(shown.text.startsWith("Installed skin \"Narrow\" from Narrow.zip"))
        << shown.text.toStdString();
    // The list qlnopt --install-skin prints, line for line.
    EXPECT_TRUE(
        shown.text.contains("\nwarning: field 54 is below 101; the playlist window is 245 wide"))
        << shown.text.toStdString();
    EXPECT_EQ(listed(window), "Narrow");
    EXPECT_EQ(countCaption(window), "3 Installed Skins");
    EXPECT_TRUE(previewShown(window));
}

TEST_F(SkinArchiveWindowsTest, ATakenNameAsksAndFollowsTheAnswer) {
    frmskin window(settings, registry);
    ASSERT_TRUE(window.Form_Load([] { return false; }));
    picked = work.path() + "/Pebble.zip";
    writeArchive(picked, ArchiveForm::Zip, skinEntries(shippedSkin("Orbit"), "Pebble/"));
    // Snapshot of the installed Pebble, to prove that the No answer leaves it untouched.
    const auto pebble = folderContents(skins() + "/Pebble");
    {
        // Cancel installs nothing: one Yes/No/Cancel question is shown and the count stays at 2.
        ShownMessages messages(Answer::Cancel);
        clickInstall(window);
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(
            messages.shown[0].text.startsWith("A skin named \"Pebble\" is installed already."));
        EXPECT_EQ(messages.shown[0].buttons, platform::MessageBox::Buttons::YesNoCancel);
        EXPECT_EQ(countCaption(window), "2 Installed Skins");
    }
    {
        ShownMessages messages(Answer::No);
        clickInstall(window);
        // No installs the archive beside the existing skin under a numbered name, Pebble (2).
        EXPECT_EQ(listed(window), "Pebble (2)");
        EXPECT_EQ(countCaption(window), "3 Installed Skins");
        EXPECT_EQ(folderContents(skins() + "/Pebble"), pebble);
    }
    {
        ShownMessages messages(Answer::Yes);
        // Yes replaces Pebble's files with the archive's Orbit files; the count stays at 3 because
        // Pebble (2) from the No answer remains.
        clickInstall(window);
        EXPECT_EQ(listed(window), "Pebble");
        EXPECT_EQ(countCaption(window), "3 Installed Skins");
        EXPECT_EQ(folderContents(skins() + "/Pebble"), folderContents(shippedSkin("Orbit")));
    }
}

TEST_F(SkinArchiveWindowsTest, ARefusalSaysWhyAndLeavesTheList) {
    frmskin window(settings, registry);
    ASSERT_TRUE(window.Form_Load([] { return false; }));
    picked = work.path() + "/Broken.zip";
    QList<ArchiveEntry> entries = skinEntries(shippedSkin("Orbit"), "Broken/");
    // Without skin.bmp the installer refuses the archive and names the missing file.
    entries.removeIf([](const ArchiveEntry& e) { return e.path == "Broken/skin.bmp"; });
    writeArchive(picked, ArchiveForm::Zip, entries);
    // Snapshot of the whole program folder, to show that a refusal leaves no partial skin folder
    // behind.
    const auto before = folderContents(dir.path());
    ShownMessages messages;
    clickInstall(window);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, platform::MessageBox::Icon::Critical);
    EXPECT_TRUE(messages.shown[0].text.startsWith("Broken.zip was not installed: "));
    EXPECT_TRUE(messages.shown[0].text.contains("skin.bmp"))
        << messages.shown[0].text.toStdString();
    // The selection stays on the current skin, Pebble.
    EXPECT_EQ(listed(window), "Pebble");
    EXPECT_EQ(countCaption(window), "2 Installed Skins");
    EXPECT_EQ(folderContents(dir.path()), before);
}

TEST_F(SkinArchiveWindowsTest, ExportSkinWritesAnArchiveTheInstallTakes) {
    // Saved before the editor is built, since export works on the current skin.
    settings.save("Skindirectory", skins() + "/Orbit/vskcd.txt");
    frmedit editor(settings);
    picked = work.path() + "/shared/Orbit.zip";
    // The target's folder must exist; the last step shows that export does not create one.
    QDir().mkpath(work.path() + "/shared");
    ShownMessages messages;
    editor.CommandExport->click();
    EXPECT_EQ(purposes, QList{SkinArchiveDialogs::Purpose::Export});
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join(" | ").toStdString();

    const QString elsewhere = work.path() + "/other/Skins";
    // Installing the export into another Skins folder proves the archive gives back the same
    // files.
    const auto result = SkinArchiveInstaller(elsewhere).install(picked);
    ASSERT_TRUE(result.installed()) << result.message.toStdString();
    EXPECT_EQ(result.name, "Orbit");
    EXPECT_EQ(folderContents(elsewhere + "/Orbit"), folderContents(skins() + "/Orbit"));

    // A place that cannot be written says so.
    picked = work.path() + "/no/such/folder/Orbit.zip";
    editor.CommandExport->click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith("The skin was not exported: "));
}

} // namespace
