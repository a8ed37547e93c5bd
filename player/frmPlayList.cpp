/*
 * Builds the playlist window and keeps its state across loads and unloads. The constructor sets up
 * the close label, the one-second polling timer and the default size; the list view is made
 * lazily, on first showing or request, and takes the place and colours stored before it existed.
 * Form_Load puts the window at its saved place; Form_Unload saves that place and resets rows,
 * entries, timer, shape, list place and size. The destructor saves the place only while loaded.
 * vskAddExternalFile replaces the list with one file and plays it through the linked engine.
 */
#include "player/frmPlayList.h"

#include "platform/PressableLabel.h"
#include "platform/SysTray.h"
#include "platform/graphics/WindowRegion.h"
#include "player/CDengine.h"
#include "player/QLNModule.h"
#include "player/settings/Settings.h"

#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QTimer>

namespace quillon {
namespace {

// Setting keys shared by savePosition and restorePosition, so both read and write the same values.
const QString kXpos = QStringLiteral("PlayListXpos");
const QString kYpos = QStringLiteral("PlayListYpos");
// A newly loaded window's size and list, before the skin sets them.
constexpr QSize kWindowSize(245, 245);
// The list's rectangle in window pixels; Form_Unload puts it back here too.
constexpr QRect kListPlace(50, 103, 145, 100);

} // namespace

frmPlayList::frmPlayList(const Settings& settings)
    : m_settings(settings), m_listPlace(kListPlace),
      m_closeLabel(new platform::PressableLabel(QStringLiteral("Close"), this)),
      m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("frmPlayList"));
    setWindowTitle(QStringLiteral("Quillon Playlist"));
    m_closeLabel->setObjectName(QStringLiteral("Label1"));
    m_closeLabel->setAccessibleName(QStringLiteral("Close"));
    m_closeLabel->setAutoFillBackground(true);
    m_closeLabel->adjustSize();
    m_closeLabel->setCursor(Qt::PointingHandCursor);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // Polls once a second; the timer only starts through setPolling.
    m_timer->setInterval(1000);
    resize(kWindowSize);
    wireInputs();
}

frmPlayList::~frmPlayList() {
    // An unloaded window has already saved its place in Form_Unload, or never had one restored.
    if (m_loaded)
        savePosition();
}

QListView* frmPlayList::List1() {
    // Made once; later calls return the same view.
    if (m_list)
        return m_list;
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setAccessibleName(QStringLiteral("Playlist"));
    m_list->setFrameShape(QFrame::NoFrame);
    // The view shows m_rows and uses its selection model, so the row m_rows makes current is the
    // one the view shows selected.
    m_list->setModel(&m_rows);
    m_list->setSelectionModel(m_rows.selection());
    m_list->setGeometry(m_listPlace);
    if (m_listColours)
        setColours(m_list, m_listColours->first, m_listColours->second);
    wireList();
    // A child made after its parent is shown stays hidden until shown itself.
    if (isVisible())
        m_list->show();
    return m_list;
}

void frmPlayList::setVisible(bool visible) {
    // The list is made before the window appears, so a shown window always has one.
    if (visible)
        List1();
    SkinnedWindow::setVisible(visible);
}

void frmPlayList::setListPlace(const QRect& place) {
    m_listPlace = place;
    if (m_list)
        m_list->setGeometry(place);
}

void frmPlayList::setListColours(const QColor& background, const QColor& text) {
    m_listColours.emplace(background, text);
    if (m_list)
        setColours(m_list, background, text);
}

void frmPlayList::Form_Load() {
    restorePosition();
    m_loaded = true;
}

void frmPlayList::Form_Unload() {
    if (!m_loaded)
        return;
    savePosition();
    m_timer->stop();
    m_rows.clear();
    m_entries.clear();
    m_current = 0;
    platform::SetWindowRgn(this, nullptr);
    setListPlace(kListPlace);
    resize(kWindowSize);
    m_loaded = false;
}

void frmPlayList::SizeX(int16_t width) {
    // A width of 80 gives 245 while 101 stays 101; the height is kept.
    resize(width < 101 ? 245 : width, height());
}

void frmPlayList::SizeY(int16_t height) {
    resize(width(), height < 50 ? 245 : height);
}

void frmPlayList::vskRoundWindow() {
    applyEllipse();
}

void frmPlayList::vskAddExternalFile(const QString& path) {
    if (!m_engine)
        return;
    m_rows.clear();
    // One entry and one row, with m_current at 1 because entries count from 1.
    m_entries = {entryFor(path)};
    m_rows.append(m_entries[0].Name);
    m_rows.setCurrentRow(0);
    m_engine->FilePlay(m_entries[0].ShortPath, m_entries[0].Name);
    m_current = 1;
    m_engine->setMediaMode(true);
    m_tray->setTooltipText(QStringLiteral("Veskor QLN"));
}

frmPlayList::Entry frmPlayList::entryFor(const QString& path) {
    return {QFileInfo(path).fileName(), QLNModule::ShortPath(path)};
}

void frmPlayList::savePosition() const {
    m_settings.saveNumber(kXpos, Left());
    m_settings.saveNumber(kYpos, Top());
}

void frmPlayList::restorePosition() {
    // Saved values are twips; a missing one gives 100 twips, converted to pixels by toPixels.
    move(toPixels(m_settings.single(kXpos, 100)), toPixels(m_settings.single(kYpos, 100)));
}

} // namespace quillon
