/*
 * Tests frmCD::LoadSkin, which lays out the main window, its display label, its buttons and the
 * playlist window from a skin script. It also covers the fallbacks. When another skin is broken or
 * missing, the default is set and the program restarts. A broken default is repaired from the
 * pristine copy in the program folder. Repairs that keep failing end the program. The fixture
 * writes that pristine copy, routes every message box into a list, installs a fake MCI interpreter
 * with track lengths and builds the window. Each test then selects a script through the
 * "Skindirectory" setting and calls LoadSkin, sometimes several times on the same window.
 */
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "player/ImageButton.h"
#include "player/frmCD.h"
#include "player/frmPlayList.h"
#include "player/settings/MemorySettingsStore.h"
#include "skin/SkinFiles.h"
#include "tests/player/SkinFixture.h"
#include "tests/support/FakeMciInterpreter.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace quillon;
using namespace quillon::test::skinfixture;
using quillon::test::readFile;
using quillon::test::waitUntil;
using quillon::test::writeExecutable;
using quillon::test::writeFile;

namespace {

class LoadSkinTest : public ::testing::Test {
protected:
    // store is declared before settings, so it is constructed first and already exists when
    // settings is built from it.
    LoadSkinTest() : settings(store) {}
    void SetUp() override {
        program = dir.path() + "/program";
        // The pristine copy of the default skin lies directly in the program folder.
        writeSkin(program, plainFields());
        platform::ProgramFolder::override(program);
        // Every request is recorded and answered with Ok, so tests count and read the messages
        // without any dialog appearing.
        platform::MessageBox::setHandler([this](const platform::MessageBox::Request& r) {
            shown << r;
            return platform::MessageBox::Answer::Ok;
        });
        platform::MciInterpreter::replaceShared(mci);
        mci->setReply("status cd number of tracks wait", "4"); // track 4's length is refused
        mci->setReply("status cd length track 1", "04:30:00");
        mci->setReply("status cd length track 2", "00:07:12");
        // The frames part 74 is dropped in the playlist row, which shows "10:00".
        mci->setReply("status cd length track 3", "10:00:74");
        // The window reads the fixture's settings. The second member of the environment is a
        // callable that returns false.
        window = std::make_unique<frmCD>(frmCD::Environment{settings, [] { return false; }});
    }
    void TearDown() override {
        // The window goes first, before the shared interpreter, the program folder and the message
        // handler are reset.
        window.reset();
        platform::MciInterpreter::replaceShared(nullptr);
        platform::ProgramFolder::override({});
        platform::MessageBox::setHandler({});
    }
    QString defaultScript() const { return program + "/Skins/Veskor45/vskcd.txt"; }
    // A skin of its own under Skins, selected.
    QString selectSkin(const QString& name, const QByteArrayList& fields, bool keyCorners = false) {
        // A skin is written under Skins/<name>, and its vskcd.txt becomes the selected script.
        const QString folder = program + "/Skins/" + name;
        writeSkin(folder, fields, keyCorners);
        settings.save("Skindirectory", folder + "/vskcd.txt");
        return folder;
    }
    // Lays out the default skin under Skins/Veskor45 and selects it explicitly, as the user would.
    void layOutDefaultSkin() {
        writeSkin(program + "/Skins/Veskor45", plainFields());
        settings.save("Skindirectory", defaultScript());
    }

    QTemporaryDir dir;
    QString program;
    MemorySettingsStore store;
    Settings settings;
    // The fake is shared, so the window's engine and the tests see the same replies and recorded
    // commands.
    std::shared_ptr<test::FakeMciInterpreter> mci = std::make_shared<test::FakeMciInterpreter>();
    std::unique_ptr<frmCD> window;
    QList<platform::MessageBox::Request> shown;
};

TEST_F(LoadSkinTest, LaysOutTheWindowsAsTheScriptSays) {
    layOutDefaultSkin();
    window->LoadSkin();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(200, 100));
    EXPECT_EQ(window->button(SkinButton::Pause)->geometry(), QRect(85, 70, 20, 16));
    EXPECT_FALSE(window->button(SkinButton::Play)->pixmap().isNull());

