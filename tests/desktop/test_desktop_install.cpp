// The real install into a private prefix, looked at with the desktop's own tools, and the
// uninstall that must take back exactly what it wrote.
#include "optimizer/DesktopProjection.h"
#include "optimizer/PlayerRegistration.h"
#include "optimizer/Registry.h"
#include "tests/optimizer/OptimizerTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::readFile;
using quillon::test::runTool;
using quillon::test::writeFile;

namespace {

// Relative to the install prefix, as are the program folder and the other paths passed to path().
const QString kMetainfo = "share/metainfo/example.veskor.Quillon.metainfo.xml";
const QString kProgramFolder = QStringLiteral(QUILLON_INSTALL_DIR);

// Every file and folder below the folder, as paths relative to it.
QSet<QString> contentsOf(const QString& folder) {
    QSet<QString> paths;
    // Hidden and System make dot-files and special entries count too. Folders are listed as well
    // as files, so an emptied folder left behind still shows as a difference.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    return paths;
}

// The value of a key of the entry's main group.
QString entryValue(const QByteArray& entry, const QString& key) {
    // The text is cut at the first action group, so keys of the actions are not matched; with no
    // action group, indexOf gives −1 and left() keeps the whole entry. The first matching line
    // wins, and a missing key gives an empty string.
    const QRegularExpression line("^" + QRegularExpression::escape(key) + "=(.*)$",
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(entry.left(entry.indexOf("\n[Desktop Action"))))
        .captured(1);
}

class DesktopInstallTest : public ::testing::Test {
protected:
    // The environment is process-wide and outlives a test. DESTDIR is cleared so that a value from
    // outside or from the staged test cannot redirect this fixture's installs.
    DesktopInstallTest() {
        // The desktop's tools look for entries in this prefix, as they do in ~/.local.
        qputenv("XDG_DATA_HOME", QFile::encodeName(share()));
        qunsetenv("DESTDIR");
    }
    QString path(const QString& relative) const { return prefix.path() + "/" + relative; }
    QString share() const { return path("share"); }

    void install() {
        int exitCode = -1;
        runTool("cmake", {"--install", QUILLON_BUILD_DIR, "--prefix", prefix.path()}, &exitCode);
        // An ASSERT only returns from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_EQ(exitCode, 0) << "cmake --install failed";
    }
    void uninstall() {
        int exitCode = -1;
        runTool(
            "cmake",
            {"-D", "PREFIX=" + prefix.path(), "-P", QUILLON_SOURCE_DIR "/desktop/uninstall.cmake"},
            &exitCode);
        ASSERT_EQ(exitCode, 0) << "the uninstall failed";
    }

