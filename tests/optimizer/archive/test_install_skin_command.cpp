// `qlnopt --install-skin` as a real process in a private copy of the program folder: what it
// prints, its exit status, and Skins/ after each.
#include "tests/optimizer/archive/SkinArchiveTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::optimizer::test;
using quillon::test::runTool;

namespace {

class InstallSkinCommandTest : public ::testing::Test {
protected:
    QString skins() const { return program.path() + "/Skins"; }
    QString shipped(const QString& name) const { return skins() + u'/' + name; }
    QString qlnopt(const QStringList& arguments, int* exitCode) {
        return runTool(program.path() + "/qlnopt", arguments, exitCode);
    }

    quillon::test::ProgramFolderCopy program;
    QTemporaryDir work;
};

TEST_F(InstallSkinCommandTest, InstallsAndSaysWhatItDid) {
    const QString zip = work.path() + "/Fresh.zip";
    writeArchive(zip, ArchiveForm::Zip, skinEntries(shipped("Orbit"), ""));
    int exitCode = -1;
    const QString out = qlnopt({"--install-skin", zip}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(
        out.startsWith("Installed skin \"Fresh\" from Fresh.zip in " + skins() + "/Fresh\n"))
        << out.toStdString();
    EXPECT_EQ(folderContents(skins() + "/Fresh"), folderContents(shipped("Orbit")));
}

TEST_F(InstallSkinCommandTest, RefusalsEndNonZeroAndChangeNothing) {
    const QString hostile = work.path() + "/Hostile.tar.gz";
    QList<ArchiveEntry> entries = skinEntries(shipped("Orbit"), "Hostile/");
    entries << ArchiveEntry{"Hostile/passwd", {}, ArchiveEntry::Type::SymbolicLink, "/etc/passwd"};
    writeArchive(hostile, ArchiveForm::TarGz, entries);
    const QString taken = work.path() + "/Pebble.zip";
    writeArchive(taken, ArchiveForm::Zip, skinEntries(shipped("Orbit"), "Pebble/"));
    const auto before = folderContents(skins());
    const QList<std::pair<QStringList, int>> cases{
        {{"--install-skin", hostile}, 1},
        {{"--install-skin", taken}, 1},
        {{"--install-skin", work.path() + "/missing.zip"}, 1},
        {{"--install-skin"}, 2},
        {{"--install-skin", taken, "--replace", "--keep-both"}, 2},
    };
    for (const auto& [arguments, expected] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        int exitCode = -1;
        EXPECT_EQ(qlnopt(arguments, &exitCode), "");
        EXPECT_EQ(exitCode, expected);
        EXPECT_EQ(folderContents(skins()), before);
    }
}

TEST_F(InstallSkinCommandTest, ReplaceAndKeepBothAreChosenOnTheCommandLine) {
    const QString zip = work.path() + "/Pebble.zip";
    writeArchive(zip, ArchiveForm::Zip, skinEntries(shipped("Orbit"), "Pebble/"));
    const auto orbit = folderContents(shipped("Orbit"));
    const auto pebble = folderContents(shipped("Pebble"));
    int exitCode = -1;
    EXPECT_TRUE(qlnopt({"--install-skin", zip, "--keep-both"}, &exitCode)
                    .startsWith("Installed skin \"Pebble (2)\""));
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(folderContents(shipped("Pebble (2)")), orbit);
    EXPECT_EQ(folderContents(shipped("Pebble")), pebble);
    qlnopt({"--replace", "--install-skin", zip}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(folderContents(shipped("Pebble")), orbit);
}

} // namespace
