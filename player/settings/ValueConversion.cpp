/*
 * Parses trimmed decimal text into a double, and from there into booleans, bounded integers and
 * floats, rejecting infinities, NaN and values outside the target type.
 */
#include "player/settings/ValueConversion.h"

#include "platform/Rounding.h"

#include <cmath>
#include <limits>

namespace quillon::ValueConversion {
namespace {

template <typename Integer> std::optional<Integer> toInteger(const QString& text) {
    const std::optional<double> number = toNumber(text);
    if (!number)
        return std::nullopt;
    const double rounded = platform::roundHalfToEven(*number);
    // The range is checked on the double before the cast, which would be undefined out of range;
    // e.g. 40000 gives no int16.
    if (rounded < std::numeric_limits<Integer>::min() ||
        rounded > std::numeric_limits<Integer>::max())
        return std::nullopt;
    return static_cast<Integer>(rounded);
}

} // namespace

std::optional<double> toNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> toBoolean(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const std::optional<double> number = toNumber(trimmed);
    if (!number)
        return std::nullopt;
    // Any nonzero number is true, e.g. 0.5; 0 and -0 are false.
    return *number != 0.0;
}

std::optional<int16_t> toInt16(const QString& text) {
    return toInteger<int16_t>(text);
}
std::optional<int32_t> toInt32(const QString& text) {
    return toInteger<int32_t>(text);
}

std::optional<float> toSingle(const QString& text) {
    const std::optional<double> number = toNumber(text);
    // Magnitudes above the largest float, e.g. 1e39, give no value rather than an infinity.
    if (!number || std::fabs(*number) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*number);
}

QString fromBoolean(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace quillon::ValueConversion
