/*
 * Tests the skin script editor window on its own: its designed state, loading the current skin's
 * script on the first Form_Activate, saving the boxes back as comma-separated fields, the colour
 * picker hook, input refusal, the preview, the live preview, and the handle that keeps one editor
 * open. The fixture shares an in-memory settings store through Settings::replaceSharedStore,
 * because frmedit is built without settings and reads that shared store. It also captures every
 * message box, answering Ok. Skins are edited as copies in a temporary folder, chosen by saving
 * their script path as Skindirectory, so the build's shipped skins are never written.
 */
#include "optimizer/editor/SkinEditorHandle.h"
#include "optimizer/editor/SkinLivePreview.h"
#include "optimizer/editor/frmedit.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "player/settings/MemorySettingsStore.h"
#include "player/settings/Settings.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillon;
using platform::MessageBox;
using quillon::test::buildProgramFolder;
using quillon::test::FileSizeLimit;
using quillon::test::readFile;
using quillon::test::waitUntil;
using quillon::test::writeFile;

namespace {

class FrmEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before any frmedit is built; TearDown sets it back to nullptr so the store is
        // not shared past the test.
        Settings::replaceSharedStore(store);
        MessageBox::setHandler([this](const MessageBox::Request& request) {
            messages << request;
            return MessageBox::Answer::Ok;
        });
        // The build folder supplies the tutorial text and the shipped skins that chooseSkinCopy
        // copies.
        platform::ProgramFolder::override(buildProgramFolder());
    }
    void TearDown() override {
        MessageBox::setHandler({});
        // Tests that install a colour picker leave it in place; clearing it here keeps each test
        // on its own.
        frmedit::setColorPicker({});
        Settings::replaceSharedStore(nullptr);
    }

    // A copy of a shipped skin, chosen as the current skin.
    QString chooseSkinCopy(const QString& name) {
        const QString folder = dir.path() + "/Skins/" + name;
        QDir().mkpath(folder);
        const QString from = buildProgramFolder() + "/Skins/" + name;
        // Only the skin's top-level files are copied.
        for (const QString& file : QDir(from).entryList(QDir::Files))
            QFile::copy(from + '/' + file, folder + '/' + file);
        Settings(*store).save("Skindirectory", folder + "/vskcd.txt");
        return folder + "/vskcd.txt";
    }
    // "<unset>" as the fallback lets a test tell a missing setting from an empty one.
    QString setting(const QString& name) { return Settings(*store).text(name, "<unset>"); }

    std::shared_ptr<MemorySettingsStore> store = std::make_shared<MemorySettingsStore>();
    QList<MessageBox::Request> messages;
    QTemporaryDir dir;
};

TEST_F(FrmEditTest, TheFormAsDesigned) {
    frmedit w;
    EXPECT_EQ(w.windowTitle(), "Veskor Quillon Skin File Editor");
    // Form sizes are kept in twips at 15 per pixel: 8445 / 15 = 563 wide by 6705 / 15 = 447 high.
    EXPECT_EQ(w.size(), QSize(8445 / 15, 6705 / 15));
    ASSERT_EQ(w.SSTab1->count(), 4);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    const QStringList tabs{"QLN Window Options", "Playlist Options", "Using Transparent Windows",
                           "Skin Tutorial"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.SSTab1->tabText(i), tabs[i]);
    EXPECT_EQ(w.Frame1->title(), "Editing Skin - ");
    EXPECT_EQ(w.Frame2->title(), "Editing Skin - ");
    // Grid at its twips: Play's X Pos box at (3195, 1080), 600 x 285.
    EXPECT_EQ(w.TextBox(5)->geometry(), QRect(213, 72, 40, 19));
    EXPECT_EQ(w.TextBox(1)->geometry(), QRect(48, 36, 40, 19));
    for (int number = 1; number <= 30; ++number) {
        // In each group of four boxes from 3 on, the first two are disabled and the next two
        // enabled: 3 and 4 give (n - 3) % 4 of 0 and 1, 5 and 6 give 2 and 3, and 7 starts again
        // at 0; boxes 1 and 2 are always enabled.
        const bool buttonSize = number > 2 && (number - 3) % 4 < 2;
        EXPECT_EQ(w.TextBox(number)->isEnabled(), !buttonSize) << number;
        EXPECT_FALSE(w.TextBox(number)->accessibleName().isEmpty());
    }
    EXPECT_EQ(w.TextBox(3)->accessibleName(), "Play Width");
    EXPECT_FALSE(w.Check6->isEnabled());
    EXPECT_FALSE(w.Check6->isChecked());
    EXPECT_EQ(w.Check6->text(), "All Buttons Same Size");
    EXPECT_TRUE(w.Option1->isChecked());
    EXPECT_EQ(w.TextPreview->text(), "Preview ");
    EXPECT_EQ(w.Command1->text(), "Save and Apply changes");
    EXPECT_EQ(w.Command5->text(), "Save and Apply changes");
    EXPECT_EQ(w.Command4->text(), "Show Changes");
    // These boxes start at "1" before any skin is loaded; a failed load leaves box 42 at that
    // value too.
    for (const int number : {37, 39, 41, 42, 43, 44})
        EXPECT_EQ(w.TextBox(number)->text(), "1");
    EXPECT_TRUE(w.Label50->text().startsWith("The playlist font and colors are the same"));
    // Stays true until the first Form_Activate loads the skin.
    EXPECT_TRUE(w.loadPending());
    // The tutorial from the program folder.
    EXPECT_EQ(w.Text38->toPlainText(),
              QString::fromUtf8(readFile(buildProgramFolder() + "/skintutorial.txt")));
}

