// The main window's tick and inputs: thin handlers over MainTick and PlayerActions.
#include "player/frmCD.h"

#include "platform/FileDrop.h"
#include "platform/OutsidePrograms.h"
#include "platform/VirtualKey.h"
#include "player/ImageButton.h"
#include "player/QLNModule.h"
#include "skin/SkinFiles.h"

#include <QAccessible>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace quillon {

// Button i runs clicks[i], so the array follows the order of m_buttons: the first button plays and
// the seventh powers. The repeating timer starts last, once every handler it may reach is
// connected.
void frmCD::wireInputs() {
    // When the engine asks for the next track, the playlist window chooses it: its NextTrack plays
    // the entry after the selected row.
    m_engine.setNextTrackHandler([this] { PlayList().NextTrack(); });
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    // Routes the display's mouse events through eventFilter below, where a left release toggles
    // the time shown.
    m_label1->installEventFilter(this);

    using Action = void (PlayerActions::*)();
    const Action clicks[] = {&PlayerActions::Play,  &PlayerActions::Prev, &PlayerActions::Next,
                             &PlayerActions::Pause, &PlayerActions::Stop, &PlayerActions::Eject,
                             &PlayerActions::Power};
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        // The index is captured by value, and the press and release handlers read it as a
        // SkinButton, so button i takes its pictures from the skin files of SkinButton(i).
        connect(m_buttons[i], &ImageButton::MouseDown, this,
                [this, i](Qt::MouseButton button) { btn_MouseDown(int(i), button); });
        connect(m_buttons[i], &ImageButton::MouseUp, this, [this, i] { btn_MouseUp(int(i)); });
        // The member pointer is captured by value, so the local array need not outlive this
        // function; each click calls it on m_actions.
        connect(m_buttons[i], &ImageButton::Click, this,
                [this, action = clicks[i]] { (m_actions.*action)(); });
    }
    connect(&m_tray, &platform::SysTray::MouseDown, this, &frmCD::cSysTray1_MouseDown);

    m_timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick per interval of MainTick; after the window has ended the timeouts still come but
    // run nothing.
    m_timer1->setInterval(MainTick::kIntervalMs);
    connect(m_timer1, &QTimer::timeout, this, &frmCD::Timer1_Timer);
    m_timer1->start();
}

void frmCD::Timer1_Timer() {
    if (!m_ended)
        m_tick.run();
}

// Pressed and released images come from the skin folder afresh each time; a missing one leaves
// the button as it is.
void frmCD::btn_MouseDown(int index, Qt::MouseButton button) {
    // The skin's pressed picture; btn_MouseUp loads the released one, so each press and release
    // reads the file again.
    m_buttons[size_t(index)]->loadPicture(skinFolder() + u'/' +
                                          SkinFiles::buttonBitmap(SkinButton(index), true));
    // A right press on Play starts the visualiser as soon as it is pressed; whether Play itself
    // runs is left to the button's Click signal.
    if (SkinButton(index) == SkinButton::Play && button == Qt::RightButton)
        m_actions.startVisualiser();
}

void frmCD::btn_MouseUp(int index) {
    m_buttons[size_t(index)]->loadPicture(skinFolder() + u'/' +
                                          SkinFiles::buttonBitmap(SkinButton(index), false));
}

void frmCD::Label1_Click() {
    m_actions.toggleReverseTime();
}

void frmCD::cSysTray1_MouseDown(int button) {
    m_actions.trayMouseDown(button);
}

void frmCD::Form_KeyDown(int keyCode) {
    m_actions.KeyDown(keyCode);
}

void frmCD::Form_OLEDragDrop(const QStringList& files) {
    m_actions.filesDropped(files);
}

void frmCD::keyPressEvent(QKeyEvent* event) {
    // Qt's key is turned into a virtual key code, the form PlayerActions::KeyDown compares
    // against; every key is accepted, so none goes on to a parent.
    Form_KeyDown(platform::virtualKeyCode(*event));
    event->accept();
}

void frmCD::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Set before the system move starts, so that moveEvent snaps the playlist during the drag;
        // any other button shows the playlist instead.
        m_dragging = true;
        QLNModule::DragWindow(this);
    } else {
        showPlayList();
    }
    event->accept();
}

