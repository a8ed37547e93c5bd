#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace quillon::platform {

// Return codes of the command interpreter: 0 for success, else one of these (the numbers of the
// platform the player was written for, so that scripts and logs read the same).
namespace MciError {
constexpr uint32_t None = 0;
constexpr uint32_t InvalidDeviceId = 257;      // no device open under that alias
constexpr uint32_t UnrecognizedKeyword = 259;  // a word the command does not take
constexpr uint32_t UnrecognizedCommand = 261;  // the first word is no command
constexpr uint32_t Hardware = 262;             // the drive failed (unreadable disc, no sound)
constexpr uint32_t InvalidDeviceName = 263;    // open of an unknown device type
constexpr uint32_t DeviceOpen = 265;           // the alias is already in use
constexpr uint32_t MissingCommandString = 267; // an empty command text
constexpr uint32_t BadInteger = 270;           // a number that does not parse
constexpr uint32_t MissingParameter = 273;     // the command lacks a word it needs
constexpr uint32_t UnsupportedFunction = 274;  // the device cannot do it (door of an image)
constexpr uint32_t FileNotFound = 275;         // the media file does not exist
constexpr uint32_t DeviceNotReady = 276;       // no drive, no disc, or the disc is unreadable
constexpr uint32_t CannotUseAll = 279;         // "all" where it is not allowed
constexpr uint32_t OutOfRange = 282;           // a track or position outside the disc
constexpr uint32_t DuplicateAlias = 289;       // open under an alias that is taken
constexpr uint32_t BadConstant = 290;          // a value word the command does not know
constexpr uint32_t BadTimeFormat = 293;        // a time format the device does not know
constexpr uint32_t InvalidFile = 296;          // the file cannot be played
} // namespace MciError

struct MciResult {
    uint32_t code = MciError::None;
    // The reply, at most replyLength - 1 characters (the caller's buffer keeps its last place for
    // the terminating NUL). Empty when the command fails: a failed command writes no reply.
    QString reply;
};

// The multimedia command-string interface: one command text in, a return code and a short text
// reply out. Keywords are taken in any letter case; the devices are the audio CD ("cdaudio", by
// convention opened under the alias "cd") and media files (any other element, e.g. opened under
// "MM"). Commands run on the caller's thread and never block on the drive for status queries.
//
// Every command text the player sends, among others:
//   open cdaudio alias cd wait shareable     close all            close MM
//   set cd time format tmsf wait             set cd time format milliseconds
//   status cd media present                  status cd number of tracks wait
//   status cd length wait                    status cd length track 3
//   status cd position                       status cd position wait
//   status cd mode                           status MM mode
//   play cd      play cd from 12000          seek cd to  3        seek cd to 12000
//   pause cd     stop cd wait                set cd door open     set cd door closed
//   Open /path/with blanks.mp3 Alias MM      Play MM   Pause MM   Stop MM   Close MM
// Beside them, a query of our own reads the disc's CD-Text, empty where the disc has none:
//   info cd title    info cd artist    info cd title track 3    info cd artist track 3
class MciInterpreter {
public:
    virtual ~MciInterpreter() = default;

    // Sends one command text. `replyLength` is the size of the caller's reply buffer, NUL
    // included, as the platform call takes it.
    virtual MciResult send(const QString& command, int replyLength) = 0;

    // The process's interpreter: the real one over the CD drive and GStreamer, made on first
    // use, unless a test replaced it. Lives until the process ends or it is replaced.
    static std::shared_ptr<MciInterpreter> shared();
    // Replaces the process's interpreter (nullptr: back to the real one, made anew on next use).
    static void replaceShared(std::shared_ptr<MciInterpreter> interpreter);
};

} // namespace quillon::platform
