#pragma once

#include <functional>

namespace quillon::welcome {

// One cell of the pattern: where it lies in the N by N grid and its grey level.
struct PatternCell {
    int x = 0;
    int y = 0;
    int grey = 0;
    // x has just come round to 0, which happens once every N cells.
    bool xWrapped = false;
};

// The splash's pattern: two linear congruential walks, one for the column and one for the row,
// that together visit every cell of an N by N grid exactly once in N * N steps, painted in
// wandering grey levels. After each pass the grid takes a new power-of-two size.
class PatternGenerator {
public:
    // Uniform in [0, 1).
    using Random = std::function<double()>;

    static constexpr int kFirstGridSize = 16;
    static constexpr int kLargestGridSize = 256;

    struct Walk {
        int a1 = 1;
        int a2 = 1;
        int c1 = 1;
        int c2 = 1;
    };

    explicit PatternGenerator(Random random);

    int gridSize() const { return m_n; }
    int cellsPerPass() const { return m_n * m_n; }
    const Walk& walk() const { return m_walk; }

    // Picks this pass's starting grey and its walk.
    void beginPass();
    PatternCell nextCell();
    void chooseNextGridSize();

private:
    Random m_random;
    int m_n = kFirstGridSize;
    Walk m_walk;
    int m_grey = 0;
    int m_x = 0;
    int m_y = 0;
};

} // namespace quillon::welcome
