#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace quillon::platform {

// An error raised to the caller with a number, a description and the source that raised it, so
// that callers can tell one failure from another and show it as it was raised.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int32_t number, const QString& description, const QString& source)
        : std::runtime_error(description.toStdString()), m_number(number),
          m_description(description), m_source(source) {}

    int32_t number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }

    // The numbers of the runtime's own errors that our layer raises.
    static constexpr int32_t SubscriptOutOfRange = 9;
    static constexpr int32_t FileNotFound = 53;
    static constexpr int32_t DeviceIoError = 57;
    static constexpr int32_t PathFileAccessError = 75;
    static constexpr int32_t ResourceNotFound = 326;

private:
    int32_t m_number;
    QString m_description;
    QString m_source;
};

// The running program's executable name without its extension: the source of the errors that
// the program's classes raise ("quillon.cDIBSectionRegion").
QString programName();

} // namespace quillon::platform
