/*
 * Checks how MciCommand::parse splits a command string into verb, device, words, flags, element,
 * alias and type, which codes it refuses bad strings with, and how MciCommandInterpreter::send
 * answers whole commands. The interpreter tests point QUILLON_CD_DEVICE at a path that does not
 * exist, so a CD device opens but is never ready. They send their commands in order through one
 * interpreter, so each case sees the devices that earlier cases left open.
 */
#include "platform/mci/MciCommand.h"
#include "platform/mci/MciCommandInterpreter.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

using namespace quillon::platform;

namespace {

// One string to parse and the fields parse must produce from it; set, status, seek and play expect
// an empty element and alias because they name a device already open.
struct ParseCase {
    QString text;
    QString verb, device;
    QStringList words;
    bool wait, shareable;
    QString element, alias;
};

TEST(MciCommandTest, TakesCommandTextsApart) {
    // Keywords match in any case, and the verb and trailing words come out lower case, while the
    // device, element and alias keep their case. An element may hold blanks and even the word
    // "alias": the last "alias" ends it, so "/x/the alias of it.wav alias MM" keeps the whole
    // path. Quotes around an element are dropped, and without an alias the element is also the
    // device. Wait, shareable and notify never reach the words, and runs of blanks count as one.
    const QList<ParseCase> cases{
        {"open cdaudio alias cd wait shareable", "open", "cd", {}, true, true, "cdaudio", "cd"},
        {"OPEN CDAudio ALIAS cd Shareable WAIT", "open", "cd", {}, true, true, "CDAudio", "cd"},
        {"Open /music/a b/My Song.mp3 Alias MM",
         "open",
         "MM",
         {},
         false,
         false,
         "/music/a b/My Song.mp3",
         "MM"},
        {"open /x/the alias of it.wav alias MM",
         "open",
         "MM",
         {},
         false,
         false,
         "/x/the alias of it.wav",
         "MM"},
        {"open \"/q/with blanks.ogg\" alias song wait",
         "open",
         "song",
         {},
         true,
         false,
         "/q/with blanks.ogg",
         "song"},
        {"open /x/y.wav type waveaudio alias w", "open", "w", {}, false, false, "/x/y.wav", "w"},
        {"open cdaudio wait", "open", "cdaudio", {}, true, false, "cdaudio", "cdaudio"},
        {"set cd time format tmsf wait",
         "set",
         "cd",
         {"time", "format", "tmsf"},
         true,
         false,
         {},
         {}},
        {"status cd number of tracks wait",
         "status",
         "cd",
         {"number", "of", "tracks"},
         true,
         false,
         {},
         {}},
        {"seek cd to  3", "seek", "cd", {"to", "3"}, false, false, {}, {}},
        {"  Play   MM  ", "play", "MM", {}, false, false, {}, {}},
        {"status MM Mode", "status", "MM", {"mode"}, false, false, {}, {}},
        {"play cd from 3 to 4 notify",
         "play",
         "cd",
         {"from", "3", "to", "4"},
         false,
         false,
         {},
         {}},
    };
    for (const ParseCase& c : cases) {
        MciCommand command;
        uint32_t error = 0;
        ASSERT_TRUE(MciCommand::parse(c.text, command, error)) << c.text.toStdString();
        EXPECT_EQ(command.verb, c.verb) << c.text.toStdString();
        EXPECT_EQ(command.device, c.device) << c.text.toStdString();
        EXPECT_EQ(command.words, c.words) << c.text.toStdString();
        EXPECT_EQ(command.wait, c.wait) << c.text.toStdString();
        EXPECT_EQ(command.shareable, c.shareable) << c.text.toStdString();
        EXPECT_EQ(command.element, c.element) << c.text.toStdString();
        EXPECT_EQ(command.alias, c.alias) << c.text.toStdString();
    }
}

// "type <letters>" at the end of the element is the device type; anything else is the file's name.
TEST(MciCommandTest, TakesTheTypeOffTheEndOfAnElement) {
    // Each case gives the text, the element and the lower-cased type. "type" is taken only as a
    // word of its own, followed by letters alone at the very end of the element, with blanks or
    // tabs between. "type2", "a.type", "mytype", a leading "type" and a "type" with nothing after
    // it all stay in the element, and the blanks before a type that is taken are trimmed off.
    const QList<std::array<QString, 3>> cases{
        {"open /x/y.wav type waveaudio alias w", "/x/y.wav", "waveaudio"},
        {"open /x/my  TYPE\tWaveAudio  alias w", "/x/my", "waveaudio"},
        {"open /x/the type2 alias w", "/x/the type2", ""},
        {"open /x/a.type wav alias w", "/x/a.type wav", ""},
        {"open /x/mytype wav alias w", "/x/mytype wav", ""},
        {"open type wav alias w", "type wav", ""},
        {"open /x/a type  alias w", "/x/a type", ""},
    };
    for (const auto& [text, element, type] : cases) {
        MciCommand command;
        uint32_t error = 0;
        ASSERT_TRUE(MciCommand::parse(text, command, error)) << text.toStdString();
        EXPECT_EQ(command.element, element) << text.toStdString();
        EXPECT_EQ(command.type, type) << text.toStdString();
    }
}

TEST(MciCommandTest, RefusesTextsThatAreNoCommand) {
    // An empty or blank string, a verb with no device, and "alias" with no name each give their
    // own code; a word after the alias that is no keyword is refused too.
    const QList<std::pair<QString, uint32_t>> cases{
        {"", MciError::MissingCommandString},
        {"   ", MciError::MissingCommandString},
        {"play", MciError::MissingParameter},
        {"open", MciError::MissingParameter},
        {"open x alias", MciError::MissingParameter},
        {"open x alias y colour red", MciError::UnrecognizedKeyword},
    };
    for (const auto& [text, code] : cases) {
        MciCommand command;
        uint32_t error = 0;
        EXPECT_FALSE(MciCommand::parse(text, command, error)) << text.toStdString();
        EXPECT_EQ(error, code) << text.toStdString();
    }
}

TEST(MciInterpreterTest, UnknownCommandsAliasesAndDevicesGiveCodesAndNoReply) {
    qputenv("QUILLON_CD_DEVICE", "/nonexistent/sr9");
    MciCommandInterpreter mci;
    // Order matters here. The duplicate check needs the open above it and matches aliases in any
    // case, so "CD" clashes with "cd". The never-ready drive gives DeviceNotReady even for an
    // unknown status item, and after "close all" the alias is gone. No case writes a reply,
    // whether it fails or succeeds.
    const QList<std::pair<QString, uint32_t>> cases{
        {"dance cd", MciError::UnrecognizedCommand},
        {"status nothing mode", MciError::InvalidDeviceId},
        {"close nothing", MciError::InvalidDeviceId},
        {"play all", MciError::CannotUseAll},
        {"open /no/such/file.mp3 alias MM", MciError::FileNotFound},
        {"open x.wav type laserdisc alias v", MciError::InvalidDeviceName},
        {"open cdaudio alias cd", MciError::None},
        {"open cdaudio alias CD", MciError::DuplicateAlias},
        {"status cd colour", MciError::DeviceNotReady},
        {"set cd time format fortnights", MciError::BadTimeFormat},
        {"set cd door open", MciError::UnsupportedFunction},
        {"close all", MciError::None},
        {"status cd mode", MciError::InvalidDeviceId},
    };
    for (const auto& [text, code] : cases) {
        const MciResult result = mci.send(text, 30);
        EXPECT_EQ(result.code, code) << text.toStdString();
        EXPECT_EQ(result.reply, "") << text.toStdString();
    }
}

TEST(MciInterpreterTest, RepliesFitTheBuffer) {
    qputenv("QUILLON_CD_DEVICE", "/nonexistent/sr9");
    MciCommandInterpreter mci;
    // The buffer size counts a terminator: 4 leaves room for "not", 0 for nothing, and 6 fits
    // "false" exactly. An open with no buffer at all still succeeds.
    ASSERT_EQ(mci.send("open cdaudio alias cd", 0).code, 0u);
    EXPECT_EQ(mci.send("status cd mode", 30).reply, "not ready");
    EXPECT_EQ(mci.send("status cd mode", 4).reply, "not");
    EXPECT_EQ(mci.send("status cd mode", 0).reply, "");
    EXPECT_EQ(mci.send("STATUS Cd MODE", 30).reply, "not ready") << "keywords in any case";
    EXPECT_EQ(mci.send("status cd media present", 6).reply, "false");
}

} // namespace
