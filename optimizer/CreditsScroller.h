#pragma once

#include "player/settings/Settings.h"

#include <QString>

#include <chrono>
#include <cstdint>

namespace quillon::optimizer {

// The credits line that types itself out one character a tick. Each of lines 0 to 7 ends in 15
// blanks that keep it on show; line 8 is empty and keeps line 7 one tick longer.
class CreditsScroller {
public:
    static constexpr std::chrono::milliseconds Interval{80};
    static constexpr int LineCount = 9;

    struct Version {
        int16_t major = -1;
        int16_t minor = -1;
        int16_t revision = -1;
    };

    CreditsScroller(Settings settings, Version player);

    void reset();
    // One tick: the label's caption afterwards.
    const QString& tick();
    const QString& caption() const { return m_caption; }

    // Line n's text; line 7 reads "CDs Played" as it is now.
    QString line(int n) const;
    static Version ownVersion();

private:
    Settings m_settings;
    Version m_player;
    QString m_caption;
    QString m_line;
    int32_t m_position = 1;
    int32_t m_length = 0;
    int32_t m_lineNumber = 0;
};

} // namespace quillon::optimizer
