/*
 * A region is either built from a section's pixels by OpaqueRegionBuilder or rebuilt from region
 * data bytes by RegionData::create. Both paths start with Destroy, so the old region is first
 * taken off every listed window. Windows are kept in m_windows as guarded pointers, and their
 * 1-based position (0 when absent) drives Applied, setApplied and hWndForIndex. Save and the
 * loaders report failures by throwing through raise. Input above RegionData::MaxSize is instead
 * passed on as no bytes at all.
 */
#include "imaging/cDIBSectionRegion.h"

#include "imaging/cDIBSection.h"
#include "platform/ResourceLibrary.h"
#include "platform/Resources.h"
#include "platform/RuntimeError.h"
#include "platform/graphics/RegionData.h"
#include "platform/graphics/WindowRegion.h"

#include <QFile>
#include <QWidget>

#include <vector>

namespace quillon {
namespace {

namespace RegionData = platform::RegionData;
using platform::RuntimeError;

// The error's source is the program name followed by ".cDIBSectionRegion". Being noreturn, callers
// need no code after it.
[[noreturn]] void raise(int32_t number, const QString& description) {
    throw RuntimeError(number, description, platform::programName() + QStringLiteral(".cDIBSectionRegion"));
}

// The key colour as the three bytes of a pixel (blue, green, red).
struct Key {
    // Red is the lowest byte and blue is bits 16–23; for example, 0x00FF0000 gives blue 255. This
    // matches the blue-green-red order of the stored pixels.
    explicit Key(uint32_t colour)
        : blue(uint8_t(colour >> 16)), green(uint8_t(colour >> 8)), red(uint8_t(colour)) {}
    bool matches(const uint8_t* pixel) const {
        return pixel[0] == blue && pixel[1] == green && pixel[2] == red;
    }
    uint8_t blue, green, red;
};

// Builds the region of the opaque pixels row by row, as bands of rows whose opaque runs are the
// same, which is how regions keep their rectangles; so the work grows with the bitmap's size and
// never with the number of runs multiplied by itself.
class OpaqueRegionBuilder {
public:
    OpaqueRegionBuilder(const cDIBSection& dib, Key key) : m_dib(dib), m_key(key) {}

    // A band continues while each row's runs equal the band's runs. When they differ, the band is
    // closed with its rows and a new band starts at y. For example, rows 0–2 with runs {1, 4} give
    // one rectangle (1, 0, 3, 3). At y = 0 there is no band yet to close, and closeBand(height)
    // closes the last band.
    QRegion build() {
        const int height = m_dib.Height();
        for (int y = 0; y < height; ++y) {
            scanRow(y);
            if (y == 0 || m_runs != m_bandRuns) {
                closeBand(y);
                m_bandRuns.swap(m_runs);
                m_bandTop = y;
            }
        }
        closeBand(height);
        QRegion region;
        // When no pixel is opaque, the region stays the default empty one.
        if (!m_rects.empty())
            region.setRects(m_rects.data(), int(m_rects.size()));
        return region;
    }

private:
    // The opaque runs of image row y as pairs of left and right (exclusive) edges.
    void scanRow(int y) {
        m_runs.clear();
        const int width = m_dib.Width();
        // Rows are stored bottom first, so image row y is storage row height - 1 - y. This puts
        // the region's top at y = 0.
        const uint8_t* pixel = m_dib.DIBSectionBitsPtr() +
                               qsizetype(m_dib.Height() - 1 - y) * m_dib.BytesPerScanLine();
        int x = 0;
        while (x < width) {
            while (x < width && m_key.matches(pixel + 3 * x))
                ++x;
            if (x == width)
                break;
            // Runs are stored as pairs of left and right edges; for example, pixels T O O T T O
            // give {1, 3, 5, 6}.
            m_runs.push_back(x);
            while (x < width && !m_key.matches(pixel + 3 * x))
                ++x;
            m_runs.push_back(x);
        }
    }

    void closeBand(int bottom) {
        for (size_t i = 0; i + 1 < m_bandRuns.size(); i += 2)
            m_rects.emplace_back(m_bandRuns[i], m_bandTop, m_bandRuns[i + 1] - m_bandRuns[i],
                                 bottom - m_bandTop);
    }