    QLabel* display = window->Label1();
    EXPECT_TRUE(display->isVisibleTo(window.get()));
    EXPECT_EQ(display->geometry(), QRect(10, 10, 180, 40));
    EXPECT_EQ(display->font().family(), "MS Sans Serif");
    EXPECT_EQ(display->font().pointSize(), 9);
    EXPECT_TRUE(display->font().bold());
    EXPECT_EQ(display->frameShape(), QFrame::Box);
    EXPECT_EQ(display->palette().color(QPalette::Window), QColor(1, 2, 3));
    EXPECT_EQ(display->palette().color(QPalette::WindowText), QColor(200, 210, 220));
    EXPECT_TRUE(display->autoFillBackground());

    frmPlayList& playList = window->PlayList();
    EXPECT_EQ(playList.List1()->geometry(), QRect(20, 30, 150, 90));
    QLabel* close = playList.Label1();
    // The close label is centred under the list: the list's left 20 plus half its width 75, minus
    // half the label's width. Its top is the list's bottom, 30 + 90, plus 5.
    EXPECT_EQ(close->x(), 20 + 75 - close->width() / 2);
    EXPECT_EQ(close->y(), 30 + 90 + 5);
    EXPECT_EQ(playList.List1()->palette().color(QPalette::Base), QColor(1, 2, 3));
    EXPECT_EQ(playList.size(), QSize(190, 160));
    EXPECT_FALSE(playList.Picture().isNull());

    // Track 4 has a row but no time, because its length reply is missing from the fake.
    EXPECT_EQ(playList.rows().count(), 4);
    EXPECT_EQ(playList.rows().text(3), "Track 04    ");
    EXPECT_EQ(playList.rows().text(0), "Track 01    04:30");
    EXPECT_EQ(playList.rows().text(2), "Track 03    10:00");

    EXPECT_EQ(settings.text("SkinAuthor", ""), "Test Author");
    EXPECT_EQ(settings.text("ShowTime", ""), "True");
    EXPECT_EQ(settings.text("RoundWindowMode", ""), "False");
    EXPECT_EQ(window->skinFolder(), program + "/Skins/Veskor45");
}

// With no "Skindirectory" saved, LoadSkin uses the default script and saves its path.
TEST_F(LoadSkinTest, ANeverChosenSkinIsTheDefaultAndIsRememberedAsSuch) {
    writeSkin(program + "/Skins/Veskor45", plainFields());
    window->LoadSkin();
    EXPECT_EQ(settings.text("Skindirectory", ""), defaultScript());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(LoadSkinTest, AMissingScriptOfAnotherSkinSetsTheDefaultAndRestarts) {
    const QString marker = dir.path() + "/restarted";
    writeExecutable(program + "/quillon",
                    "#!/bin/sh\necho \"$QUILLON_WINDOW_STYLE\" > \"" + marker.toUtf8() + "\"\n");
    const QString missing = program + "/Skins/Gone/vskcd.txt";
    settings.save("Skindirectory", missing);
    QSignalSpy ended(window.get(), &frmCD::endRequested);
    window->LoadSkin();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text,
              "Error. Quillon can not open the Skin Script file: " + missing +
                  " The default skin has been set and the program will now restart.");
    EXPECT_EQ(shown[0].title, "Error.");
    EXPECT_EQ(settings.text("Skindirectory", ""), defaultScript());
    // "Repair" is left True for the restarted program.
    EXPECT_EQ(settings.text("Repair", ""), "True");
    // The window asks to end exactly once and hides itself.
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(window->ended());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(waitUntil([&] { return readFile(marker) == "2\n"; }));
}

