#pragma once

#include "platform/graphics/BitBlt.h"
#include "platform/graphics/DibSection.h"
#include "platform/graphics/MemoryDC.h"

#include <cstdint>
#include <memory>

class QImage;
class QPixmap;

namespace quillon {

// One 24-bit bitmap, always selected into a memory device context of its own, so that it can
// be the source or target of bit-block transfers and at the same time be read and written as
// bytes in place: rows of BytesPerScanLine bytes, bottom row first, blue-green-red pixels.
class cDIBSection {
public:
    cDIBSection() = default;
    ~cDIBSection();
    cDIBSection(const cDIBSection&) = delete;
    cDIBSection& operator=(const cDIBSection&) = delete;

    // Only the bitmap format is supported: with bAsDIB the user is told so and the clipboard is
    // left alone.
    bool CopyToClipboard(bool bAsDIB = false);
    bool CreateDIB(const platform::DeviceContext* lhDC, int32_t lWidth, int32_t lHeight,
                   std::unique_ptr<platform::DibSection>& hDib);
    // A 24-bit copy of the picture (a window's background picture).
    void CreateFromPicture(const QPixmap& picThis);
    void CreateFromPicture(const QImage& picThis);
    bool Create(int32_t lWidth, int32_t lHeight);

    int32_t BytesPerScanLine() const;
    int32_t Width() const { return m_header.biWidth; }
    int32_t Height() const { return m_header.biHeight; }

    // A width or height below 0 stands for the bitmap's own.
    void LoadPictureBlt(const platform::DeviceContext* lhDC, int32_t lSrcLeft = 0,
                        int32_t lSrcTop = 0, int32_t lSrcWidth = -1, int32_t lSrcHeight = -1,
                        platform::RasterOp eRop = platform::SRCCOPY);
    void PaintPicture(platform::DeviceContext* lhDC, int32_t lDestLeft = 0, int32_t lDestTop = 0,
                      int32_t lDestWidth = -1, int32_t lDestHeight = -1, int32_t lSrcLeft = 0,
                      int32_t lSrcTop = 0, platform::RasterOp eRop = platform::SRCCOPY);

    platform::MemoryDC* hdc() const { return m_hdc.get(); }
    platform::DibSection* hDib() const { return m_hDib.get(); }
    uint8_t* DIBSectionBitsPtr() const { return m_bits; }

    void RandomiseBits(bool bGray = false);
    void ClearUp();
    // A new bitmap of the given size (height first) with this one's picture, or none.
    std::unique_ptr<cDIBSection> Resample(int32_t lNewHeight, int32_t lNewWidth) const;

private:
    void Interpolate(cDIBSection& target) const;

    std::unique_ptr<platform::DibSection> m_hDib;
    platform::Bitmap* m_hBmpOld = nullptr;
    std::unique_ptr<platform::MemoryDC> m_hdc;
    uint8_t* m_bits = nullptr;
    platform::BitmapInfoHeader m_header;
};

} // namespace quillon
