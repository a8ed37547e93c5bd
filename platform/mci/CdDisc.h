#pragma once

#include "platform/mci/CdSectorSource.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quillon::platform {

// Sectors are 1/75 s of 44.1 kHz 16-bit stereo; LSN 0 is the start of the program area.
constexpr int CdSectorsPerSecond = 75;
constexpr int CdSectorBytes = 2352;

// The table of contents of one disc, as read once when the disc is found. Tracks are numbered
// from 1 whatever number the disc gives its first one: the player counts a disc's tracks from 1
// to the track count.
struct CdToc {
    int firstTrack = 0;
    std::vector<int32_t> starts; // LSN of each track, in track order
    std::vector<bool> audio;     // whether each track holds audio
    int32_t leadout = 0;         // LSN just past the last track
    QString discTitle;           // CD-Text, when the disc has it
    QString discPerformer;       // CD-Text, when the disc has it
    QStringList titles;          // CD-Text per track, empty texts where missing
    QStringList performers;      // CD-Text per track, empty texts where missing

    int trackCount() const { return int(starts.size()); }
    int lastTrack() const { return firstTrack + trackCount() - 1; }
    bool hasTrack(int track) const { return track >= firstTrack && track <= lastTrack(); }
    int32_t trackStart(int track) const { return starts[track - firstTrack]; }
    // A track runs to the next track's start, the last one to the lead-out.
    int32_t trackEnd(int track) const;
    // The track that holds a sector; the last track for the lead-out.
    int trackAt(int32_t lsn) const;
    int32_t discStart() const { return starts.empty() ? 0 : starts.front(); }
    bool isAudioTrack(int track) const { return audio[track - firstTrack]; }
    // Where audio played from `lsn` stops: the next data track, else the lead-out.
    int32_t audioEnd(int32_t lsn) const;
    // Where sound asked for at `lsn` starts: there in an audio track, else at the next audio
    // track; nothing when only data follows.
    std::optional<int32_t> audioFrom(int32_t lsn) const;
};

enum class CdDiscStatus { NoDrive, TrayOpen, NoDisc, Unreadable, Ready };

// The drive or image named by QUILLON_CD_DEVICE, else libcdio's default drive (empty when there
// is none).
QString configuredCdDevice();
// libcdio's default drive; empty when the machine has none.
QString defaultCdDrive();
bool isCdImage(const QString& device);

// Reads the table of contents of the disc in a drive or of an image.
CdDiscStatus readCdToc(const QString& device, CdToc& toc);

// Door of a real drive; false when the drive refuses.
bool ejectCdDrive(const QString& device);
bool closeCdDriveTray(const QString& device);

// Tells on a real drive whether there is a disc, without reading it.
CdDiscStatus probeCdDrive(const QString& device);

// Digital extraction of audio sectors: paranoia's error correction on a drive, plain reads on an
// image. Used by one thread at a time.
class CdSectorReader : public CdSectorSource {
public:
    explicit CdSectorReader(const QString& device);
    ~CdSectorReader() override;
    CdSectorReader(const CdSectorReader&) = delete;
    CdSectorReader& operator=(const CdSectorReader&) = delete;

    bool isOpen() const override;
    int64_t read(int32_t lsn, int count, char* out) override;
    void interrupt() override { m_interrupted = true; }

private:
    int64_t readImage(int32_t lsn, int count, char* out);
    int64_t readDrive(int32_t lsn, int count, char* out);

    struct Handles;
    std::unique_ptr<Handles> m_handles;
    bool m_image;
    QString m_imageData; // the file an image's sectors lie in
    int32_t m_next = -1; // the sector paranoia reads next
    std::atomic<bool> m_interrupted{false};
};

} // namespace quillon::platform
