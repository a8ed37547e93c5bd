#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace quillon {

// The conversions the programs apply to text read from the settings store or a skin script.
// Numbers may have blanks around them and a fraction; integers round half to even. A text that
// does not convert, or a number out of the type's range, gives no value.
namespace ValueConversion {
// "True"/"False" in any letter case, or a number where 0 is false.
std::optional<bool> toBoolean(const QString& text);
std::optional<double> toNumber(const QString& text);
std::optional<int16_t> toInt16(const QString& text);
std::optional<int32_t> toInt32(const QString& text);
std::optional<float> toSingle(const QString& text);
// The text a Boolean is saved as.
QString fromBoolean(bool value);
} // namespace ValueConversion

} // namespace quillon
