#pragma once

#include "player/settings/SettingsStore.h"

namespace quillon {

// A save-failed handler that tells the user, the first time only, that the settings store keeps
// nothing: one message in a run is enough, and every Save of a read-only store fails alike.
SettingsStore::SaveFailed settingsSaveWarning();

} // namespace quillon