TEST_F(LoadSkinTest, AMissingDefaultScriptIsRepairedSilentlyThenWithAMessage) {
    layOutDefaultSkin();
    // The first removal is restored from the pristine copy without a message. The second removal,
    // in the same window, is reported, but the window stays up.
    QFile::remove(defaultScript());
    window->LoadSkin();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(QFile::exists(defaultScript()));
    EXPECT_TRUE(window->isVisible());

    QFile::remove(defaultScript());
    window->LoadSkin();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, "Error loading skin.");
    EXPECT_TRUE(window->isVisible());
}

TEST_F(LoadSkinTest, WithoutAnyScriptTheProgramEndsAfterThreeRepairs) {
    // The pristine copy is removed too, so no repair can succeed. After two messages the repair
    // count stands at 4 and the program ends.
    QFile::remove(program + "/vskcd.txt");
    window->LoadSkin();
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(window->RepairCount(), 4);
    EXPECT_TRUE(window->ended());
}

TEST_F(LoadSkinTest, ABrokenBitmapOfAnotherSkinRestartsWithTheDefault) {
    // The program folder has no quillon executable in this test, so the restart fails. That
    // failure is the second message.
    const QString folder = selectSkin("Broken", plainFields());
    writeFile(folder + "/stop1.bmp", "not a bitmap");
    window->LoadSkin();
    ASSERT_EQ(shown.size(), 2) << "the image message, then the failed restart";
    EXPECT_EQ(shown[0].text, "There is a problem with one of the images in the selected skin. "
                             "The default skin has been set and the program will now restart.");
    EXPECT_EQ(settings.text("Skindirectory", ""), defaultScript());
    EXPECT_TRUE(window->ended());
}

TEST_F(LoadSkinTest, ABrokenBitmapOfTheDefaultSkinIsRepairedInsteadOfRestarting) {
    layOutDefaultSkin();
    // The broken default bitmap is replaced from the pristine skin.bmp in the program folder
    // without a message.
    writeFile(program + "/Skins/Veskor45/skin.bmp", "not a bitmap");
    window->LoadSkin();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(window->ended());
    EXPECT_TRUE(window->isVisible());

    // With the pristine copy broken too, the repairs run out instead of restarting for ever.
    writeFile(program + "/skin.bmp", "not a bitmap");
    writeFile(program + "/Skins/Veskor45/skin.bmp", "not a bitmap");
    window->LoadSkin();
    EXPECT_EQ(shown.size(), 2);
    EXPECT_TRUE(window->ended());
}

TEST_F(LoadSkinTest, AMissingPlaylistBitmapFallsBackToTheDefaultSkins) {
    // The default skin is laid out so that its playlist bitmap, 190 x 160, can stand in for the
    // missing one.
    layOutDefaultSkin();
    const QString folder = selectSkin("NoList", plainFields());
    QFile::remove(folder + "/playlist.bmp");
    window->LoadSkin();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(window->PlayList().Picture().size(), QSize(190, 160));
}

TEST_F(LoadSkinTest, TheDisplayCanBeSwitchedOff) {
    QByteArrayList fields = plainFields();
    // The index is zero-based. This field is the ShowTime flag written to the settings below.
    fields[32] = "False";
    selectSkin("Dark", fields);
    window->LoadSkin();
    EXPECT_EQ(settings.text("ShowTime", ""), "False");
    EXPECT_FALSE(window->Label1()->isVisibleTo(window.get()));
    // A switched-off display is also moved out of the window's rectangle, not only hidden.
    EXPECT_FALSE(window->rect().intersects(window->Label1()->geometry()));
}

