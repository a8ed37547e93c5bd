// The options window and the about window, offscreen: what loading shows and writes, the pages,
// the skin preview and the links.
#include "optimizer/OptimizerLayout.h"
#include "optimizer/WebPages.h"
#include "optimizer/frmVeskor.h"
#include "optimizer/frmskin.h"
#include "platform/ProgramFolder.h"
#include "player/settings/MemorySettingsStore.h"
#include "tests/optimizer/OptimizerTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::optimizer;
using quillon::optimizer::test::OpenedPages;
using quillon::optimizer::test::ShownMessages;

namespace {

// Each test works on a program folder with three skins in a temporary folder, and ProgramFolder
// points there. The destructor clears the override, so later tests see the real folder again.
class FrmskinTest : public ::testing::Test {
protected:
    FrmskinTest() {
        optimizer::test::makeProgramFolder(dir.path(), {"Orbit", "Pebble", "Veskor45"});
        platform::ProgramFolder::override(dir.path());
        settings.save("Run5.0", "2");
    }
    ~FrmskinTest() override { platform::ProgramFolder::override({}); }

    // Finds a child by object name. A missing control records a failure, and nullptr is returned.
    template <typename T> T* control(frmskin& window, const char* name) {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // QTest clicks at the widget's centre when no position is given.
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // Members are built in declaration order, so the temporary folder exists before the registry
    // file path is taken from it.
    QTemporaryDir dir;
    MemorySettingsStore store;
    Settings settings{store};
    Registry registry{dir.path() + "/registry.reg"};
};

} // namespace

TEST_F(FrmskinTest, LoadingSelectsTheCurrentSkinAndWritesNoSkin) {
    settings.save("Skindirectory", dir.path() + "/Skins/Pebble/vskcd.txt");
    settings.save("RepeatDisc", "True");
    settings.save("Docking", "True");
    // Only the saves made after this count are checked, so the fixture's own saves are not
    // mistaken for saves made by loading.
    const qsizetype before = store.saves().size();
    frmskin window(settings, registry);
    ShownMessages messages;
    // The callback reports that no other instance is running, and ShownMessages collects any
    // message box so none may appear.
    ASSERT_TRUE(window.Form_Load([] { return false; }));
    EXPECT_TRUE(messages.shown.isEmpty());
    for (const QString& save : store.saves().mid(before))
        EXPECT_FALSE(save.startsWith("Skindirectory") || save.startsWith("ChangeSkin"))
            << save.toStdString();
    auto* list = control<QListWidget>(window, "Combo1");
    EXPECT_EQ(list->currentItem()->text(), "Pebble");
    EXPECT_EQ(control<QLabel>(window, "lblInstalledSkins")->text(), "3 Installed Skins");
    EXPECT_TRUE(control<QCheckBox>(window, "Check6")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(window, "Check1")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(window, "Check2")->isChecked());
    EXPECT_EQ(window.windowTitle(), "Veskor QLN Optimizer");
    // Shaped by its picture: the corner is cut, the middle kept.
    EXPECT_FALSE(window.mask().isEmpty());
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(window.mask().contains(QPoint(250, 200)));

    // A selection now chooses the skin; the preview follows it.
    list->setCurrentRow(0);
    EXPECT_EQ(settings.text("Skindirectory", ""), dir.path() + "/Skins/Orbit/vskcd.txt");
    EXPECT_EQ(settings.text("ChangeSkin", ""), "True");
    const QPixmap preview = control<QLabel>(window, "imgPreview")->pixmap();
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(preview.toImage().pixelColor(0, 0).alpha(), 0) << "the key colour is cut";
    EXPECT_EQ(preview.toImage().pixelColor(5, 5), QColor(40, 50, 60));
}

TEST_F(FrmskinTest, ASecondInstanceEndsTheLoad) {
    frmskin window(settings, registry);
    // A callback that reports another instance makes Form_Load return false, and the window is
    // never shown.
    EXPECT_FALSE(window.Form_Load([] { return true; }));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(FrmskinTest, PageLabelsShowOnePageAtItsPlace) {
    frmskin window(settings, registry);
    window.Form_Load();
    window.show();
    auto* list = control<QListWidget>(window, "Combo1");
    auto* options = control<QFrame>(window, "frameOptions");
    auto* vis = control<QFrame>(window, "frameVis");
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(options->isVisible());
    {
        // Scoped so that it records only the page asked for by the download label.
        OpenedPages pages;
        click(control<QLabel>(window, "lblDownloadSkins"));
        EXPECT_EQ(pages.pages, QList<QUrl>{WebPages::Skins});
    }
    click(control<QLabel>(window, "lbloptions"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(options->pos(), QPoint(1550 / 15, 1325 / 15));
    click(control<QLabel>(window, "lblVis"));
    EXPECT_FALSE(options->isVisible());
    EXPECT_TRUE(vis->isVisible());
    EXPECT_EQ(vis->pos(), QPoint(1500 / 15, 1325 / 15));
    click(control<QLabel>(window, "lblSkins"));
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(vis->isVisible());
    // Every control can be told apart by assistive tools.
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->objectName().isEmpty() && !child->objectName().startsWith("qt_")) {
            EXPECT_FALSE(child->accessibleName().isEmpty()) << child->objectName().toStdString();
        }
    }
    click(control<QLabel>(window, "lblClose"));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(FrmskinTest, ASkinWithMissingFilesCannotBeShownAndTheListFollowsNewSkins) {
    // Without its skin.bmp, Orbit shows a message naming the missing file instead of a picture.
    // Adding a fourth skin and reloading the list with its name selects it and shows its preview.
    // The skin path chosen earlier stays as it was.
    QFile::remove(dir.path() + "/Skins/Orbit/skin.bmp");
    frmskin window(settings, registry);
    window.Form_Load();
    control<QListWidget>(window, "Combo1")->setCurrentRow(0);
    auto* preview = control<QLabel>(window, "imgPreview");
    EXPECT_TRUE(preview->pixmap().isNull());
    EXPECT_EQ(preview->text(), "Orbit cannot be shown: its skin.bmp is missing.");

    optimizer::test::makeProgramFolder(dir.path(), {"Installed Later"});
    const QString chosen = settings.text("Skindirectory", "");
    window.ReloadSkinList("Installed Later");
    EXPECT_EQ(control<QLabel>(window, "lblInstalledSkins")->text(), "4 Installed Skins");
    EXPECT_EQ(control<QListWidget>(window, "Combo1")->currentItem()->text(), "Installed Later");
    EXPECT_FALSE(preview->pixmap().isNull());
    EXPECT_EQ(settings.text("Skindirectory", ""), chosen) << "reloading the list chooses nothing";
}

TEST_F(FrmskinTest, DockingWarningOnReleaseOverTheBox) {
    frmskin window(settings, registry);
    window.Form_Load();
    window.show();
    click(control<QLabel>(window, "lbloptions"));
    ShownMessages messages;
    auto* docking = control<QCheckBox>(window, "Check1");
    click(docking);
    // The warning is awaited because it may appear only after the click has been handled.
    EXPECT_TRUE(quillon::test::waitUntil([&] { return !messages.shown.isEmpty(); }));
    EXPECT_EQ(messages.shown.value(0).title, "GEISS and Docking duke it out!");
    EXPECT_EQ(settings.text("Docking", ""), "True") << "the change is handled either way";
}

TEST_F(FrmskinTest, AboutWindowOverTheOptionsWindowWithItsLinks) {
    frmskin window(settings, registry);
    window.Form_Load();
    window.move(40, 30);
    window.show();
    click(control<QLabel>(window, "lblVeskor"));
    // The about window opens at the options window's position. Its six links open six pages in the
    // order checked below, and index 6 opens none. Closing it is awaited until aboutWindow returns
    // nullptr, and the options window stays visible.
    frmVeskor* about = window.aboutWindow();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->pos(), window.pos());
    OpenedPages pages;
    const QList<QUrl> expected{WebPages::Product, WebPages::Contact, WebPages::Home,
                               WebPages::Music,   WebPages::Catalog, WebPages::Gallery};
    for (int i = 0; i < frmVeskor::LinkCount; ++i)
        click(about->link(i));
    EXPECT_EQ(pages.pages, expected);
    EXPECT_EQ(about->link(0)->text(), "Check for a new version of QLN");
    EXPECT_EQ(about->link(4)->toolTip(), "Don't trust your pointer indirection to just anyone");
    about->lblLinks_Click(6);
    EXPECT_EQ(pages.pages.size(), 6) << "no page for another index";
    QTest::mouseClick(about->findChild<QLabel*>("lblClose"), Qt::LeftButton);
    EXPECT_TRUE(quillon::test::waitUntil([&] { return window.aboutWindow() == nullptr; }));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(FrmskinTest, OptionsPageButtonsRegisterThePlayer) {
    frmskin window(settings, registry);
    window.Form_Load();
    window.show();
    click(control<QLabel>(window, "lbloptions"));
    ShownMessages messages;
    // Command8 writes the player's path, under the program folder, as the play command for audio
    // CDs and reports this in one message. Command5 writes only the types that are checked and
    // shows no message of its own, so the count stays 1.
    click(control<QPushButton>(window, "Command8"));
    EXPECT_EQ(messages.texts(), QStringList("Quillon is now the default CD audio player."));
    EXPECT_EQ(registry.value(Registry::Root::ClassesRoot, "AudioCD\\shell\\play\\command"),
              dir.path() + "/quillon");

    // The file-types group registers the checked types only.
    control<QCheckBox>(window, "FileType2")->setChecked(true); // MP3
    click(control<QPushButton>(window, "Command5"));
    EXPECT_EQ(registry.value(Registry::Root::ClassesRoot, ".mp3"), "vskMediaFile");
    EXPECT_EQ(registry.value(Registry::Root::ClassesRoot, ".wav"), std::nullopt);
    EXPECT_EQ(messages.shown.size(), 1) << "the media-file registration says nothing";
}

TEST(PageOpener, TriesOnceMore) {
    int calls = 0;
    // The first call to the browser fails and the second succeeds, so open returns true after a
    // second try. With the count moved to 10, calls 11 and 12 both fail, which shows open gives up
    // after two tries. The browser is cleared at the end, so later tests do not call a lambda that
    // holds a reference to this finished test's counter.
    PageOpener::shared().setBrowser([&](const QUrl&) { return ++calls == 2; });
    EXPECT_TRUE(PageOpener::shared().open(WebPages::Home));
    calls = 10;
    EXPECT_FALSE(PageOpener::shared().open(WebPages::Home));
    EXPECT_EQ(calls, 12);
    PageOpener::shared().setBrowser({});
}
