#include "player/SettingsSaveWarning.h"

#include "platform/MessageBox.h"

#include <memory>
#include <utility>

namespace quillon {

SettingsStore::SaveFailed settingsSaveWarning() {
    auto told = std::make_shared<bool>(false);
    return [told](const QString& problem) {
        // Set before the box shows: its event loop may run a tick that saves again.
        if (std::exchange(*told, true))
            return;
        platform::MessageBox::show(
            QStringLiteral("Quillon cannot save its settings: %1. Until this is put right, "
                           "changes to the settings and the windows' places are not kept.")
                .arg(problem),
            QStringLiteral("Quillon"), platform::MessageBox::Icon::Exclamation);
    };
}

} // namespace quillon