    const cDIBSection& m_dib;
    const Key m_key;
    std::vector<int> m_runs;
    std::vector<int> m_bandRuns;
    int m_bandTop = 0;
    std::vector<QRect> m_rects;
};

} // namespace

cDIBSectionRegion::~cDIBSectionRegion() { Destroy(); }

bool cDIBSectionRegion::Applied(const QWidget* hWnd) const { return WindowIndex(hWnd) > 0; }

// True lists the window only if it is absent, and applies the region again even if it is already
// listed. With no region it passes null. False clears the window's region even when it is not
// listed.
void cDIBSectionRegion::setApplied(QWidget* hWnd, bool bState) {
    const qsizetype index = WindowIndex(hWnd);
    if (bState) {
        if (index == 0)
            m_windows.append(hWnd);
        platform::SetWindowRgn(hWnd, m_region ? &*m_region : nullptr);
        return;
    }
    platform::SetWindowRgn(hWnd, nullptr);
    if (index > 0)
        m_windows.removeAt(index - 1);
}

QWidget* cDIBSectionRegion::hWndForIndex(int32_t lIndex) const {
    if (lIndex < 1 || lIndex > m_windows.size())
        raise(RuntimeError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    // Positions are 1-based, so lIndex 1 is list entry 0.
    return m_windows.at(lIndex - 1);
}

void cDIBSectionRegion::Destroy() {
    UnApplyAll();
    m_region.reset();
}

void cDIBSectionRegion::Create(const cDIBSection& cDib, uint32_t lTransColor) {
    Destroy();
    // A section without pixels gives no region, and its windows stay rectangular.
    if (!cDib.DIBSectionBitsPtr())
        return;
    // Pixels of the key colour become holes, and every other pixel is inside the region.
    m_region = OpaqueRegionBuilder(cDib, Key(lTransColor)).build();
}

bool cDIBSectionRegion::Save(const QString& sPath) {
    if (!m_region)
        raise(26010, QStringLiteral("No region to save"));
    // The size is asked for first, with no buffer, and the data is then fetched into a buffer of
    // exactly that size. Save returns true only; every failure throws.
    const qsizetype size = RegionData::get(*m_region, 0, nullptr);
    if (size <= 0)
        raise(26011, QStringLiteral("Unable to determine size of region"));
    QByteArray buffer(size, Qt::Uninitialized);
    if (RegionData::get(*m_region, size, buffer.data()) != size)
        raise(26012, QStringLiteral("Unable to get region data"));
    QFile::remove(sPath);
    QFile file(sPath);
    if (!file.open(QIODevice::WriteOnly))
        raise(RuntimeError::PathFileAccessError, QStringLiteral("Path/File access error"));
    if (file.write(buffer) != size || !file.flush())
        raise(RuntimeError::DeviceIoError, QStringLiteral("Device I/O error"));
    return true;
}

bool cDIBSectionRegion::LoadFromFile(const QString& sFileName) {
    QFile file(sFileName);
    if (!file.exists())
        raise(RuntimeError::FileNotFound, QStringLiteral("File not found"));
    if (!file.open(QIODevice::ReadOnly))
        raise(RuntimeError::PathFileAccessError, QStringLiteral("Path/File access error"));
    const qint64 size = file.size();
    // There is no buffer of no bytes; the region stays as it was.
    if (size <= 0)
        raise(RuntimeError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    // More than any region's data is not read at all.
    if (size > RegionData::MaxSize)
        return CreateFromBytes({});
    const QByteArray bytes = file.read(size);
    if (bytes.size() != size)
        raise(RuntimeError::DeviceIoError, QStringLiteral("Device I/O error"));
    return CreateFromBytes(bytes);
}

bool cDIBSectionRegion::LoadFromResource(const QVariant& vID, const QString& sDLL) {
    // An empty sDLL reads RCDATA from the running program, and anything else is loaded as a
    // resource library.
    if (sDLL.isEmpty())
        return CreateFromBytes(platform::LoadResData(vID, platform::RT_RCDATA));
    return LoadFromLibrary(vID, sDLL);
}

bool cDIBSectionRegion::LoadFromLibrary(const QVariant& vID, const QString& sDLL) {
    // The library is released when this returns, and so before any error reaches the caller.
    const auto library = platform::ResourceLibrary::load(sDLL);
    if (!library)
        raise(26013, QStringLiteral("Can't open DLL for Resource Access"));
    const QString name = platform::resourceName(vID);
    if (!library->find(name, platform::RT_RCDATA))
        raise(26014, QStringLiteral("Resource with ID ") + vID.toString() + QStringLiteral(" could not be found"));
    // The size is checked before any bytes are fetched, as LoadFromFile does.
    if (library->size(name, platform::RT_RCDATA) > RegionData::MaxSize)
        return CreateFromBytes({});
    const auto bytes = library->bytes(name, platform::RT_RCDATA);
    if (!bytes)
        raise(26014, QStringLiteral("Cannot access data for resource with ID ") + vID.toString() +
                         QStringLiteral(" could not be found"));
    return CreateFromBytes(*bytes);
}

qsizetype cDIBSectionRegion::WindowIndex(const QWidget* hWnd) const {
    // indexOf gives -1 for an absent window, so absent becomes 0 and listed windows count from 1.
    return m_windows.indexOf(hWnd) + 1;
}

void cDIBSectionRegion::UnApplyAll() {
    // Windows deleted since they were listed read as null and are skipped. The list is emptied
    // either way.
    for (const QPointer<QWidget>& window : std::as_const(m_windows))
        if (window)
            platform::SetWindowRgn(window, nullptr);
    m_windows.clear();
}

bool cDIBSectionRegion::CreateFromBytes(QByteArrayView bytes) {
    // The old region is removed from its windows and they are unlisted before the new data is
    // tried, even if that data is then rejected.
    Destroy();
    m_region = RegionData::create(bytes);
    return m_region.has_value();
}

} // namespace quillon
