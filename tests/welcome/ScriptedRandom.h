#pragma once

#include "welcome/PatternGenerator.h"

#include <QRandomGenerator>

#include <deque>
#include <memory>
#include <optional>

namespace quillon::welcome::test {

// Random numbers for the pattern: the scripted ones first, then a seeded sequence or, once set,
// always the same number.
class ScriptedRandom {
public:
    explicit ScriptedRandom(quint32 seed = 1) : m_state(std::make_shared<State>(seed)) {}

    void script(std::initializer_list<double> values) {
        m_state->scripted.insert(m_state->scripted.end(), values);
    }
    void always(double value) { m_state->constant = value; }
    PatternGenerator::Random source() const {
        return [state = m_state] {
            if (state->scripted.empty())
                return state->constant.value_or(state->engine.generateDouble());
            const double value = state->scripted.front();
            state->scripted.pop_front();
            return value;
        };
    }

private:
    struct State {
        explicit State(quint32 seed) : engine(seed) {}
        QRandomGenerator engine;
        std::deque<double> scripted;
        std::optional<double> constant;
    };
    std::shared_ptr<State> m_state;
};

// Always the same number.
inline PatternGenerator::Random constantRandom(double value) {
    return [value] { return value; };
}

} // namespace quillon::welcome::test
