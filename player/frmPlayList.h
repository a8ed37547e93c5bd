#pragma once

#include "player/SkinnedWindow.h"

#include <QList>
#include <QString>

class QLabel;
class QListWidget;
class QTimer;

namespace quillon {

class CDengine;
class Settings;
namespace platform {
class SysTray;
}

// The playlist window: the disc's tracks in CD mode, the list of media files in media mode. Its
// size, colours and shape come from the skin.
class frmPlayList : public SkinnedWindow {
    Q_OBJECT
public:
    struct Entry {
        QString Name;      // the file name without its folder, as the row shows it
        QString ShortPath; // the short form of the full path; empty when there is none
    };

    frmPlayList(CDengine& engine, const Settings& settings, platform::SysTray& tray);
    // Unloading keeps the window's place for the next load.
    ~frmPlayList() override;

    QListWidget* List1() const { return m_list; }
    QLabel* Label1() const { return m_closeLabel; }
    QTimer* Timer1() const { return m_timer; }

    // The inner size in pixels: a width below 101 or a height below 50 gives 245.
    void SizeX(int16_t width);
    void SizeY(int16_t height);
    void vskRoundWindow();

    // Makes the file the only entry and plays it.
    void vskAddExternalFile(const QString& path);

    const QList<Entry>& entries() const { return m_entries; }
    int16_t currentEntry() const { return m_current; }

    void savePosition() const;

private:
    void restorePosition();
    static Entry entryFor(const QString& path);

    CDengine& m_engine;
    const Settings& m_settings;
    platform::SysTray& m_tray;
    QListWidget* m_list;
    QLabel* m_closeLabel;
    QTimer* m_timer;
    QList<Entry> m_entries; // entry i of the list is m_entries[i - 1]
    int16_t m_current = 0;
};

} // namespace quillon