TEST_F(FrmEditTest, LoadsTheChosenSkinOnFirstActivation) {
    chooseSkinCopy("Orbit");
    frmedit w;
    w.Form_Activate();
    EXPECT_FALSE(w.loadPending());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(w.Frame1->title(), "Editing skin - Orbit");
    EXPECT_EQ(w.Frame2->title(), "Editing skin - Orbit");
    // 220 comes from Orbit's script; the live preview test uses it as the window size.
    EXPECT_EQ(w.TextBox(1)->text(), "220");
    EXPECT_TRUE(w.Option2->isChecked());
    EXPECT_EQ(w.TextAuthor->text(), "Quillon");
    EXPECT_EQ(w.TextBox(35)->text(), "DejaVu Sans");
    EXPECT_EQ(w.TextBox(42)->text(), "145");
    EXPECT_EQ(w.TextPreview->font().family(), "DejaVu Sans");
    EXPECT_TRUE(w.TextPreview->font().bold());
    // Later activations do not reload over the user's edits.
    w.TextAuthor->setText("Me");
    w.Form_Activate();
    EXPECT_EQ(w.TextAuthor->text(), "Me");
}

TEST_F(FrmEditTest, NoSkinChosenLeavesAnEmptyFormAndSaysSo) {
    frmedit w;
    w.Form_Activate();
    // With no skin chosen, activation shows one message titled qlnopt and leaves the boxes at
    // their designed values.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].title, "qlnopt");
    EXPECT_EQ(w.TextBox(42)->text(), "1");
    EXPECT_EQ(w.TextBox(1)->text(), "");

    w.TextAuthor->setText("Me");
    // Save refuses with a second message; after activation and save, the setting holds the build
    // folder's Veskor45 script path, and ChangeSkin is never written.
    w.Save();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].text.contains("nothing was saved"));
    EXPECT_EQ(setting("Skindirectory"), buildProgramFolder() + "/Skins/Veskor45/vskcd.txt");
    EXPECT_FALSE(store->contains("ChangeSkin"));
}

TEST_F(FrmEditTest, ScriptThatCannotBeOpenedIsReported) {
    // Makes a folder named vskcd.txt, so the path exists but cannot be opened as a file; Gone does
    // not exist at all. Both cases give the same exclamation message naming the path.
    QDir().mkpath(dir.path() + "/Folder/vskcd.txt");
    for (const char* skin : {"Gone", "Folder"}) {
        const QString path = dir.path() + "/" + QString::fromLatin1(skin) + "/vskcd.txt";
        Settings(*store).save("Skindirectory", path);
        messages.clear();
        frmedit w;
        w.Form_Activate();
        ASSERT_EQ(messages.size(), 1) << skin;
        EXPECT_TRUE(messages[0].text.contains(path));
        EXPECT_EQ(messages[0].icon, MessageBox::Icon::Exclamation);
        // The frame title still takes the folder name from the path, even though nothing was read.
        EXPECT_EQ(w.Frame1->title(), "Editing skin - " + QString::fromLatin1(skin));
        EXPECT_EQ(w.TextBox(42)->text(), "1");
        EXPECT_EQ(w.TextBox(35)->text(), "");
    }
}

