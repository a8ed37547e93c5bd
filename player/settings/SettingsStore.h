#pragma once

#include <QString>

#include <functional>

namespace quillon {

// The per-user store that the three programs share. Every value is text; a missing entry reads as
// the default the reader names. A Save is seen by the next Read of any process at once.
class SettingsStore {
public:
    // Told why a Save kept nothing; the programs tell the user.
    using SaveFailed = std::function<void(const QString& problem)>;

    virtual ~SettingsStore() = default;
    virtual QString Read(const QString& application, const QString& section, const QString& key,
                         const QString& defaultValue) = 0;
    virtual void Save(const QString& application, const QString& section, const QString& key,
                      const QString& text) = 0;

    void setSaveFailedHandler(SaveFailed handler) { m_saveFailed = std::move(handler); }

protected:
    void saveFailed(const QString& problem) const {
        if (m_saveFailed)
            m_saveFailed(problem);
    }

private:
    SaveFailed m_saveFailed;
};

} // namespace quillon
