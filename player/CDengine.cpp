/*
 * Turns each player action into a fixed command text for the shared interpreter. For queries it
 * imitates the platform call: a NUL-filled buffer of fixed size receives the reply and its NUL,
 * and numbers are cut from it by character position. Plain commands are sent with a buffer size of
 * 0, so they get no reply and their codes are dropped. The CD is kept in tmsf format; FastForward
 * and ReWind switch to milliseconds and always switch back.
 */
#include "player/CDengine.h"

#include "platform/mci/CdDisc.h"
#include "player/settings/ValueConversion.h"

#include <limits>

namespace quillon {
namespace {

// Reply buffer sizes, NUL included.
constexpr int StatusBuffer = 30;
// Five characters and the NUL leave room for "false".
constexpr int MediaPresentBuffer = 6;
constexpr int PositionMsBuffer = 40;

// The reply is the text up to the first NUL of the buffer.
QString replyText(const QString& buffer) {
    // A refused query leaves only NULs, so the reply is empty.
    const qsizetype nul = buffer.indexOf(QChar(0));
    return nul < 0 ? buffer : buffer.left(nul);
}

// Characters `from` (1-based) to `from + count - 1` of the reply.
QString field(const QString& reply, int from, int count) {
    // mid counts from 0, so field("12:34:56", 4, 2) is "34"; a range past the end gives fewer
    // characters or none.
    return reply.mid(from - 1, count);
}

// Converts a two-character field into `target`; a field that does not convert leaves it as it was.
void convertInto(int16_t& target, const QString& text) {
    if (const std::optional<int16_t> value = ValueConversion::toInt16(text))
        target = *value;
}

bool startsWithPlaying(const QString& reply) {
    return field(reply, 1, 7) == u"playing";
}

// A number as the platform's default number-to-text writes it: a sign position, blank for
// zero and positive numbers.
QString withSignPosition(int value) {
    // SetTrack(3) sends "seek cd to  3" with two blanks, and SetTrack(-1) sends "seek cd to -1".
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

} // namespace

CDengine::CDengine(std::shared_ptr<platform::MciInterpreter> mci) : m_mci(std::move(mci)) {}

QString CDengine::query(const QString& text, int length) {
    // With length 6 and the reply "true", the buffer becomes "true" and two NULs; after a refusal
    // it stays six NULs.
    QString buffer(length, QChar(0));
    const platform::MciResult result = m_mci->send(text, length);
    // The call writes the reply and its terminating NUL into the buffer; a refusal writes nothing.
    if (result.code == platform::MciError::None) {
        // Cutting to length - 1 again keeps the NUL inside the buffer whatever the interpreter
        // returns.
        const QString reply = result.reply.left(length - 1);
        buffer.replace(0, reply.size() + 1, reply + QChar(0));
    }
    return buffer;
}

void CDengine::command(const QString& text) {
    // A buffer size of 0 makes the interpreter drop any reply; the result is ignored.
    m_mci->send(text, 0);
}

void CDengine::PlayCD() {
    command(QStringLiteral("play cd"));
    m_paused = false;
}

void CDengine::StopCD() {
    command(QStringLiteral("stop cd wait"));
}

void CDengine::PauseCD() {
    command(QStringLiteral("pause cd"));
    m_paused = true;
}

void CDengine::EjectCD() {
    command(QStringLiteral("set cd door open"));
}
void CDengine::CloseCD() {
    command(QStringLiteral("set cd door closed"));
}
void CDengine::UnloadCD() {
    command(QStringLiteral("close all"));
}
void CDengine::SetCDPlayerReady() {
    command(QStringLiteral("open cdaudio alias cd wait shareable"));
}
void CDengine::SetFormat_tmsf() {
    command(QStringLiteral("set cd time format tmsf wait"));
}
void CDengine::SetFormat_milliseconds() {
    command(QStringLiteral("set cd time format milliseconds"));
}

void CDengine::SetTrack(int16_t Track) {
    command(QStringLiteral("seek cd to ") + withSignPosition(Track));
}

bool CDengine::CheckCD() {
    const QString reply =
        replyText(query(QStringLiteral("status cd media present"), MediaPresentBuffer));
    const std::optional<bool> present = ValueConversion::toBoolean(reply);
    if (!present)
        throw CDengineError("media present: the reply \"" + reply.toStdString() +
                            "\" is no Boolean");
    return *present;
}

int16_t CDengine::GetNumTracks() {
    const QString reply =
        replyText(query(QStringLiteral("status cd number of tracks wait"), StatusBuffer));
    int16_t tracks = 0;
    convertInto(tracks, field(reply, 1, 2));
    return tracks;
}

QString CDengine::GetCDLength(int16_t& Min, int16_t& Sec) {
    const QString buffer = query(QStringLiteral("status cd length wait"), StatusBuffer);
    const QString reply = replyText(buffer);
    convertInto(Min, field(reply, 1, 2));
    convertInto(Sec, field(reply, 4, 2));
    // Returns the raw buffer with its trailing NULs, not the cut reply.
    return buffer;
}

QString CDengine::GetTrackLength(uint8_t Track) {
    return query(QStringLiteral("status cd length track ") + QString::number(Track), StatusBuffer);
}

void CDengine::GetCDPosition(int16_t& Track, int16_t& Min, int16_t& Sec) {
    const QString reply = replyText(query(QStringLiteral("status cd position"), StatusBuffer));
    convertInto(Track, field(reply, 1, 2));
    convertInto(Min, field(reply, 4, 2));
    convertInto(Sec, field(reply, 7, 2));
}

void CDengine::Maintain() {
    GetCDPosition(m_track, m_minutes, m_seconds);
    // CheckIfPlaying returns -1 while playing, which counts as true here.
    if (CheckIfPlaying())
        m_mediaMode = false;
}

int16_t CDengine::CheckIfPlaying() {
    const QString reply = replyText(query(QStringLiteral("status cd mode"), StatusBuffer));
    return startsWithPlaying(reply) ? -1 : 0;
}

void CDengine::PlayTrack(int16_t Track) {
    StopCD();
    SetTrack(Track);
    PlayCD();
}

void CDengine::PlayCDFrom(int16_t Track, int64_t Milliseconds) {
    // Milliseconds become whole sectors, which split into minutes, seconds and leftover sectors,
    // each zero-padded to at least two digits. For example, track 3 at 65 500 ms gives "03:01:05:"
    // followed by half a second's sectors.
    const int64_t frames = Milliseconds * platform::CdSectorsPerSecond / 1000;
    const auto field = [](int64_t value) {
        return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
    };
    command(QStringLiteral("play cd from %1:%2:%3:%4")
                .arg(field(Track), field(frames / (60 * platform::CdSectorsPerSecond)),
                     field(frames / platform::CdSectorsPerSecond % 60),
                     field(frames % platform::CdSectorsPerSecond)));
    m_paused = false;
}

void CDengine::ReadyDevice() {
    // Closing everything first keeps an earlier "cd" or "MM" alias from making the open fail as a
    // duplicate.
    UnloadCD();
    SetCDPlayerReady();
    SetFormat_tmsf();
}

void CDengine::moveBy(int16_t Spd, int direction) {
    SetFormat_milliseconds();
    try {
        const QString reply =
            replyText(query(QStringLiteral("status cd position wait"), PositionMsBuffer));
        const std::optional<int32_t> position = ValueConversion::toInt32(reply);
        if (!position)
            throw CDengineError("position: the reply \"" + reply.toStdString() + "\" is no number");
        const bool playing = CheckIfPlaying();
        // The sum is formed in 64 bits so that the range check can see an overflow. For example,
        // position 12000 with Spd 5000 backwards gives 7000, sent as "seek cd to 7000" when the
        // disc is not playing.
        const int64_t target = int64_t(*position) + int64_t(direction) * Spd;
        if (target < std::numeric_limits<int32_t>::min() ||
            target > std::numeric_limits<int32_t>::max())
            throw CDengineError("position: overflow");
        command((playing ? QStringLiteral("play cd from ") : QStringLiteral("seek cd to ")) +
                QString::number(target));
    } catch (...) {
        SetFormat_tmsf();
        throw;
    }
    SetFormat_tmsf();
}

void CDengine::FastForward(int16_t Spd) {
    moveBy(Spd, +1);
}
void CDengine::ReWind(int16_t Spd) {
    moveBy(Spd, -1);
}

void CDengine::CreateDiscID() {
    // Only the query is sent; its result is discarded.
    GetNumTracks();
}

QString CDengine::DiscTitle(int16_t Track) {
    return cdText(QStringLiteral("title"), Track);
}

QString CDengine::DiscArtist(int16_t Track) {
    return cdText(QStringLiteral("artist"), Track);
}

QString CDengine::cdText(const QString& item, int16_t Track) {
    // CD-Text holds at most 160 bytes a field; a multi-byte text is no longer in characters.
    constexpr int kLength = 256;
    QString text = QStringLiteral("info cd ") + item;
    if (Track != 0)
        text += QStringLiteral(" track ") + QString::number(Track);
    // Unlike query, no NUL buffer is built: the reply comes back as text, empty on a refusal.
    return m_mci->send(text, kLength).reply;
}

void CDengine::FilePlay(const QString& File, const QString& Name) {
    // Closing first frees the alias "MM" so the new open is not refused as a duplicate; a close
    // with nothing open fails unnoticed.
    command(QStringLiteral("Close MM"));
    // The file path goes into the command text as it stands, blanks and all.
    command(QStringLiteral("Open ") + File + QStringLiteral(" Alias MM"));
    command(QStringLiteral("Play MM"));
    m_nowPlaying = Name;
}

void CDengine::FileResume() {
    // This sends play, not resume, so after a stop the file plays again, and after its end it
    // plays from the start.
    command(QStringLiteral("Play MM"));
}
void CDengine::FilePause() {
    command(QStringLiteral("Pause MM"));
}

void CDengine::FileSeek(int64_t Milliseconds) {
    command(QStringLiteral("seek MM to ") + QString::number(Milliseconds));
}

void CDengine::FileStop() {
    command(QStringLiteral("Stop MM"));
    command(QStringLiteral("Close MM"));
}

bool CDengine::CheckFilePlaying() {
    return startsWithPlaying(replyText(query(QStringLiteral("status MM mode"), StatusBuffer)));
}

void CDengine::FileNextTrack() {
    if (m_nextTrack)
        m_nextTrack();
}

} // namespace quillon
