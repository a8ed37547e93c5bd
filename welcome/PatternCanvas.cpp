/*
 * Fills a fixed square image one generator pass at a time, each cell as a solid grey square; an
 * abandoned pass leaves its drawn cells over older ones.
 */
#include "welcome/PatternCanvas.h"

#include "welcome/PatternGenerator.h"

#include <algorithm>

namespace quillon::welcome {

PatternCanvas::PatternCanvas()
    : m_image(PatternGenerator::kLargestGridSize, PatternGenerator::kLargestGridSize,
              QImage::Format_RGB32) {
    m_image.fill(Qt::black);
}

bool PatternCanvas::paintPass(PatternGenerator& generator,
                              const LetEventsThrough& letEventsThrough) {
    // Events let through mid-pass may deliver the next tick of the pattern timer.
    if (m_painting)
        return false;
    m_painting = true;
    generator.beginPass();
    bool finished = letEventsThrough();
    for (int drawn = 0; finished && drawn < generator.cellsPerPass(); ++drawn) {
        const PatternCell cell = generator.nextCell();
        if (cell.xWrapped)
            finished = letEventsThrough();
        if (finished)
            fillCell(generator.gridSize(), cell.x, cell.y, cell.grey);
    }
    // An abandoned pass keeps the current grid size, so the next pass redraws at the same N.
    if (finished)
        generator.chooseNextGridSize();
    m_painting = false;
    return finished;
}

void PatternCanvas::fillCell(int gridSize, int x, int y, int grey) {
    // Every N divides the width, so e.g. N = 16 gives 16-pixel squares and cell (3, 2) fills rows
    // 32 to 47, columns 48 to 63.
    const int side = m_image.width() / gridSize;
    const QRgb colour = qRgb(grey, grey, grey);
    for (int row = y * side; row < (y + 1) * side; ++row) {
        auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(row)) + x * side;
        std::fill(line, line + side, colour);
    }
}

} // namespace quillon::welcome
