// A skin archive dropped on the options window, shown on the private X display: the window
// takes the drop and lists the new skin, counted and selected, with its preview.
#include "optimizer/frmskin.h"
#include "platform/ProgramFolder.h"
#include "player/settings/MemorySettingsStore.h"
#include "tests/optimizer/OptimizerTestSupport.h"
#include "tests/optimizer/archive/SkinArchiveTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::optimizer;
using namespace quillon::optimizer::test;

namespace {

// Sends a drag over the window and, when the window takes it, the drop; true when taken.
bool drop(QWidget* window, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPointF where(window->width() / 2.0, window->height() / 2.0);
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &dropped);
    return dropped.isAccepted();
}

TEST(SkinArchiveDrop, ADroppedArchiveIsListedCountedAndSelected) {
    QTemporaryDir dir, work;
    const QString source = quillon::test::buildProgramFolder() + "/Skins/Orbit";
    for (const ArchiveEntry& file : skinEntries(source, ""))
        quillon::test::writeFile(dir.path() + "/Skins/Orbit/" + file.path, file.bytes);
    platform::ProgramFolder::override(dir.path());
    MemorySettingsStore store;
    Settings settings{store};
    settings.save("Run5.0", "2");
    settings.save("Skindirectory", dir.path() + "/Skins/Orbit/vskcd.txt");
    Registry registry{dir.path() + "/registry.reg"};
    const QString archive = work.path() + "/Dropped Skin.zip";
    writeArchive(archive, ArchiveForm::Zip, skinEntries(source, ""));

    frmskin window(settings, registry);
    ASSERT_TRUE(window.Form_Load([] { return false; }));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ShownMessages messages;

    // Anything but a skin archive is not taken.
    EXPECT_FALSE(drop(&window, {QUrl::fromLocalFile(source + "/skin.bmp")}));
    EXPECT_FALSE(drop(&window, {QUrl("https://example.org/Skin.zip")}));
    EXPECT_TRUE(drop(&window, {QUrl::fromLocalFile(archive)}));

    auto* list = window.findChild<QListWidget*>("Combo1");
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), "Dropped Skin");
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(window.findChild<QLabel*>("lblInstalledSkins")->text(), "2 Installed Skins");
    EXPECT_FALSE(window.findChild<QLabel*>("imgPreview")->pixmap().isNull());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join(" | ").toStdString();
    EXPECT_EQ(settings.text("Skindirectory", ""), dir.path() + "/Skins/Orbit/vskcd.txt");
    window.close();
    platform::ProgramFolder::override({});
}

} // namespace
