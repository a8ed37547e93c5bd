/*
 * Steps two walks to produce each pass's cells, taking every grey level and walk constant from the
 * injected random source.
 */
#include "welcome/PatternGenerator.h"

#include "platform/Rounding.h"

#include <cmath>

namespace quillon::welcome {
namespace {

int roundedMod(double value, int modulus) {
    return int(platform::roundHalfToEven(value)) % modulus;
}

} // namespace

PatternGenerator::PatternGenerator(Random random) : m_random(std::move(random)) {}

void PatternGenerator::beginPass() {
    // Grey becomes 9 times itself plus 7 times a draw, rounded half to even: from 0 with 0.5, 3.5
    // gives 4.
    m_grey = roundedMod(m_grey * 9 + m_random() * 7, 16);
    // A multiplier of the form 4k + 1 with an odd increment gives each walk the full period N.
    m_walk.a1 = 1 + 4 * int(std::floor((m_n / 4) * m_random()));
    m_walk.a2 = 1 + 4 * int(std::floor((m_n / 4) * m_random()));
    m_walk.c1 = 1 + 2 * int(std::floor((m_n / 2) * m_random()));
    m_walk.c2 = 1 + 2 * int(std::floor((m_n / 2) * m_random()));
}

PatternCell PatternGenerator::nextCell() {
    m_x = (m_walk.a1 * m_x + m_walk.c1) % m_n;
    const bool wrapped = m_x == 0;
    if (!wrapped)
        m_y = (m_walk.a2 * m_y + m_walk.c2) % m_n;
    m_grey = roundedMod(m_grey * 9 + m_random() * 7, 255);
    return {m_x, m_y, m_grey, wrapped};
}

void PatternGenerator::chooseNextGridSize() {
    // Picks 2 to 256 from a draw in [0, 1): 0.3 gives floor 2.4 = 2, so N = 8.
    m_n = 1 << (int(std::floor(m_random() * 8)) + 1);
}

} // namespace quillon::welcome
