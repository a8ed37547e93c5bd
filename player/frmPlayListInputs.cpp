// The playlist's behaviour: drops, the advance through the list, row clicks and keys.
#include "player/frmPlayList.h"

#include "platform/FileDrop.h"
#include "platform/OutsidePrograms.h"
#include "platform/SysTray.h"
#include "platform/VirtualKey.h"
#include "player/CDengine.h"
#include "player/PlayerActions.h"
#include "player/PlayerHost.h"
#include "player/QLNModule.h"
#include "player/settings/Settings.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

namespace quillon {
namespace {

const QString kTrayTip = QStringLiteral("Veskor QLN");

} // namespace

// Drops, clicks on the close label and polling are wired here; the list's inputs wait for the list
// to be made, in wireList.
void frmPlayList::wireInputs() {
    setAcceptDrops(true);
    m_closeLabel->installEventFilter(this);
    connect(m_timer, &QTimer::timeout, this, &frmPlayList::Timer1_Timer);
}

void frmPlayList::wireList() {
    // The filter catches the list's key presses before the view's own handling.
    m_list->installEventFilter(this);
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex& index) { List1_Click(index.row()); });
}

void frmPlayList::setMainWindow(CDengine& engine, platform::SysTray& tray, PlayerHost& host,
                                PlayerActions& actions) {
    m_engine = &engine;
    m_tray = &tray;
    m_host = &host;
    m_actions = &actions;
}

void frmPlayList::releaseMainWindow(const PlayerHost& host) {
    // Only the main window that is linked now may unlink it; a release from one already replaced
    // returns here.
    if (m_host != &host)
        return;
    // Polling stops together with the link, so nothing advances until a new main window is set.
    m_timer->stop();
    m_engine = nullptr;
    m_tray = nullptr;
    m_host = nullptr;
    m_actions = nullptr;
}

void frmPlayList::setPolling(bool on) {
    if (on)
        m_timer->start();
    else
        m_timer->stop();
}

void frmPlayList::playEntry(int number) {
    // Entries count from 1: number 1 is m_entries[0]. Zero, a negative number or one past the end
    // plays nothing.
    if (!m_engine || number < 1 || number > m_entries.size())
        return;
    const Entry& entry = m_entries[number - 1];
    m_engine->FilePlay(entry.ShortPath, entry.Name);
}

void frmPlayList::NextTrack() {
    if (!m_engine)
        return;
    const int rows = m_rows.count();
    const int row = m_rows.currentRow();
    if (rows == 0)
        return;
    // With 3 rows and row 0 selected, entry 2 plays, m_current becomes 2 and row 1 is selected.
    // With row 2 selected, the last, entry 3 plays again and nothing else changes. With no row
    // selected (-1), entry 1 plays and row 0 is selected.
    if (row + 1 < rows) {
        playEntry(row + 2);
        m_current = int16_t(row + 2);
        m_rows.setCurrentRow(row + 1);
    } else {
        playEntry(row + 1);
    }
}

void frmPlayList::Timer1_Timer() {
    if (!m_engine)
        return;
    // While a file still plays, the poll does nothing.
    if (m_engine->CheckFilePlaying())
        return;
    // With 3 rows and m_current at 2, an ended file moves to 3: row 2 is selected and entry 3
    // plays. The next end makes 4, beyond the rows, and polling stops.
    ++m_current;
    if (m_current > m_rows.count()) {
        // The list has ended; the display keeps the last name.
        m_timer->stop();
        return;
    }
    m_rows.setCurrentRow(m_current - 1);
    playEntry(m_current);
}

void frmPlayList::Form_OLEDragDrop(const QStringList& files) {
    // An empty drop, or one whose first path is empty, changes nothing; any other switches to
    // media mode and starts polling.
    if (!m_engine || files.isEmpty() || files.first().isEmpty())
        return;
    // The mode before the drop decides: media mode adds to the list, CD mode replaces it.
    if (m_engine->MediaMode())
        append(files);
    else
        newList(files);
    m_engine->setMediaMode(true);
    m_tray->setTooltipText(kTrayTip);
    setPolling(true);
}

void frmPlayList::append(const QStringList& files) {
    // The count of rows, not of entries, sets where new entries go. After Delete has cleared 3
    // rows, a drop of 2 files resizes the entries to 2 and overwrites them, so entry i again
    // belongs to row i - 1.
    const int before = m_rows.count();
    m_entries.resize(before + files.size());
    for (int k = 0; k < files.size(); ++k) {
        m_entries[before + k] = entryFor(files[k]);
        m_rows.append(m_entries[before + k].Name);
    }
}

