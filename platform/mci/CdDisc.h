#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace quillon::platform {

// Sectors are 1/75 s of 44.1 kHz 16-bit stereo; LSN 0 is the start of the program area.
constexpr int CdSectorsPerSecond = 75;
constexpr int CdSectorBytes = 2352;

// The table of contents of one disc, as read once when the disc is found.
struct CdToc {
    int firstTrack = 0;
    std::vector<int32_t> starts;   // LSN of each track, in track order
    std::vector<bool> audio;       // whether each track holds audio
    int32_t leadout = 0;           // LSN just past the last track
    QString discTitle;             // CD-Text, when the disc has it
    QStringList titles;            // CD-Text per track, empty texts where missing

    int trackCount() const { return int(starts.size()); }
    int lastTrack() const { return firstTrack + trackCount() - 1; }
    bool hasTrack(int track) const { return track >= firstTrack && track <= lastTrack(); }
    int32_t trackStart(int track) const { return starts[track - firstTrack]; }
    // A track runs to the next track's start, the last one to the lead-out.
    int32_t trackEnd(int track) const;
    // The track that holds a sector; the last track for the lead-out.
    int trackAt(int32_t lsn) const;
    int32_t discStart() const { return starts.empty() ? 0 : starts.front(); }
    // Where audio played from `lsn` stops: the next data track, else the lead-out.
    int32_t audioEnd(int32_t lsn) const;
};

enum class CdDiscStatus { NoDrive, TrayOpen, NoDisc, Unreadable, Ready };

// The drive or image named by QUILLON_CD_DEVICE, else libcdio's default drive (empty when there
// is none).
QString configuredCdDevice();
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
class CdSectorReader {
public:
    explicit CdSectorReader(const QString& device);
    ~CdSectorReader();
    CdSectorReader(const CdSectorReader&) = delete;
    CdSectorReader& operator=(const CdSectorReader&) = delete;

    bool isOpen() const;
    // Reads `count` sectors from `lsn` into `out` (count * CdSectorBytes bytes of 16-bit
    // little-endian stereo); false when the disc cannot be read there.
    bool read(int32_t lsn, int count, char* out);

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
    bool m_image;
    int32_t m_next = -1; // the sector paranoia reads next
};

} // namespace quillon::platform