TEST_F(FrmEditTest, SaveWritesTheFormAndAsksThePlayerToReload) {
    const QString path = chooseSkinCopy("Orbit");
    const QByteArray shipped = readFile(path);
    frmedit w;
    w.Form_Activate();
    // Saving an unedited form writes back the shipped bytes unchanged and sets ChangeSkin to True.
    w.Save();
    EXPECT_EQ(readFile(path), shipped);
    EXPECT_EQ(setting("ChangeSkin"), "True");

    w.TextAuthor->setText("Someone Else");
    w.Option3->setChecked(true);
    w.TextBox(35)->clear();
    w.TextBox(36)->clear();
    // Reset, so the check below shows that Command5 sets it again.
    Settings(*store).save("ChangeSkin", "False");
    w.Command5->click();
    // Cleared font and size boxes are filled with Default and 36 when saved.
    EXPECT_EQ(w.TextBox(35)->text(), "Default");
    EXPECT_EQ(w.TextBox(36)->text(), "36");
    const QString saved = QString::fromLatin1(readFile(path));
    const QStringList fields = saved.split(u',');
    // 57 pieces from splitting on commas, counted from 0; the last piece is the line ending after
    // the final comma.
    ASSERT_EQ(fields.size(), 57);
    EXPECT_EQ(fields[30], "False");
    EXPECT_EQ(fields[31], "Someone Else");
    EXPECT_EQ(fields[37], "Default");
    EXPECT_EQ(fields[38], "36");
    EXPECT_EQ(fields[55], "True");
    EXPECT_EQ(fields[56], "\r\n");
    EXPECT_EQ(setting("ChangeSkin"), "True");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FrmEditTest, FailedSaveKeepsTheScriptAndTellsTheUser) {
    const QString path = chooseSkinCopy("Pebble");
    const QByteArray shipped = readFile(path);
    frmedit w;
    w.Form_Activate();
    w.TextAuthor->setText("Lost");
    {
        // While this limit object lives, Save cannot write the script; the block ends it before
        // the file is read back.
        FileSizeLimit limit(20);
        w.Save();
    }
    // The failed save leaves the file as shipped and shows one message naming the path, while
    // ChangeSkin still reads True.
    EXPECT_EQ(readFile(path), shipped);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].title, "qlnopt");
    EXPECT_EQ(messages[0].icon, MessageBox::Icon::Exclamation);
    EXPECT_TRUE(messages[0].text.contains(path));
    EXPECT_EQ(setting("ChangeSkin"), "True");
}

