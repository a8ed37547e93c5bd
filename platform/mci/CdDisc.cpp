#include "platform/mci/CdDisc.h"

#include <QFileInfo>

#include <cdio/cdio.h>
#include <cdio/cdtext.h>
#include <cdio/logging.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace quillon::platform {
namespace {

// libcdio is not thread-safe: its cue parser keeps state in strtok, and its logging aborts the
// process when two threads log at once. The reader, the drive watcher and the user-interface
// thread all call it, so every call goes through this one lock.
std::mutex& libcdioMutex() {
    static std::mutex mutex;
    return mutex;
}

// libcdio reports through a log that goes to stderr by default; the player shows failures as
// device replies instead.
void silentLog(cdio_log_level_t, const char*) {}

void ignoreProgress(long, paranoia_cb_mode_t) {}

// Takes the lock; the first taker also quiets the log. Only libcdio's own assertions, which end
// the process anyway, still reach its logging.
std::unique_lock<std::mutex> lockLibcdio() {
    std::unique_lock lock(libcdioMutex());
    static bool quiet = false;
    if (!quiet) {
        cdio_log_set_handler(silentLog);
        cdio_loglevel_default = CDIO_LOG_ASSERT;
        quiet = true;
    }
    return lock;
}

struct CdioCloser {
    void operator()(CdIo_t* cdio) const { cdio_destroy(cdio); }
};
using CdioHandle = std::unique_ptr<CdIo_t, CdioCloser>;

// Called with the lock held, as is the handle's release.
CdioHandle openCdio(const QString& device) {
    const QByteArray path = QFile::encodeName(device);
    if (isCdImage(device))
        return CdioHandle(cdio_open_cue(path.constData()));
    return CdioHandle(cdio_open(path.constData(), DRIVER_DEVICE));
}

QString cdText(cdtext_t* text, cdtext_field_t field, track_t track) {
    const char* value = text ? cdtext_get_const(text, field, track) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace

int32_t CdToc::trackEnd(int track) const {
    return track < lastTrack() ? trackStart(track + 1) : leadout;
}

int CdToc::trackAt(int32_t lsn) const {
    const auto after = std::upper_bound(starts.begin(), starts.end(), lsn);
    if (after == starts.begin())
        return firstTrack;
    return firstTrack + int(after - starts.begin()) - 1;
}

std::optional<int32_t> CdToc::audioFrom(int32_t lsn) const {
    const int track = trackAt(lsn);
    if (isAudioTrack(track))
        return lsn;
    for (int next = track + 1; next <= lastTrack(); ++next)
        if (isAudioTrack(next))
            return trackStart(next);
    return std::nullopt;
}

int32_t CdToc::audioEnd(int32_t lsn) const {
    for (int track = trackAt(lsn) + 1; track <= lastTrack(); ++track)
        if (!audio[track - firstTrack])
            return trackStart(track);
    return leadout;
}

QString configuredCdDevice() {
    const QString configured = qEnvironmentVariable("QUILLON_CD_DEVICE");
    return configured.isEmpty() ? defaultCdDrive() : configured;
}

QString defaultCdDrive() {
    const auto lock = lockLibcdio();
    char* found = cdio_get_default_device_linux();
    const QString device = found ? QString::fromLocal8Bit(found) : QString();
    free(found);
    return device;
}

bool isCdImage(const QString& device) {
    return device.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive);
}

CdDiscStatus readCdToc(const QString& device, CdToc& toc) {
    toc = {};
    if (device.isEmpty())
        return CdDiscStatus::NoDrive;
    if (!QFileInfo::exists(device))
        return isCdImage(device) ? CdDiscStatus::NoDisc : CdDiscStatus::NoDrive;
    if (!isCdImage(device)) {
        const CdDiscStatus probed = probeCdDrive(device);
        if (probed != CdDiscStatus::Ready)
            return probed;
    }
    const auto lock = lockLibcdio();
    CdioHandle cdio = openCdio(device);
    if (!cdio)
        return CdDiscStatus::Unreadable;
    const track_t first = cdio_get_first_track_num(cdio.get());
    const track_t count = cdio_get_num_tracks(cdio.get());
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0)
        return CdDiscStatus::Unreadable;
    cdtext_t* text = cdio_get_cdtext(cdio.get());
    toc.firstTrack = 1;
    toc.discTitle = cdText(text, CDTEXT_FIELD_TITLE, 0);
    toc.discPerformer = cdText(text, CDTEXT_FIELD_PERFORMER, 0);
    for (track_t t = first; t < first + count; ++t) {
        const lsn_t start = cdio_get_track_lsn(cdio.get(), t);
        if (start == CDIO_INVALID_LSN || (!toc.starts.empty() && start <= toc.starts.back()))
            return CdDiscStatus::Unreadable;
        toc.starts.push_back(start);
        toc.audio.push_back(cdio_get_track_format(cdio.get(), t) == TRACK_FORMAT_AUDIO);
        toc.titles.push_back(cdText(text, CDTEXT_FIELD_TITLE, t));
        toc.performers.push_back(cdText(text, CDTEXT_FIELD_PERFORMER, t));
    }
    toc.leadout = cdio_get_track_lsn(cdio.get(), CDIO_CDROM_LEADOUT_TRACK);
    if (toc.leadout == CDIO_INVALID_LSN || toc.leadout <= toc.starts.back()) {
        toc = {};
        return CdDiscStatus::Unreadable;
    }
    return CdDiscStatus::Ready;
}