TEST_F(LoadSkinTest, ShapedSkinsAreCutToTheirBitmaps) {
    QByteArrayList fields = plainFields();
    fields[55] = "True";
    // With key-colour corners, the mask leaves out the corner pixel (5, 5) but keeps (10, 5) and
    // the far corner.
    selectSkin("Shaped", fields, /*keyCorners=*/true);
    window->LoadSkin();
    const QRegion mask = window->mask();
    EXPECT_FALSE(mask.contains(QPoint(5, 5)));
    EXPECT_TRUE(mask.contains(QPoint(10, 5)));
    EXPECT_TRUE(mask.contains(QPoint(199, 99)));
    EXPECT_TRUE(window->MainRegion().Applied(window.get()));
    EXPECT_FALSE(window->PlayList().mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(window->PlayList().mask().contains(QPoint(100, 100)));

    // Without key-colour pixels the region is the whole bitmap.
    selectSkin("Solid", fields, /*keyCorners=*/false);
    window->LoadSkin();
    // The same shaped flag over a bitmap with no key-colour pixels gives a mask of the full 200 x
    // 100 bitmap.
    EXPECT_EQ(window->mask(), QRegion(0, 0, 200, 100));
}

TEST_F(LoadSkinTest, RoundWindowsAreEllipsesUnlessInSafeMode) {
    QByteArrayList fields = plainFields();
    fields[30] = "True";
    selectSkin("Round", fields);
    // In safe mode the round flag is ignored: RoundWindowMode is saved as False and no mask is
    // set.
    window->engine().setSafeMode(true);
    window->LoadSkin();
    EXPECT_EQ(settings.text("RoundWindowMode", ""), "False");
    EXPECT_TRUE(window->mask().isEmpty());

    window->engine().setSafeMode(false);
    window->LoadSkin();
    EXPECT_EQ(settings.text("RoundWindowMode", ""), "True");
    EXPECT_TRUE(window->engine().Mode());
    // Out of safe mode the mask is an ellipse: the centre (100, 50) is inside and the corner (1,
    // 1) is outside, for the playlist as well.
    EXPECT_TRUE(window->mask().contains(QPoint(100, 50)));
    EXPECT_FALSE(window->mask().contains(QPoint(1, 1)));
    EXPECT_FALSE(window->PlayList().mask().contains(QPoint(1, 1)));

    // Switching round mode off rebuilds the window.
    QSignalSpy refresh(window.get(), &frmCD::refreshRequested);
    selectSkin("Square", plainFields());
    window->LoadSkin();
    // The signal may already have been emitted inside LoadSkin, before wait starts listening. The
    // count covers that case.
    EXPECT_TRUE(refresh.wait(1000) || refresh.count() == 1);
    EXPECT_FALSE(window->engine().Mode());
}

TEST_F(LoadSkinTest, ThePlaylistKeepsItsVisibilityAndPlaceAcrossAReload) {
    layOutDefaultSkin();
    window->LoadSkin();
    EXPECT_FALSE(window->PlayList().isVisible());
    window->LoadSkin();
    EXPECT_FALSE(window->PlayList().isVisible());

    window->PlayList().show();
    window->PlayList().move(40, 60);
    window->LoadSkin();
    EXPECT_TRUE(window->PlayList().isVisible());
    EXPECT_EQ(window->PlayList().pos(), QPoint(40, 60));
    // 40 pixels at 15 twips per pixel is 600, the saved playlist x position.
    EXPECT_EQ(settings.text("PlayListXpos", ""), "600");
}

// What an attacker can put in a skin: sizes no screen shows, scripts that are no files, images
// of other formats under bitmap names. The player keeps running on what it had or falls back.
TEST_F(LoadSkinTest, SizesPastWhatAScreenShowsAreNotHonoured) {
    // The default skin is loaded first, so a layout exists for the oversized skins to leave
    // unchanged.
    layOutDefaultSkin();
    window->LoadSkin();
    for (const QByteArray& huge :
         {QByteArray("1000000000"), QByteArray("32767"), QByteArray("8193")}) {
        QByteArrayList fields = plainFields();
        // The field numbers are one-based here and turned into zero-based indexes.
        for (const int field : {1, 2, 36, 37, 50, 51, 54, 55})
            fields[field - 1] = huge;
        for (int button = 0; button < 7; ++button)
            fields[2 + 4 * button] = fields[3 + 4 * button] = huge;
        selectSkin("Huge", fields);
        window->LoadSkin();
        EXPECT_TRUE(shown.isEmpty()) << huge.data();
        // 8193, just above 8192, is refused just as 32767 and 1000000000 are.
        EXPECT_EQ(window->size(), QSize(200, 100)) << huge.data();
        EXPECT_EQ(window->button(SkinButton::Stop)->size(), QSize(20, 16)) << huge.data();
        EXPECT_EQ(window->Label1()->size(), QSize(180, 40)) << huge.data();
        // The playlist window is made anew with each skin; its list keeps its first size.
        EXPECT_EQ(window->PlayList().List1()->size(), QSize(145, 100)) << huge.data();
        // The new playlist window for each skin comes out at 245 x 245.
        EXPECT_EQ(window->PlayList().size(), QSize(245, 245)) << huge.data();
    }
    // The bound itself is still a size.
    QByteArrayList fields = plainFields();
    fields[0] = "8192";
    selectSkin("Wide", fields);
    window->LoadSkin();
    // 8192 itself is accepted and becomes the window width.
    EXPECT_EQ(window->width(), 8192);
}

TEST_F(LoadSkinTest, AScriptThatIsNoRegularFileCannotBeOpened) {
    layOutDefaultSkin();
    // An executable that does nothing lets the restart succeed, so each script produces one
    // message and not a second one for a failed restart.
    writeExecutable(program + "/quillon", "#!/bin/sh\n");
    const QString fifo = dir.path() + "/fifo/vskcd.txt";
    QDir().mkpath(dir.path() + "/fifo");
    // The FIFO is readable and writable only by its owner. The function returns 0 on success.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& script : {QStringLiteral("/dev/zero"), fifo}) {
        shown.clear();
        // A fresh window for each script keeps the state of the previous LoadSkin out of the next
        // one.
        window = std::make_unique<frmCD>(frmCD::Environment{settings, [] { return false; }});
        settings.save("Skindirectory", script);
        window->LoadSkin(); // a FIFO without a writer would block here for ever
        ASSERT_EQ(shown.size(), 1) << script.toStdString();
        EXPECT_TRUE(
            shown[0].text.startsWith("Error. Quillon can not open the Skin Script file: " + script))
            << shown[0].text.toStdString();
        EXPECT_EQ(settings.text("Skindirectory", ""), defaultScript());
    }
}

