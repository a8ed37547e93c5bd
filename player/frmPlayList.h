#pragma once

#include "player/PlayListRows.h"
#include "player/SkinnedWindow.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>
#include <utility>

class QLabel;
class QListView;
class QTimer;

namespace quillon {

class CDengine;
class PlayerActions;
class PlayerHost;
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

    // Made once and kept while the program runs, across the main windows it serves; loaded and
    // unloaded are states it goes through (each skin load unloads and loads it again).
    explicit frmPlayList(const Settings& settings);
    // A loaded window keeps its place for the next start.
    ~frmPlayList() override;

    // Loading puts the window at its saved place.
    void Form_Load();
    // Unloading saves the window's place and forgets what a loaded window holds: rows, entries,
    // the polling, its shape, its size and the list's place. A shown window stays on the screen.
    void Form_Unload();
    bool loaded() const { return m_loaded; }

    // The list that shows the rows, made the first time the window shows or it is asked for.
    QListView* List1();
    PlayListRows& rows() { return m_rows; }
    const PlayListRows& rows() const { return m_rows; }
    // Where the list lies in the window, and its colours: kept for a list not made yet.
    QRect listPlace() const { return m_listPlace; }
    void setListPlace(const QRect& place);
    void setListColours(const QColor& background, const QColor& text);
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

    // ---- Playing ------------------------------------------------------------------------------
    // Links the window to the main window whose engine it plays on and whose caption, tray, track
    // rows and snap its keys use. Until one is linked, and after it is released, the window's
    // inputs do nothing.
    void setMainWindow(CDengine& engine, platform::SysTray& tray, PlayerHost& host,
                       PlayerActions& actions);
    // That main window is going: the window stays as it is but plays nothing until the next
    // one. A main window that has already been replaced changes nothing.
    void releaseMainWindow(const PlayerHost& host);
    // The polling timer that moves to the next entry when a file has ended.
    void setPolling(bool on);
    // Plays the entry after the selected row; the last one again at the end.
    void NextTrack();
    void Timer1_Timer();
    // The local files of a drop: a new list in CD mode, appended rows in media mode.
    void Form_OLEDragDrop(const QStringList& files);
    void List1_Click(int row);
    void List1_KeyDown(int keyCode);
    void Label1_Click();

    void setVisible(bool visible) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restorePosition();
    void wireInputs();
    void wireList();
    static Entry entryFor(const QString& path);
    // Plays entry `number` (1-based); an entry the list does not hold plays nothing.
    void playEntry(int number);
    void newList(const QStringList& files);
    void append(const QStringList& files);
    void switchMode();

    const Settings& m_settings;
    CDengine* m_engine = nullptr;
    platform::SysTray* m_tray = nullptr;
    PlayListRows m_rows;
    QListView* m_list = nullptr;
    QRect m_listPlace;
    std::optional<std::pair<QColor, QColor>> m_listColours; // background, text
    QLabel* m_closeLabel;
    QTimer* m_timer;
    QList<Entry> m_entries; // entry i of the list is m_entries[i - 1]
    int16_t m_current = 0;
    bool m_loaded = false;
    PlayerHost* m_host = nullptr;
    PlayerActions* m_actions = nullptr;
};

} // namespace quillon
