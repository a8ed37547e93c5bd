#pragma once

#include <QImage>

#include <functional>

namespace quillon::welcome {

class PatternGenerator;

// The off-screen picture of the pattern. Every grid size divides the largest one, so a square of
// that many pixels holds any mix of passes exactly; the window shows it stretched to its size.
class PatternCanvas {
public:
    // Called between cells; false abandons the pass.
    using LetEventsThrough = std::function<bool()>;

    PatternCanvas();

    const QImage& image() const { return m_image; }

    // Paints one whole pass of the generator. Events get through before the first cell and
    // whenever x comes round to 0, so timers and closing keep working during a long pass. False
    // when the pass was abandoned, or refused because a pass is already under way.
    bool paintPass(PatternGenerator& generator, const LetEventsThrough& letEventsThrough);

private:
    void fillCell(int gridSize, int x, int y, int grey);

    QImage m_image;
    bool m_painting = false;
};

} // namespace quillon::welcome
