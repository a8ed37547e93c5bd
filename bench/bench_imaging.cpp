// How long a window's shape takes to cut from its picture, and the picture to copy.
#include "imaging/cDIBSection.h"
#include "imaging/cDIBSectionRegion.h"
#include "skin/SkinKeyColour.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

using namespace quillon;

const QColor key = skinKeyColour();
constexpr int Width = 1024, Height = 768;

// A skin: a rounded body with a round knob, cut-out buttons and a few key pixels in the artwork,
// on the key colour.
QImage skinPicture() {
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(key);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 70, 90));
    painter.drawRoundedRect(QRectF(40, 60, 940, 640), 120, 120);
    painter.drawEllipse(QRectF(700, 10, 300, 300));
    painter.setBrush(key);
    for (int i = 0; i < 7; ++i)
        painter.drawEllipse(QRectF(120 + i * 100, 560, 60, 60));
    painter.drawRect(QRectF(300, 200, 400, 30));
    painter.end();
    for (int i = 0; i < 200; ++i)
        image.setPixel(100 + i * 4, 300 + (i % 50), key.rgb());
    return image;
}

// A key pixel in every other row of every column.
QImage alternateRows() {
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(QColor(20, 20, 20));
    for (int y = 1; y < Height; y += 2)
        for (int x = 0; x < Width; ++x)
            image.setPixel(x, y, key.rgb());
    return image;
}

// Key pixels as a checkerboard: no two rows alike and a run at every other pixel.
QImage checkerboard() {
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(QColor(20, 20, 20));
    for (int y = 0; y < Height; ++y)
        for (int x = y % 2; x < Width; x += 2)
            image.setPixel(x, y, key.rgb());
    return image;
}

void buildRegion(benchmark::State& state, const QImage& picture) {
    cDIBSection dib;
    dib.CreateFromPicture(picture);
    cDIBSectionRegion shape;
    for (auto _ : state) {
        shape.Create(dib, SkinKeyColourValue);
        benchmark::DoNotOptimize(shape.region());
    }
    state.counters["rects"] = double(shape.region()->rectCount());
}

void BM_RegionOfSkin(benchmark::State& state) {
    buildRegion(state, skinPicture());
}
void BM_RegionOfAlternateRows(benchmark::State& state) {
    buildRegion(state, alternateRows());
}
void BM_RegionOfCheckerboard(benchmark::State& state) {
    buildRegion(state, checkerboard());
}

void BM_CreateFromPicture(benchmark::State& state) {
    const QPixmap picture = QPixmap::fromImage(skinPicture());
    cDIBSection dib;
    for (auto _ : state) {
        dib.CreateFromPicture(picture);
        benchmark::DoNotOptimize(dib.DIBSectionBitsPtr());
    }
}

BENCHMARK(BM_RegionOfSkin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionOfAlternateRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionOfCheckerboard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateFromPicture)->Unit(benchmark::kMillisecond);

} // namespace