TEST_F(LoadSkinTest, AnImageOfAnotherFormatIsNoBitmap) {
    const QString folder = selectSkin("Png", plainFields());
    // Valid image data in PNG format, saved under a bitmap name, still counts as a broken image.
    QImage png(200, 100, QImage::Format_RGB32);
    png.fill(Qt::darkGray);
    ASSERT_TRUE(png.save(folder + "/skin.bmp", "PNG"));
    window->LoadSkin();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown[0].text.startsWith("There is a problem with one of the images"));
    EXPECT_EQ(settings.text("Skindirectory", ""), defaultScript());
}

TEST_F(LoadSkinTest, AFontSizeThatDoesNotConvertLeavesTheSizeAsItWas) {
    QByteArrayList fields = plainFields();
    fields[38] = "13"; // not Qt's default size, which a reset would give
    selectSkin("Sized", fields);
    window->LoadSkin();
    ASSERT_EQ(window->Label1()->font().pointSize(), 13);
    // Each size that cannot be converted keeps the earlier 13, while the family from the
    // neighbouring field is still applied.
    for (const QByteArray& size : {QByteArray("large"), QByteArray("")}) {
        fields[38] = size;
        fields[37] = "Serif";
        selectSkin("Vague", fields);
        window->LoadSkin();
        EXPECT_EQ(window->Label1()->font().pointSize(), 13) << size.data();
        EXPECT_EQ(window->Label1()->font().family(), "Serif");
    }
}

} // namespace