void frmPlayList::newList(const QStringList& files) {
    // The disc stops before the first dropped file plays.
    m_engine->StopCD();
    m_rows.clear();
    m_entries.clear();
    for (const QString& file : files) {
        m_entries.append(entryFor(file));
        m_rows.append(m_entries.last().Name);
    }
    m_rows.setCurrentRow(0);
    playEntry(1);
    m_current = 1;
}

void frmPlayList::List1_Click(int row) {
    if (!m_engine)
        return;
    // In media mode a row is an entry, played and made current; in CD mode a row is a disc track,
    // and any file playing stops first.
    if (m_engine->MediaMode()) {
        playEntry(row + 1);
        m_current = int16_t(row + 1);
    } else {
        m_engine->FileStop();
        m_engine->PlayTrack(int16_t(row + 1));
    }
}

void frmPlayList::List1_KeyDown(int keyCode) {
    switch (keyCode) {
    // R saves the ChangeSkin flag, G starts the recording control, Delete clears the rows in media
    // mode, M switches mode and S snaps the playlist; the G and S keys need a linked main window.
    case PlayerActions::KeyR:
        m_settings.saveBoolean(QStringLiteral("ChangeSkin"), true);
        break;
    case PlayerActions::KeyG:
        if (m_host)
            m_host->startProgram(platform::OutsidePrograms::kRecordingControl);
        break;
    case PlayerActions::KeyDelete:
        // Only the rows go: the entries, the current entry and the file playing stay.
        if (m_engine && m_engine->MediaMode())
            m_rows.clear();
        break;
    case PlayerActions::KeyM:
        if (m_engine)
            switchMode();
        break;
    case PlayerActions::KeyS:
        if (m_actions)
            m_actions->PlayListSnap();
        break;
    default:
        break;
    }
}

void frmPlayList::switchMode() {
    // Into media mode: the caption changes, the disc stops at track 1 and the rows empty; polling
    // does not start until a drop.
    if (!m_engine->MediaMode()) {
        m_engine->setMediaMode(true);
        if (m_host)
            m_host->setCaption(QStringLiteral("Quillon"));
        m_engine->SetTrack(1);
        m_engine->StopCD();
        m_rows.clear();
        // The list starts anew: the first poll after a drop plays its first entry.
        m_current = 0;
        return;
    }
    // Back to CD mode: the file stops, the rows empty and the main window refills them with the
    // disc's tracks; polling ends.
    m_engine->setMediaMode(false);
    m_rows.clear();
    m_engine->SetTrack(1);
    m_engine->FileStop();
    if (m_host)
        m_host->UpdatePlayList();
    setPolling(false);
}

void frmPlayList::Label1_Click() {
    // The engine learns the list is hidden, and the window's place is saved at once, not only on
    // unload.
    hide();
    if (m_engine)
        m_engine->setPlayListVisible(false);
    savePosition();
}

void frmPlayList::mousePressEvent(QMouseEvent* event) {
    // A press of any button starts a window drag, unlike the main window, where only the left
    // button drags.
    QLNModule::DragWindow(this);
    event->accept();
}

void frmPlayList::mouseDoubleClickEvent(QMouseEvent* event) {
    QLNModule::StartOptimizer();
    event->accept();
}

void frmPlayList::dragEnterEvent(QDragEnterEvent* event) {
    // Accepted only when the drag holds a local file, so the cursor refuses any other drop.
    if (!platform::droppedLocalFiles(event->mimeData()->urls()).isEmpty())
        event->acceptProposedAction();
}

void frmPlayList::dropEvent(QDropEvent* event) {
    Form_OLEDragDrop(platform::droppedLocalFiles(event->mimeData()->urls()));
    event->acceptProposedAction();
}

bool frmPlayList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_closeLabel) {
        // A press on the label is no press on the window body, which would start a drag.
        if (event->type() == QEvent::MouseButtonRelease)
            Label1_Click();
        // The label's presses, releases and double clicks are consumed; a release of any button
        // closes the window.
        return event->type() == QEvent::MouseButtonPress ||
               event->type() == QEvent::MouseButtonRelease ||
               event->type() == QEvent::MouseButtonDblClick;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = platform::virtualKeyCode(*static_cast<QKeyEvent*>(event));
        List1_KeyDown(key);
        // Our keys must not also move the selection by the list's own letter search.
        return key == PlayerActions::KeyR || key == PlayerActions::KeyG ||
               key == PlayerActions::KeyDelete || key == PlayerActions::KeyM ||
               key == PlayerActions::KeyS;
    }
    // Other objects and other list events go to the base class.
    return SkinnedWindow::eventFilter(watched, event);
}

} // namespace quillon
