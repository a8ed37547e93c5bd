/*
 * Turns text-drawn rows into pictures and sections, writes regions as exclusive-edge rectangles
 * and prints them back in the same form, and reads one pixel's raw bytes out of a section. The key
 * colour and the three colours one step off it let tests check exact colour matching, and rows are
 * addressed as the image shows them, top first.
 */
#include "tests/imaging/ImagingTestSupport.h"

#include <sstream>

namespace quillon::test {

QImage pictureFromRows(const QStringList& rows) {
    // Width comes from the first row and height from the row count, so an empty list gives a 0 × 0
    // image and the loops never run.
    QImage image(rows.isEmpty() ? 0 : int(rows.first().size()), int(rows.size()),
                 QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Dark grey is the fallback, so '#' and any character not listed below give it.
            QRgb colour = qRgb(40, 40, 40);
            switch (rows[y][x].toLatin1()) {
            case '.':
                colour = qRgb(255, 0, 128);
                break;
            case 'w':
                colour = qRgb(255, 255, 255);
                break;
            case 'r':
                colour = qRgb(254, 0, 128);
                break;
            case 'g':
                colour = qRgb(255, 1, 128);
                break;
            case 'b':
                colour = qRgb(255, 0, 127);
                break;
            default:
                break;
            }
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

std::unique_ptr<cDIBSection> sectionFromRows(const QStringList& rows) {
    auto dib = std::make_unique<cDIBSection>();
    dib->CreateFromPicture(pictureFromRows(rows));
    return dib;
}

QRegion regionOf(std::initializer_list<std::array<int, 4>> rects) {
    QRegion region;
    for (const auto& [left, top, right, bottom] : rects)
        region += QRect(left, top, right - left, bottom - top);
    return region;
}

std::string describe(const QRegion& region) {
    std::ostringstream out;
    out << '{';
    for (const QRect& r : region)
        out << " (" << r.left() << ',' << r.top() << ',' << r.left() + r.width() << ','
            << r.top() + r.height() << ')';
    out << " }";
    return out.str();
}

std::array<int, 3> pixelBytes(const cDIBSection& dib, int x, int y) {
    const uint8_t* pixel =
        dib.DIBSectionBitsPtr() + qsizetype(dib.Height() - 1 - y) * dib.BytesPerScanLine() + 3 * x;
    return {pixel[0], pixel[1], pixel[2]};
}

} // namespace quillon::test
