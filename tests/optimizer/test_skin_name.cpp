// The skin-name rule and the list of installed skins.
#include "optimizer/InstalledSkins.h"
#include "optimizer/SkinName.h"
#include "tests/support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace quillon::optimizer;

TEST(SkinName, TheLastFolderBeforeTheFixedTenCharacters) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/opt/quillon/Skins/Veskor45/vskcd.txt", "Veskor45"},
        {"", ""},
        {"vskcd.txt", ""},                               // shorter than the ending
        {"/vskcd.txt", ""},                              // exactly the ending
        {"Orbit/vskcd.txt", "Orbit"},                    // no folder before it
        {"/Skins/My Skin (2)/vskcd.txt", "My Skin (2)"}, // blanks and brackets kept
        {"/Skins/Orbit/VSKCD.TXT", "Orbit"},             // any 10 characters are dropped
        {"/Skins/Orbit/skin.bmp.", "Orbit"},             // another ending of the same length
        {"/Skins/Orbit/a.txt", "O"},                     // a shorter ending cuts into the name
        {"/Skins/Pebble//vskcd.txt", ""},                // the character before is a separator
        {"/Skins/Ünïcødé/vskcd.txt", "Ünïcødé"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(skinNameFromScriptPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.name))
            << c.path;
}

TEST(InstalledSkins, FoldersInListOrderWithTheirCount) {
    QTemporaryDir program;
    for (const char* name : {"orbit", "Zed", "Veskor45", "a skin"})
        QDir(program.path()).mkpath(QStringLiteral("Skins/") + name);
    quillon::test::writeFile(program.path() + "/Skins/not a folder.txt", "x");
    InstalledSkins skins(program.path());
    EXPECT_EQ(skins.names(), QStringList({"a skin", "orbit", "Veskor45", "Zed"}));
    EXPECT_EQ(skins.countCaption(), "4 Installed Skins");
    EXPECT_EQ(skins.indexOf("Veskor45"), 2);
    EXPECT_EQ(skins.indexOf("veskor45"), -1) << "names are matched exactly";
    EXPECT_EQ(skins.scriptPath(1), program.path() + "/Skins/orbit/vskcd.txt");

    QDir(program.path() + "/Skins/Zed").removeRecursively();
    skins.scan();
    EXPECT_EQ(skins.countCaption(), "3 Installed Skins");

    EXPECT_EQ(InstalledSkins(program.path() + "/nowhere").countCaption(), "0 Installed Skins");
}
