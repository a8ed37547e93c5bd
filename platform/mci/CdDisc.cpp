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

// libcdio reports through a log that goes to stderr by default; the player shows failures as
// device replies instead.
void silentLog(cdio_log_level_t, const char*) {}

void ignoreProgress(long, paranoia_cb_mode_t) {}

void quietLibcdio() {
    static std::once_flag once;
    std::call_once(once, [] { cdio_log_set_handler(silentLog); });
}

struct CdioCloser {
    void operator()(CdIo_t* cdio) const { cdio_destroy(cdio); }
};
using CdioHandle = std::unique_ptr<CdIo_t, CdioCloser>;

CdioHandle openCdio(const QString& device) {
    quietLibcdio();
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

int32_t CdToc::audioEnd(int32_t lsn) const {
    for (int track = trackAt(lsn) + 1; track <= lastTrack(); ++track)
        if (!audio[track - firstTrack])
            return trackStart(track);
    return leadout;
}

QString configuredCdDevice() {
    const QString configured = qEnvironmentVariable("QUILLON_CD_DEVICE");
    if (!configured.isEmpty())
        return configured;
    quietLibcdio();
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
    CdioHandle cdio = openCdio(device);
    if (!cdio)
        return CdDiscStatus::Unreadable;
    const track_t first = cdio_get_first_track_num(cdio.get());
    const track_t count = cdio_get_num_tracks(cdio.get());
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0)
        return CdDiscStatus::Unreadable;
    cdtext_t* text = cdio_get_cdtext(cdio.get());
    toc.firstTrack = first;
    toc.discTitle = cdText(text, CDTEXT_FIELD_TITLE, 0);
    for (track_t t = first; t < first + count; ++t) {
        const lsn_t start = cdio_get_track_lsn(cdio.get(), t);
        if (start == CDIO_INVALID_LSN || (!toc.starts.empty() && start <= toc.starts.back()))
            return CdDiscStatus::Unreadable;
        toc.starts.push_back(start);
        toc.audio.push_back(cdio_get_track_format(cdio.get(), t) == TRACK_FORMAT_AUDIO);
        toc.titles.push_back(cdText(text, CDTEXT_FIELD_TITLE, t));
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
    quietLibcdio();
    return cdio_eject_media_drive(QFile::encodeName(device).constData()) == DRIVER_OP_SUCCESS;
}

bool closeCdDriveTray(const QString& device) {
    if (device.isEmpty() || isCdImage(device))
        return false;
    quietLibcdio();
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
        if (paranoia)
            cdio_paranoia_free(paranoia);
        if (drive)
            cdio_cddap_close_no_free_cdio(drive);
    }
};

CdSectorReader::CdSectorReader(const QString& device)
    : m_handles(std::make_unique<Handles>()), m_image(isCdImage(device)) {
    m_handles->cdio = openCdio(device);
    if (!m_handles->cdio || m_image)
        return;
    char** messages = nullptr;
    m_handles->drive = cdio_cddap_identify_cdio(m_handles->cdio.get(), CDDA_MESSAGE_FORGETIT, messages);
    if (!m_handles->drive || cdio_cddap_open(m_handles->drive) != 0) {
        m_handles.reset();
        return;
    }
    m_handles->paranoia = cdio_paranoia_init(m_handles->drive);
    // Full correction, but a sector that stays unreadable after the retries is skipped rather
    // than retried for ever: a scratched disc plays on.
    cdio_paranoia_modeset(m_handles->paranoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
}

CdSectorReader::~CdSectorReader() = default;

bool CdSectorReader::isOpen() const { return m_handles && m_handles->cdio; }

bool CdSectorReader::read(int32_t lsn, int count, char* out) {
    if (!isOpen())
        return false;
    if (m_image)
        return cdio_read_audio_sectors(m_handles->cdio.get(), out, lsn, count) == DRIVER_OP_SUCCESS;
    if (lsn != m_next)
        cdio_paranoia_seek(m_handles->paranoia, lsn, SEEK_SET);
    for (int i = 0; i < count; ++i) {
        const int16_t* sector = cdio_paranoia_read_limited(m_handles->paranoia, ignoreProgress, 10);
        if (!sector) {
            m_next = -1;
            return false;
        }
        std::memcpy(out + i * CdSectorBytes, sector, CdSectorBytes);
    }
    m_next = lsn + count;
    return true;
}

} // namespace quillon::platform