    // A fresh temporary prefix for each test, deleted with the fixture.
    QTemporaryDir prefix;
};

TEST_F(DesktopInstallTest, EntriesAndMetainfoPassTheDesktopsValidators) {
    ASSERT_NO_FATAL_FAILURE(install());
    for (const QString name : {"quillon", "qlnopt"}) {
        SCOPED_TRACE(name.toStdString());
        const QString file = share() + "/applications/" + name + ".desktop";
        int exitCode = -1;
        // The validator can print hints and still exit 0, so its output must also be empty.
        const QString problems = runTool("desktop-file-validate", {file}, &exitCode);
        EXPECT_EQ(exitCode, 0) << problems.toStdString();
        EXPECT_EQ(problems, "");
        const QByteArray entry = readFile(file);
        EXPECT_FALSE(entry.contains('@')) << "every placeholder is filled";
        EXPECT_EQ(entryValue(entry, "Icon"), "quillon");
        const QString tryExec = entryValue(entry, "TryExec");
        // TryExec must name the program inside this prefix, which shows the prefix was substituted
        // at install time.
        EXPECT_EQ(tryExec, path(kProgramFolder + "/" + name));
        EXPECT_TRUE(QFileInfo(tryExec).isExecutable()) << tryExec.toStdString();
    }
    const QByteArray player = readFile(share() + "/applications/quillon.desktop");
    EXPECT_TRUE(entryValue(player, "MimeType").split(';').contains("x-content/audio-cdda"));
    // The optimizer action's Exec is the quoted absolute path on a line of its own.
    EXPECT_TRUE(player.contains("Exec=\"" + path(kProgramFolder + "/qlnopt").toUtf8() + "\"\n"))
        << "the Optimizer action starts the installed optimizer";

    // The metainfo alone, and with the entry and icons it names.
    for (const QStringList& validate : {QStringList{"validate", "--no-net", path(kMetainfo)},
                                        QStringList{"validate-tree", "--no-net", prefix.path()}}) {
        int exitCode = -1;
        const QString problems = runTool("appstreamcli", validate, &exitCode);
        EXPECT_EQ(exitCode, 0) << problems.toStdString();
    }
    // This ties the metainfo to the player's desktop id, so the validate-tree check covers that
    // entry.
    EXPECT_TRUE(readFile(path(kMetainfo))
                    .contains("<launchable type=\"desktop-id\">quillon.desktop</launchable>"));
}

TEST_F(DesktopInstallTest, TheIconIsInTheThemeAtEverySizeAndScalable) {
    ASSERT_NO_FATAL_FAILURE(install());
    // At each size the vertical centre line is probed: the centre lies in the hole, the corner
    // lies outside the disc, and a fifth of the way down lies on the ring. At size 16 these are
    // (8, 8), (0, 0) and (8, 3).
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage icon(share() + QString("/icons/hicolor/%1x%1/apps/quillon.png").arg(size));
        ASSERT_EQ(icon.size(), QSize(size, size));
        // A disc: its ring opaque, its hole and corners see-through (the smallest hole is only
        // a pixel across, softened by the antialiasing).
        EXPECT_LT(qAlpha(icon.pixel(size / 2, size / 2)), 32);
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 5)), 255);
    }
    QXmlStreamReader svg(readFile(share() + "/icons/hicolor/scalable/apps/quillon.svg"));
    ASSERT_TRUE(svg.readNextStartElement());
    EXPECT_EQ(svg.name(), u"svg");
    EXPECT_EQ(svg.attributes().value("viewBox"), u"0 0 256 256");
    int paths = 0;
    // Counts path elements anywhere in the document, nested ones included, until the reader
    // reaches the end or an error.
    while (!svg.atEnd())
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == u"path")
            ++paths;
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_GT(paths, 100) << "the shine is laid out as wedges";
}

TEST_F(DesktopInstallTest, TheDesktopOffersThePlayerForAudioCdsAndMediaFiles) {
    ASSERT_NO_FATAL_FAILURE(install());
    for (const char* type : {"x-content/audio-cdda", "audio/mpeg", "audio/x-wav", "video/mpeg"}) {
        SCOPED_TRACE(type);
        // gio finds the installed entry only because XDG_DATA_HOME points into the prefix.
        EXPECT_TRUE(runTool("gio", {"mime", type}).contains("quillon.desktop"));
    }
}

TEST_F(DesktopInstallTest, TheRegistrationWritesTheEntryTheInstallWrote) {
    ASSERT_NO_FATAL_FAILURE(install());
    const QString entryFile = share() + "/applications/quillon.desktop";
    const QByteArray installed = readFile(entryFile);
    // With the installed entry gone, the registration has to write it itself, and it must come out
    // byte for byte the same.
    QFile::remove(entryFile);
    const optimizer::test::ShownMessages messages;
    optimizer::Registry registry(path("registry.reg"));
    optimizer::PlayerRegistration registration(registry, path(kProgramFolder));
    ASSERT_TRUE(registration.makeDefaultCdPlayer());
    EXPECT_EQ(readFile(entryFile), installed);
    // A differing second entry for the player would make two handlers compete for the same types.
    EXPECT_EQ(QDir(share() + "/applications").entryList({"*.desktop"}),
              QStringList({"qlnopt.desktop", "quillon.desktop"}))
        << "one entry for the player, not two competing ones";
}

