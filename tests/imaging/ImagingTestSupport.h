#pragma once

#include "imaging/cDIBSection.h"

#include <QImage>
#include <QRegion>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

namespace quillon::test {

// The suite's key colour, 0x00BBGGRR.
constexpr uint32_t KeyColour = 0x8000FF;

// A picture drawn as text, a character a pixel: '.' the key colour, '#' dark grey, 'w' white,
// and colours one step off the key: 'r' red 254, 'g' green 1, 'b' blue 127.
QImage pictureFromRows(const QStringList& rows);
std::unique_ptr<cDIBSection> sectionFromRows(const QStringList& rows);

// A region from rectangles given as left, top, right, bottom (right and bottom exclusive).
QRegion regionOf(std::initializer_list<std::array<int, 4>> rects);

// The rectangles of a region, readable in a failure message.
std::string describe(const QRegion& region);

// Whether two regions cover the same pixels, however their rectangles are cut.
inline bool samePixels(const QRegion& a, const QRegion& b) {
    return a.xored(b).isEmpty();
}

// The bytes of pixel (x, image row y) of a section: blue, green, red.
std::array<int, 3> pixelBytes(const cDIBSection& dib, int x, int y);

} // namespace quillon::test
