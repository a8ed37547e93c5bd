#include "optimizer/CreditsScroller.h"

#include <QStringList>

namespace quillon::optimizer {
namespace {

// Trailing padding: each blank is typed like any character, so the finished text stays on show for
// that many ticks.
const QString kHold = QStringLiteral("               ");

// Our own credits, lines 1 to 6.
const QStringList kCredits{
    QStringLiteral("Quillon written and skinned by the Quillon crew"),
    QStringLiteral("Visuals by the folks who keep the screensaver spinning"),
    QStringLiteral("Programming: the night shift at Quillon"),
    QStringLiteral("Testing: everyone who ever dropped a CD into it"),
    QStringLiteral("Thanks for the cranberry pancakes and the coffee"),
    QStringLiteral("Quillon, 1 Example Lane, Sample Town"),
};

} // namespace

CreditsScroller::CreditsScroller(Settings settings, Version player)
    : m_settings(settings), m_player(player) {}

CreditsScroller::Version CreditsScroller::ownVersion() {
    return {QUILLON_VERSION_MAJOR, QUILLON_VERSION_MINOR, QUILLON_VERSION_PATCH};
}

void CreditsScroller::reset() {
    m_line.clear();
    m_position = 1;
    m_length = 0;
    m_lineNumber = 0;
    m_caption.clear();
}

QString CreditsScroller::line(int n) const {
    const auto version = [](const Version& v) {
        return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
    };
    if (n == 0)
        return QStringLiteral("Veskor QLN ") + version(m_player) +
               QStringLiteral("  QLN Optimizer ") + version(ownVersion()) + kHold;
    if (n >= 1 && n <= 6)
        return kCredits[n - 1] + kHold;
    if (n == 7)
        return QStringLiteral("QLN has played ") +
               m_settings.text(QStringLiteral("CDs Played"), QStringLiteral("0")) +
               QStringLiteral(" CDs.") + kHold;
    return {};
}

const QString& CreditsScroller::tick() {
    if (m_position > m_length) {
        const int n = m_lineNumber++;
        m_line = line(n);
        m_length = static_cast<int32_t>(m_line.size());
        m_position = 1;
        if (n < 8)
            m_caption.clear();
        else
            m_lineNumber = 0;
    }
    if (m_position <= m_length)
        m_caption += m_line[m_position - 1];
    ++m_position;
    return m_caption;
}

} // namespace quillon::optimizer