TEST_F(DesktopInstallTest, UninstallTakesBackExactlyWhatTheInstallWrote) {
    // Another program's files in the same prefix, and a skin the user adds after the install.
    writeFile(path("bin/other"), "#!/bin/sh\n");
    const QByteArray otherEntry = "[Desktop Entry]\nType=Application\nName=Other\n"
                                  "Exec=other %f\nMimeType=audio/mpeg;\n";
    writeFile(path("share/applications/other.desktop"), otherEntry);
    writeFile(path("share/icons/hicolor/48x48/apps/other.png"), "not really a picture");
    // Taken before the install, so whatever belongs to the other program must still be there
    // afterwards, untouched.
    const QSet<QString> before = contentsOf(prefix.path());

    ASSERT_NO_FATAL_FAILURE(install());
    ASSERT_TRUE(QFileInfo::exists(path(kProgramFolder + "/installed-files.txt")));
    // This file is not in the install record, so the uninstall must keep it and every folder above
    // it.
    const QString userSkin = kProgramFolder + "/Skins/Mine/vskcd.txt";
    writeFile(path(userSkin), "mine,");
    ASSERT_NO_FATAL_FAILURE(uninstall());

    QSet<QString> expected = before;
    // Adds each ancestor folder of the skin file. For an illustrative x/Skins/Mine/vskcd.txt this
    // adds x/Skins/Mine, x/Skins and x, and stops once no slash is left.
    for (QString folder = userSkin; folder.contains('/');)
        expected << (folder = folder.section('/', 0, -2));
    expected << userSkin;
    const QSet<QString> after = contentsOf(prefix.path());
    // Both differences are checked: files left behind and files wrongly removed.
    EXPECT_EQ(after - expected, QSet<QString>()) << "left behind by the uninstall";
    EXPECT_EQ(expected - after, QSet<QString>()) << "taken away though not installed";
    EXPECT_EQ(readFile(path("share/applications/other.desktop")), otherEntry);
    EXPECT_FALSE(runTool("gio", {"mime", "x-content/audio-cdda"}).contains("quillon.desktop"));
}

TEST_F(DesktopInstallTest, AStagedInstallNamesTheFinalPlacesAndUninstallsFromTheStage) {
    // As a package is built: installed below DESTDIR, run from the prefix.
    const QString finalPrefix = "/opt/quillon-staged";
    // The files land at stage + final prefix, while everything written into them must name the
    // final prefix.
    const QString staged = path("stage") + finalPrefix;
    qputenv("DESTDIR", QFile::encodeName(path("stage")));
    int exitCode = -1;
    runTool("cmake", {"--install", QUILLON_BUILD_DIR, "--prefix", finalPrefix}, &exitCode);
    // Cleared straight away so that later runTool calls in this test do not stage too.
    qunsetenv("DESTDIR");
    ASSERT_EQ(exitCode, 0);
    const QString player = finalPrefix + "/" + kProgramFolder + "/quillon";
    EXPECT_EQ(entryValue(readFile(staged + "/share/applications/quillon.desktop"), "TryExec"),
              player);
    EXPECT_TRUE(readFile(staged + "/bin/quillon").contains("\"" + player.toUtf8() + "\""));

    // Uninstalling from the stage folder resolves the record's relative entries below it, so the
    // whole staged tree goes.
    runTool("cmake",
            {"-D", "PREFIX=" + staged, "-P", QUILLON_SOURCE_DIR "/desktop/uninstall.cmake"},
            &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(contentsOf(staged), QSet<QString>());
}

TEST_F(DesktopInstallTest, UninstallWithoutAnInstallSaysSoAndTouchesNothing) {
    writeFile(path("bin/other"), "#!/bin/sh\n");
    int exitCode = -1;
    runTool("cmake",
            {"-D", "PREFIX=" + prefix.path(), "-P", QUILLON_SOURCE_DIR "/desktop/uninstall.cmake"},
            &exitCode);
    EXPECT_NE(exitCode, 0);
    // Without installed-files.txt the script must fail and leave the prefix exactly as it was.
    EXPECT_EQ(contentsOf(prefix.path()), QSet<QString>({"bin", "bin/other"}));
}

TEST_F(DesktopInstallTest, ARecordPointingOutOfThePrefixRemovesNothingThere) {
    const QTemporaryDir outside;
    const QString victim = outside.path() + "/keep.txt";
    writeFile(victim, "keep");
    writeFile(path("bin/tool"), "#!/bin/sh\n");
    // A hand-made record with one path inside the prefix, one relative path that climbs out of it
    // with "..", and one absolute path outside it. Only the first may be removed.
    writeFile(path(kProgramFolder + "/installed-files.txt"),
              ("bin/tool\n" + QDir(prefix.path()).relativeFilePath(victim) + "\n" + victim + "\n")
                  .toUtf8());
    ASSERT_NO_FATAL_FAILURE(uninstall());
    EXPECT_TRUE(QFileInfo::exists(victim));
    EXPECT_FALSE(QFileInfo::exists(path("bin/tool")));
}

} // namespace