void frmCD::mouseDoubleClickEvent(QMouseEvent* event) {
    // Starts the optimizer; the double click is accepted, so it goes no further.
    QLNModule::StartOptimizer();
    event->accept();
}

// The system's move loop reports no end of its own; the playlist follows each move of it.
void frmCD::moveEvent(QMoveEvent* event) {
    // The base class handles the move first; the snap then reads the window's new place.
    SkinnedWindow::moveEvent(event);
    // The snap needs both a drag begun by a left press and the PlayListSnap setting on; a missing
    // setting counts as off.
    if (m_dragging && m_environment.settings.boolean(QStringLiteral("PlayListSnap"), false))
        m_actions.PlayListSnap();
}

void frmCD::changeEvent(QEvent* event) {
    SkinnedWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        // A change of activation is taken as the drag's end; on becoming active the window
        // refreshes the playlist rows, unless it has ended.
        m_dragging = false;
        if (isActiveWindow() && !m_ended)
            UpdatePlayList();
    }
}

void frmCD::dragEnterEvent(QDragEnterEvent* event) {
    // A drag without a local file is not accepted, so the cursor refuses the drop.
    if (!platform::droppedLocalFiles(event->mimeData()->urls()).isEmpty())
        event->acceptProposedAction();
}

void frmCD::dropEvent(QDropEvent* event) {
    Form_OLEDragDrop(platform::droppedLocalFiles(event->mimeData()->urls()));
    event->acceptProposedAction();
}

// The display answers its own clicks: a press on it is no press on the window body.
bool frmCD::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_label1)
        return SkinnedWindow::eventFilter(watched, event);
    // Only a left release toggles the time; presses, releases and double clicks of any button are
    // consumed, while other events such as painting reach the label.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Label1_Click();
    return event->type() == QEvent::MouseButtonPress ||
           event->type() == QEvent::MouseButtonRelease ||
           event->type() == QEvent::MouseButtonDblClick;
}

// ---- PlayerHost ---------------------------------------------------------------------------

void frmCD::setDisplayText(const QString& text) {
    // m_displayText keeps the text as given; the label gets a copy, since replace changes its
    // string in place. For example "Track 1\r\n02:30" shows as two lines.
    m_displayText = text;
    QString shown = text;
    m_label1->setText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The display is named for what it is and tells its text as its description; screen
    // readers keep a description they have read until told it changed.
    QAccessibleEvent changed(m_label1, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void frmCD::setDisplayToolTip(const QString& text) {
    m_label1->setToolTip(text);
}

// A window started hidden or minimised comes forward as well, as its normal self.
void frmCD::activateMainWindow() {
    if (m_ended)
        return;
    // A minimised window is restored to its normal size, since show alone would leave it
    // minimised.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

float frmCD::screenWidth() const {
    // Pixels times kTwipsPerPixel give twips, the unit this interface's positions and sizes use;
    // moveMainWindow converts back through toPixels.
    return float(screen()->geometry().width()) * kTwipsPerPixel;
}

float frmCD::screenHeight() const {
    return float(screen()->geometry().height()) * kTwipsPerPixel;
}

void frmCD::moveMainWindow(float left, float top) {
    move(toPixels(left), toPixels(top));
}

TwipsRect frmCD::playListWindow() {
    const frmPlayList& list = PlayList();
    // The playlist's place and size, in the same twips as the screen size.
    return {list.Left(), list.Top(), list.Width(), list.Height()};
}

void frmCD::movePlayListWindow(float left, float top) {
    PlayList().move(toPixels(left), toPixels(top));
}

void frmCD::clearPlayList() {
    // Only a playlist that already exists is cleared, and only its rows: its entries and current
    // entry stay.
    if (m_playList)
        m_playList->rows().clear();
}

void frmCD::setPlayListTimer(bool on) {
    // Turns on or off the playlist's one-second polling, which moves to the next entry when a file
    // has ended.
    PlayList().setPolling(on);
}

void frmCD::startProgram(const QString& commandLine) {
    // One command-line text, where the overload below takes the program and its arguments apart.
    platform::OutsidePrograms::start(commandLine);
}

void frmCD::startProgram(const QString& program, const QStringList& arguments) {
    platform::ProcessLauncher::startProgram(program, arguments);
}

} // namespace quillon