bool ejectCdDrive(const QString& device) {
    // Images have no door, and libcdio's eject of an image frees the handle's insides: it is
    // never called for one.
    if (device.isEmpty() || isCdImage(device))
        return false;
    const auto lock = lockLibcdio();
    return cdio_eject_media_drive(QFile::encodeName(device).constData()) == DRIVER_OP_SUCCESS;
}

bool closeCdDriveTray(const QString& device) {
    if (device.isEmpty() || isCdImage(device))
        return false;
    const auto lock = lockLibcdio();
    driver_id_t driver = DRIVER_DEVICE;
    return cdio_close_tray(QFile::encodeName(device).constData(), &driver) == DRIVER_OP_SUCCESS;
}

CdDiscStatus probeCdDrive(const QString& device) {
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return CdDiscStatus::NoDrive;
    const int status = ::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT);
    ::close(fd);
    switch (status) {
    case CDS_DISC_OK:
        return CdDiscStatus::Ready;
    case CDS_TRAY_OPEN:
        return CdDiscStatus::TrayOpen;
    case CDS_NO_DISC:
    case CDS_DRIVE_NOT_READY:
        return CdDiscStatus::NoDisc;
    default: // CDS_NO_INFO or no drive status at all: try reading it
        return CdDiscStatus::Ready;
    }
}

struct CdSectorReader::Handles {
    CdioHandle cdio;
    cdrom_drive_t* drive = nullptr;
    cdrom_paranoia_t* paranoia = nullptr;
    ~Handles() {
        const auto lock = lockLibcdio();
        if (paranoia)
            cdio_paranoia_free(paranoia);
        if (drive)
            cdio_cddap_close_no_free_cdio(drive);
        cdio.reset();
    }
};

CdSectorReader::CdSectorReader(const QString& device)
    : m_handles(std::make_unique<Handles>()), m_image(isCdImage(device)) {
    auto lock = lockLibcdio();
    m_handles->cdio = openCdio(device);
    if (!m_handles->cdio)
        return;
    if (m_image) {
        const char* source = cdio_get_arg(m_handles->cdio.get(), "source");
        m_imageData = source ? QFile::decodeName(source) : QString();
        return;
    }
    char** messages = nullptr;
    m_handles->drive =
        cdio_cddap_identify_cdio(m_handles->cdio.get(), CDDA_MESSAGE_FORGETIT, messages);
    if (!m_handles->drive || cdio_cddap_open(m_handles->drive) != 0) {
        lock.unlock();
        m_handles.reset();
        return;
    }
    m_handles->paranoia = cdio_paranoia_init(m_handles->drive);
    // Full correction, but a sector that stays unreadable after the retries is skipped rather
    // than retried for ever: a scratched disc plays on.
    cdio_paranoia_modeset(m_handles->paranoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
}

CdSectorReader::~CdSectorReader() = default;

bool CdSectorReader::isOpen() const {
    return m_handles && m_handles->cdio;
}

int64_t CdSectorReader::read(int32_t lsn, int count, char* out) {
    const int64_t wanted = int64_t(count) * CdSectorBytes;
    const int64_t got = !isOpen() ? 0
                        : m_image ? readImage(lsn, count, out)
                                  : readDrive(lsn, count, out);
    m_interrupted = false;
    // What was not read is silence, never what the buffer held before.
    std::memset(out + got, 0, size_t(wanted - got));
    return got;
}

// libcdio reports success on a short read of an image (a file cut while it plays) and leaves the
// rest of the buffer as it was: the file's size says how much is real.
int64_t CdSectorReader::readImage(int32_t lsn, int count, char* out) {
    {
        const auto lock = lockLibcdio();
        if (cdio_read_audio_sectors(m_handles->cdio.get(), out, lsn, count) != DRIVER_OP_SUCCESS)
            return 0;
    }
    const int64_t wanted = int64_t(count) * CdSectorBytes;
    if (m_imageData.isEmpty()) // libcdio named no data file: its word is all there is
        return wanted;
    const int64_t there = QFileInfo(m_imageData).size() - int64_t(lsn) * CdSectorBytes;
    return std::clamp<int64_t>(there, 0, wanted);
}

// A sector at a time, so that the lock is free between sectors and a cancelled range stops
// after the sector in hand.
int64_t CdSectorReader::readDrive(int32_t lsn, int count, char* out) {
    if (lsn != m_next) {
        const auto lock = lockLibcdio();
        cdio_paranoia_seek(m_handles->paranoia, lsn, SEEK_SET);
    }
    for (int i = 0; i < count; ++i) {
        if (m_interrupted) {
            m_next = -1;
            return int64_t(i) * CdSectorBytes;
        }
        const int16_t* sector = nullptr;
        {
            const auto lock = lockLibcdio();
            sector = cdio_paranoia_read_limited(m_handles->paranoia, ignoreProgress, 10);
            if (sector)
                std::memcpy(out + i * CdSectorBytes, sector, CdSectorBytes);
        }
        if (!sector) {
            m_next = -1;
            return int64_t(i) * CdSectorBytes;
        }
    }
    m_next = lsn + count;
    return int64_t(count) * CdSectorBytes;
}

} // namespace quillon::platform
