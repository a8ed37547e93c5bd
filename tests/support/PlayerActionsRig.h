#pragma once

#include "player/CDengine.h"
#include "player/PlayerActions.h"
#include "player/settings/MemorySettingsStore.h"
#include "player/settings/Settings.h"
#include "tests/support/FakeMciInterpreter.h"
#include "tests/support/RecordingPlayerHost.h"

#include <memory>

namespace quillon::test {

// The player's actions over a scripted command interpreter, settings in memory and a host that
// records what the windows were asked to do.
struct PlayerActionsRig {
    MemorySettingsStore store;
    Settings settings{store};
    std::shared_ptr<FakeMciInterpreter> mci = std::make_shared<FakeMciInterpreter>();
    CDengine engine{mci};
    RecordingPlayerHost host;
    PlayerActions actions{engine, settings, host};
};

} // namespace quillon::test
