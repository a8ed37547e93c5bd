#pragma once

#include <cstdint>

namespace quillon {

class CDengine;
class Settings;

// What the repair needs of the main window.
class SkinRepairHost {
public:
    virtual ~SkinRepairHost() = default;
    virtual void LoadSkin() = 0;
    virtual void endProgram() = 0;
};

// Keeps the default skin usable: rebuilds its folder from the pristine copy in the program
// folder, or selects it and hands over to a new player process.
class SkinRepair {
public:
    SkinRepair(CDengine& engine, const Settings& settings, SkinRepairHost& host);

    uint8_t RepairCount() const { return m_repairCount; }
    void resetRepairCount() { m_repairCount = 0; }

    // Lays out the default skin's files again, selects and loads it. The first repair of a
    // process is silent; the fourth ends the program.
    void RepairDefaultSkin();
    // Selects the default skin and starts a new player, which takes over from this one (the
    // caller ends this one). Says so when the new player cannot be started.
    void SetDefaultSkinAndRestart();

private:
    void selectDefaultSkin();
    void copyPristineFiles();

    CDengine& m_engine;
    const Settings& m_settings;
    SkinRepairHost& m_host;
    uint8_t m_repairCount = 0;
};

} // namespace quillon