TEST_F(FrmEditTest, PickedColoursAreSavedAndACancelChangesNothing) {
    const QString path = chooseSkinCopy("Orbit");
    frmedit w;
    w.Form_Activate();
    QColor offered;
    // The picker receives the current colour and its answer is used; an invalid QColor, as from a
    // cancel, keeps the colour.
    frmedit::setColorPicker([&](const QColor& initial, QWidget*) {
        offered = initial;
        return QColor(0, 0, 255);
    });
    // Command2 sets the background: its swatch Shape1 and the preview's base colour.
    w.Command2->click();
    EXPECT_EQ(w.Shape1->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_EQ(w.TextPreview->palette().color(QPalette::Base), QColor(0, 0, 255));
    // This first Command3 cancels; textColour is the colour left afterwards, which the next cancel
    // must be offered and must keep.
    frmedit::setColorPicker([](const QColor&, QWidget*) { return QColor(); });
    w.Command3->click();
    const QColor textColour = w.Shape2->palette().color(QPalette::Window);
    offered = QColor();
    frmedit::setColorPicker([&](const QColor& initial, QWidget*) {
        offered = initial;
        return QColor();
    });
    w.Command3->click();
    EXPECT_EQ(offered, textColour);
    EXPECT_EQ(w.Shape2->palette().color(QPalette::Window), textColour);
    w.Save();
    const QStringList fields = QString::fromLatin1(readFile(path)).split(u',');
    // Fields 42 to 44 hold the background's red, green and blue; fields 45 to 47 hold the text
    // colour, unchanged by the cancels.
    EXPECT_EQ(fields.mid(42, 3), QStringList({"0", "0", "255"}));
    EXPECT_EQ(fields.mid(45, 3),
              QStringList({QString::number(textColour.red()), QString::number(textColour.green()),
                           QString::number(textColour.blue())}));
}

// Boxes refuse what would break the script and hold no more than the loader reads back.
TEST_F(FrmEditTest, BoxesRefuseSeparatorsAndOverlongText) {
    chooseSkinCopy("Orbit");
    frmedit w;
    w.Form_Activate();
    w.TextAuthor->clear();
    // Only the typed comma is dropped, not the rest, and the label names the refused character.
    QTest::keyClicks(w.TextAuthor, "Smith, Ann");
    EXPECT_EQ(w.TextAuthor->text(), "Smith Ann");
    EXPECT_TRUE(w.LabelRefused1->text().contains("\",\""));
    w.TextAuthor->clear();
    QTest::keyClicks(w.TextAuthor, QString(30, u'a'));
    // The author box stops at 26 characters.
    EXPECT_EQ(w.TextAuthor->text().size(), 26);
    const struct {
        int box, limit;
    } limits[] = {{31, 6}, {33, 6}, {35, 26}, {36, 6}, {37, 4}, {42, 4}, {44, 4}};
    for (const auto& c : limits)
        EXPECT_EQ(w.TextBox(c.box)->maxLength(), c.limit) << c.box;
    w.TextBox(35)->setText("Sans");
    // Inserted text that contains a line break is refused whole, leaving the box as it was.
    w.TextBox(35)->insert("\nSerif");
    EXPECT_EQ(w.TextBox(35)->text(), "Sans");
    EXPECT_TRUE(w.LabelRefused1->text().contains("line break"));
    // A box loaded with a line break from another tool's script can still be edited.
    w.TextBox(30)->setText("18\r\n");
    w.TextBox(30)->setCursorPosition(2);
    // Backspace at position 2 removes the 8 and keeps the loaded line break; a comma typed
    // afterwards is still refused.
    QTest::keyClick(w.TextBox(30), Qt::Key_Backspace);
    EXPECT_EQ(w.TextBox(30)->text(), "1\r\n");
    QTest::keyClicks(w.TextBox(30), ",");
    EXPECT_EQ(w.TextBox(30)->text(), "1\r\n");
}

TEST_F(FrmEditTest, ShowChangesStylesThePreview) {
    chooseSkinCopy("Orbit");
    frmedit w;
    w.Form_Activate();
    w.TextBox(35)->setText("DejaVu Serif");
    // "14px" gives point size 14 from its leading number.
    w.TextBox(36)->setText("14px");
    w.Check1->setChecked(false);
    w.Check2->setChecked(true);
    w.Check3->setChecked(true);
    // Show Changes must not touch the background colour.
    const QColor background = w.TextPreview->palette().color(QPalette::Base);
    w.Command4->click();
    EXPECT_EQ(w.TextPreview->font().family(), "DejaVu Serif");
    EXPECT_EQ(w.TextPreview->font().pointSize(), 14);
    EXPECT_FALSE(w.TextPreview->font().bold());
    EXPECT_TRUE(w.TextPreview->font().italic());
    EXPECT_TRUE(w.TextPreview->hasFrame());
    EXPECT_EQ(w.TextPreview->palette().color(QPalette::Base), background);
    // No leading number keeps the size the preview has.
    w.TextBox(36)->setText("big");
    w.Command4->click();
    EXPECT_EQ(w.TextPreview->font().pointSize(), 14);
}

TEST_F(FrmEditTest, MissingTutorial) {
    frmedit w;
    // A missing tutorial file puts a message in the tutorial box instead of failing.
    w.LoadTutorial(dir.path() + "/skintutorial.txt");
    EXPECT_EQ(w.Text38->toPlainText(),
              "The tutorial file was not found. You should reinstall Veskor-QLN.");
}

// The live preview draws the window's shape and the buttons where the fields put them, and
// lists what the checker finds in the edited values.
TEST_F(FrmEditTest, LivePreviewFollowsTheFields) {
    chooseSkinCopy("Orbit"); // a round window
    frmedit w;
    w.Form_Activate();
    const SkinLivePreview* preview = w.livePreview();
    const QImage round = preview->picture();
    // The picture has the window's size from box 1, 220 by 220; the round window leaves its corner
    // at the desktop colour and colours its centre.
    EXPECT_EQ(round.size(), QSize(220, 220));
    EXPECT_EQ(round.pixelColor(0, 0), SkinLivePreview::desktopColour());
    EXPECT_NE(round.pixelColor(110, 110), SkinLivePreview::desktopColour());
    EXPECT_TRUE(preview->findings().join('\n').contains("The skin is fine."))
        << preview->findings().join('\n').toStdString();

    // The Play button moved off the window.
    w.TextBox(5)->setText("400");
    w.Option1->setChecked(true);
    w.Command4->click();
    const QString findings = preview->findings().join('\n');
    EXPECT_TRUE(findings.contains(QRegularExpression(
        "Play button at 400, \\d+ \\(44 x 44\\) reaches outside the main window \\(220 x 220\\)")))
        << findings.toStdString();
    EXPECT_NE(preview->picture().pixelColor(0, 0), SkinLivePreview::desktopColour());

    // Refreshed as fields change, without Show Changes.
    w.TextBox(1)->setText("300");
    // Box 1 changes the picture's width with no Show Changes; the refresh is not immediate, hence
    // waitUntil.
    EXPECT_TRUE(quillon::test::waitUntil([&] { return preview->picture().width() == 300; }));
}

TEST_F(FrmEditTest, LivePreviewCutsAShapedSkinByTheKeyColour) {
    // Veskor45's background marks its cut-away parts with one key colour.
    chooseSkinCopy("Veskor45");
    frmedit w;
    w.Form_Activate();
    const QImage background(dir.path() + "/Skins/Veskor45/skin.bmp");
    const QImage picture = w.livePreview()->picture();
    ASSERT_EQ(picture.size(), background.size());
    int keyPixels = 0;
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            if (background.pixelColor(x, y) == QColor(255, 0, 128)) {
                ++keyPixels;
                // Every pixel of the key colour in skin.bmp must show the desktop colour in the
                // picture.
                ASSERT_EQ(picture.pixelColor(x, y), SkinLivePreview::desktopColour())
                    << x << "," << y;
            }
    // Guards against passing with no key pixels checked.
    EXPECT_GT(keyPixels, 0);
}

// One editor at a time, and a new one on the new skin when another skin is chosen.
TEST_F(FrmEditTest, TheOptionsWindowsHoldOnTheEditor) {
    chooseSkinCopy("Orbit");
    SkinEditorHandle handle;
    handle.skinChanged(); // nothing open: nothing opens
    EXPECT_EQ(handle.editor(), nullptr);
    QPointer<frmedit> first = handle.show();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    // A second show returns the same editor.
    EXPECT_EQ(handle.show(), first.data());
    first->Form_Activate();
    EXPECT_EQ(first->Frame1->title(), "Editing skin - Orbit");

    chooseSkinCopy("Pebble");
    // With an editor open, a new skin choice replaces it with one on the new skin; the old one is
    // deleted later, hence the wait.
    handle.skinChanged();
    QPointer<frmedit> second = handle.editor();
    ASSERT_TRUE(second);
    EXPECT_NE(second.data(), first.data());
    EXPECT_TRUE(waitUntil([&] { return first.isNull(); }));
    second->Form_Activate();
    EXPECT_EQ(second->Frame1->title(), "Editing skin - Pebble");

    // Closed by the user: the next opening starts from the design and loads again.
    second->close();
    EXPECT_TRUE(waitUntil([&] { return second.isNull(); }));
    frmedit* third = handle.show();
    // A new editor made after the user closed the last one has not loaded yet.
    EXPECT_TRUE(third->loadPending());
    third->close();
}

} // namespace
