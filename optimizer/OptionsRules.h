#pragma once

#include "optimizer/CreditsScroller.h"
#include "optimizer/InstalledSkins.h"
#include "optimizer/PlayerRegistration.h"
#include "player/settings/Settings.h"

#include <Qt>

#include <cstdint>

namespace quillon::optimizer {

// What the options window does, apart from showing it: reading the settings at load, choosing
// a skin, the behaviour switches, the first run and the outside tools.
class OptionsRules {
public:
    // The switches of the options page, by the settings they keep.
    enum class Switch { Docking, PlayListSnap, RepeatDisc, RunAsService };

    static const QString FirstRunQuestion;
    static const QString FirstRunTitle;
    static const QString DockingWarning;
    static const QString DockingWarningTitle;
    static const QString VisualiserMissing;

    OptionsRules(Settings settings, PlayerRegistration& registration, QString programFolder);

    InstalledSkins& skins() { return m_skins; }
    // The name of the skin "Skindirectory" names, and its list entry (-1 when there is none).
    QString currentSkinName() const;
    qsizetype currentSkinIndex() const;

    // Selections while loading write nothing.
    bool loaded() const { return m_loaded; }
    void setLoaded(bool loaded) { m_loaded = loaded; }
    // Writes "Skindirectory" and then "ChangeSkin"; nothing while loading. True when written.
    bool chooseSkin(qsizetype index);

    // Reads the run counter; below 2 this is the first run: makes the player the default CD
    // player, offers the product page and marks the first run done.
    void firstRunStep();
    int16_t runCounter() const { return m_runCounter; }

    bool switchValue(Switch which) const;
    // A greyed box writes nothing.
    void switchChanged(Switch which, Qt::CheckState state);
    // The mouse was released over the docking box.
    void dockingMouseUp();

    CreditsScroller::Version playerVersion() const;

    // The visualiser's configuration, minimised; a message when it is not installed.
    void configureVisualiser();
    void configureRecordPanel();

private:
    Settings m_settings;
    PlayerRegistration& m_registration;
    QString m_programFolder;
    InstalledSkins m_skins;
    bool m_loaded = false;
    int16_t m_runCounter = 0;
};

} // namespace quillon::optimizer
