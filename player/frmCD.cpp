/*
 * Runs the player's main window. The constructor builds the display label, the seven buttons and a
 * playlist window when none is handed in. Form_Load hands start-up to PlayerStartup with this
 * window as its host and holds the tray icon back until the first frame. LoadSkin hides the
 * windows, reads the skin script, applies its sizes, modes, display and playlist fields, loads the
 * bitmaps, shapes the windows and shows them. Its failures go through SkinRepair, which either
 * repairs the default skin in place or restarts with it, and after endProgram m_ended stops
 * further loads.
 */
#include "player/frmCD.h"

#include "imaging/cDIBSection.h"
#include "platform/MessageBox.h"
#include "platform/PressableLabel.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProgramFolder.h"
#include "platform/StartupTrace.h"
#include "platform/graphics/WindowRegion.h"
#include "player/ImageButton.h"
#include "player/frmPlayList.h"
#include "skin/SkinFiles.h"
#include "skin/SkinKeyColour.h"
#include "skin/SkinScript.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

#include <utility>

namespace quillon {
namespace {

// Indexed together with SkinButtonNames and SkinButton(i) by the constructor, applyButtons and
// loadBitmaps, so its order must stay in step with theirs.
const QString kButtonNames[] = {
    QStringLiteral("btnPlay"),  QStringLiteral("btnPrev"), QStringLiteral("btnNext"),
    QStringLiteral("btnPause"), QStringLiteral("btnStop"), QStringLiteral("btnEject"),
    QStringLiteral("btnPower"),
};

// Skin values are taken as pixels and only rounded, half away from zero: 12.5 gives 13.
int pixels(float value) {
    return int(std::lround(value));
}

// The fields the skin sets replace those of `r`; the others stay.
QRect placed(QRect r, const SkinButtonPlacement& place) {
    // Example: r at (10, 20) sized 100 by 30, with only width 50 and top 5 set, becomes (10, 5)
    // sized 50 by 30.
    if (place.width)
        r.setWidth(pixels(*place.width));
    if (place.height)
        r.setHeight(pixels(*place.height));
    if (place.left)
        r.moveLeft(pixels(*place.left));
    if (place.top)
        r.moveTop(pixels(*place.top));
    return r;
}

void setFieldGeometry(QWidget* widget, const SkinButtonPlacement& place) {
    widget->setGeometry(placed(widget->geometry(), place));
}

} // namespace

// Members start in declaration order, so m_environment is already moved in when m_repair takes a
// reference to its settings.
frmCD::frmCD(Environment environment)
    : m_environment(std::move(environment)), m_repair(m_engine, m_environment.settings, *this),
      m_label1(new platform::PressableLabel(this, QAccessible::StaticText)),
      m_timer1(new QTimer(this)) {
    setObjectName(QStringLiteral("frmCD"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_label1->setObjectName(QStringLiteral("Label1"));
    // Named for what it is; what it shows is its description.
    m_label1->setAccessibleName(QStringLiteral("Display"));
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i] = new ImageButton(kButtonNames[i], QLatin1String(SkinButtonNames[i]), this);
    if (!m_environment.playList)
        m_ownPlayList = std::make_unique<frmPlayList>(m_environment.settings);
    // m_playList is a QPointer, so it turns null if the playlist window is deleted elsewhere,
    // which the null checks in this class test for.
    m_playList = m_environment.playList ? m_environment.playList : m_ownPlayList.get();
    m_playList->setMainWindow(m_engine, m_tray, *this, m_actions);
    wireInputs();
}

frmCD::~frmCD() {
    m_mainRegion.setApplied(this, false);
    if (m_playList) {
        // The shape cut from this window's region goes with it; the window itself stays.
        m_playListRegion.setApplied(m_playList, false);
        // Done for a borrowed and an own playlist alike; an own one is destroyed with
        // m_ownPlayList after this body runs.
        m_playList->releaseMainWindow(*this);
    }
}

PlayerStartup::Outcome frmCD::Form_Load(const QString& commandLine) {
    // The start-up puts the icon in the tray before the window is shown; the tray's round trips
    // wait for the window's first frame.
    m_tray.holdIcon();
    const PlayerStartup::Outcome outcome =
        PlayerStartup(m_engine, m_environment.settings, *this).run(commandLine);
    // Registered whatever the outcome. A window that is never painted, because it starts minimised
    // or in the tray, still releases the icon after the fallback delay.
    afterFirstFrame(this, [this] { m_tray.releaseIcon(); });
    return outcome;
}

bool frmCD::anotherInstanceRunning() {
    return m_environment.anotherInstanceRunning && m_environment.anotherInstanceRunning();
}

void frmCD::takeOverWhenOtherEnds() {
    if (m_environment.takeInstanceWhenReleased)
        m_environment.takeInstanceWhenReleased();
}

void frmCD::startWelcome() {
    platform::ProcessLauncher::startProgram(platform::ProgramFolder::path() +
                                                QStringLiteral("/welcome"),
                                            {}, platform::WindowStyle::MaximizedFocus);
}

void frmCD::showPlayList() {
    PlayList().show();
    m_engine.setPlayListVisible(true);
}

void frmCD::placeMainWindow(float leftTwips, float topTwips) {
    move(toPixels(leftTwips), toPixels(topTwips));
}

void frmCD::vskAddExternalFile(const QString& path) {
    PlayList().vskAddExternalFile(path);
}

void frmCD::endProgram() {
    // Only the first call acts, so hiding, leaving the tray and the endRequested signal happen
    // once; ending itself is left to whoever receives the signal.
    if (m_ended)
        return;
    m_ended = true;
    hide();
    if (m_playList)
        m_playList->hide();
    m_tray.setInTray(false);
    emit endRequested();
}

frmPlayList& frmCD::PlayList() {
    // Every use of the playlist through this accessor loads it first, so callers never meet an
    // unloaded window.
    if (!m_playList->loaded())
        m_playList->Form_Load();
    return *m_playList;
}

void frmCD::unloadPlayList() {
    // There is nothing to unload when it was never loaded, and going through PlayList() here would
    // load it just to unload it.
    if (!playListLoaded())
        return;
    m_playListRegion.setApplied(m_playList, false);
    m_playList->Form_Unload(); // saves its place
}

void frmCD::ApplyRoundWindow() {
    PlayList().vskRoundWindow();
    applyEllipse();
}

void frmCD::UpdatePlayList() {
    if (m_engine.MediaMode())
        return;
    PlayListRows& rows = PlayList().rows();
    rows.clear();
    // Example: a track 3 whose length text starts 04:12 gives the row "Track 03    04:12"; a count
    // of 0 leaves the list empty.
    const auto tracks = uint8_t(m_engine.GetNumTracks());
    for (int i = 1; i <= tracks; ++i) {
        // A refused query leaves NULs in the buffer; the row shows none of them.
        const QString length = m_engine.GetTrackLength(uint8_t(i)).left(5).section(QChar(0), 0, 0);
        // The row's text is fixed; the disc's own title has room in its tooltip.
        rows.append(QStringLiteral("Track %1    ").arg(i, 2, 10, QChar(u'0')) + length,
                    m_engine.DiscTitle(int16_t(i)));
    }
}

// ---- LoadSkin ------------------------------------------------------------------------------

void frmCD::LoadSkin() {
    if (m_ended)
        return;
    // The old regions are taken off before the window is resized, so neither shape stays on
    // windows whose size and picture are about to change.
    hide();
    m_mainRegion.setApplied(this, false);
    if (m_playList)
        m_playListRegion.setApplied(m_playList, false);
    hideDisplay();
    selectScript();

    SkinScript::FileStatus status = SkinScript::FileStatus::Read;
    // The status tells a file that cannot be opened apart from one that opened but did not give a
    // script.
    const std::optional<SkinScript> script = SkinScript::fromFile(m_engine.SkinDir(), &status);
    if (status == SkinScript::FileStatus::CannotOpen) {
        // A user skin that cannot be opened is replaced by the default one through a restart. A
        // missing default script is rebuilt in place instead, and that repair's LoadSkin comes
        // back here, bounded by the repair count.
        if (m_engine.SkinDir() != SkinFiles::defaultScriptPath(platform::ProgramFolder::path())) {
            platform::MessageBox::show(
                QStringLiteral("Error. Quillon can not open the Skin Script file: ") +
                    m_engine.SkinDir() +
                    QStringLiteral(" The default skin has been set and the program will now "
                                   "restart."),
                QStringLiteral("Error."), platform::MessageBox::Icon::Critical);
            m_repair.SetDefaultSkinAndRestart();
            endProgram();
        } else {
            m_repair.RepairDefaultSkin();
        }
        return;
    }
    if (!script) {
        platform::MessageBox::show(QStringLiteral("Severe error in skin files. Quillon is unable "
                                                  "to repair itself. Please reinstall Quillon."),
                                   QStringLiteral("Severe Error."),
                                   platform::MessageBox::Icon::Critical);
        endProgram();
        return;
    }
    m_text1 = script->text();
    platform::StartupTrace::mark("skin script read");

    applyWindowSize(*script);
    applyButtons(*script);
    const bool roundModeSwitchedOff = applyRoundMode(*script);
    m_environment.settings.save(QStringLiteral("SkinAuthor"), script->author());
    platform::StartupTrace::mark("skin modes saved");
    applyDisplay(*script);
    platform::StartupTrace::mark("display font set");
    // Read before the playlist is unloaded and loaded again, so it can be shown again afterwards.
    const bool playListWasVisible = playListShown();
    unloadPlayList();
    applyPlayList(*script);

    m_text1 = m_engine.SkinDir();
    // Drops the last 10 characters for skinFolder: a 40-character path gives 30, and a path
    // shorter than 10 gives 0 and an empty folder.
    m_text1SelLength = int(qMax<qsizetype>(0, m_text1.size() - 10));
    platform::StartupTrace::mark("skin fields applied");
    if (!loadBitmaps()) {
        onImageError();
        return;
    }
    // Queued so the rebuild without the ellipse runs after this load has returned, not inside it.
    if (roundModeSwitchedOff)
        QMetaObject::invokeMethod(this, &frmCD::refreshRequested, Qt::QueuedConnection);
    platform::StartupTrace::mark("bitmaps loaded");
    // The regions come from the loaded pictures, so shaping must follow loadBitmaps.
    if (script->shaped())
        shapeWindows();
    platform::StartupTrace::mark("windows shaped");
    if (playListWasVisible) {
        PlayList().show();
        m_engine.setPlayListVisible(true);
    }
    UpdatePlayList();
    showInFront();
}

// The playlist shows at the main window's place on a first start, and the main window is the
// one a user must reach first, with or without a window manager. A player started with a window
// style (the repair restart) shows as it was asked instead, once.
void frmCD::showInFront() {
    if (platform::ProcessLauncher::startupWindowStyleRequested()) {
        platform::ProcessLauncher::applyStartupWindowStyle(this);
        return;
    }
    show();
    raise();
    activateWindow();
}

// Puts the display far outside the client area.
void frmCD::hideDisplay() {
    // Width and Height are in twips but used as pixels, so a 200-pixel-wide window puts the
    // display at x 3001, far beyond its right edge.
    m_label1->move(int(Width()) + 1, int(Height()) + 1);
}

void frmCD::selectScript() {
    // "0" stands for no stored choice; the default script is then chosen and saved.
    m_engine.setSkinDir(
        m_environment.settings.text(QStringLiteral("Skindirectory"), QStringLiteral("0")));
    if (m_engine.SkinDir() == QLatin1String("0")) {
        m_engine.setSkinDir(SkinFiles::defaultScriptPath(platform::ProgramFolder::path()));
        m_environment.settings.save(QStringLiteral("Skindirectory"), m_engine.SkinDir());
    }
}

void frmCD::applyWindowSize(const SkinScript& script) {
    resize(script.clientWidth() ? pixels(*script.clientWidth()) : width(),
           script.clientHeight() ? pixels(*script.clientHeight()) : height());
}

void frmCD::applyButtons(const SkinScript& script) {
    for (size_t i = 0; i < m_buttons.size(); ++i)
        setFieldGeometry(m_buttons[i], script.button(SkinButton(i)));
}

// Returns whether round window mode was on and is now switched off.
bool frmCD::applyRoundMode(const SkinScript& script) {
    const bool round = script.roundWindow() && !m_engine.SafeMode();
    // Read before setMode below overwrites the mode left by the previous load.
    const bool switchedOff = m_engine.Mode() && !script.roundWindow();
    if (round)
        ApplyRoundWindow();
    // The saved and engine modes are the effective ones, which safe mode keeps off.
    m_environment.settings.saveBoolean(QStringLiteral("RoundWindowMode"), round);
    m_engine.setMode(round);
    return switchedOff;
}

void frmCD::applyDisplay(const SkinScript& script) {
    const bool show = script.showDisplay();
    m_environment.settings.saveBoolean(QStringLiteral("ShowTime"), show);
    m_label1->setVisible(show);
    // The position is applied first so that a hidden display is then moved out of sight; the size
    // comes after and holds either way.
    setFieldGeometry(m_label1,
                     {std::nullopt, std::nullopt, script.displayLeft(), script.displayTop()});
    if (!m_environment.settings.boolean(QStringLiteral("ShowTime"), false))
        hideDisplay();
    setFieldGeometry(m_label1,
                     {script.displayWidth(), script.displayHeight(), std::nullopt, std::nullopt});
    // A size that does not convert leaves the display's font size as the last skin set it.
    QFont font = m_label1->font();
    font.setFamily(script.fontName());
    if (script.fontSize() && *script.fontSize() > 0)
        font.setPointSizeF(*script.fontSize());
    font.setBold(script.fontBold());
    font.setItalic(script.fontItalic());
    m_label1->setFont(font);
    m_label1->setFrameShape(script.displayBorder() ? QFrame::Box : QFrame::NoFrame);
    m_label1->setLineWidth(1);
    setColours(m_label1, script.displayBackground(), script.displayTextColour());
    // A transparent display fills no background, so the window's picture shows behind the text.
    m_label1->setAutoFillBackground(!script.transparentDisplay());
}

void frmCD::applyPlayList(const SkinScript& script) {
    frmPlayList& playList = PlayList();
    playList.setListPlace(placed(playList.listPlace(), {script.listWidth(), script.listHeight(),
                                                        script.listLeft(), script.listTop()}));
    const QRect list = playList.listPlace();
    QLabel* label = playList.Label1();
    // Centres the label 5 pixels below the list: a list at x 10 that is 200 wide and a label 60
    // wide give x = 10 + 100 - 30 = 80.
    label->move(list.x() + list.width() / 2 - label->width() / 2, list.y() + list.height() + 5);
    // Takes the colours applyDisplay has just put on the display, so that step must come first.
    const QPalette colours = m_label1->palette();
    playList.setListColours(colours.color(QPalette::Window), colours.color(QPalette::WindowText));
    setColours(label, colours.color(QPalette::Window), colours.color(QPalette::WindowText));
    playList.SizeX(script.playlistWidthNumber());
    playList.SizeY(script.playlistHeightNumber());
    if (m_engine.Mode())
        playList.vskRoundWindow();
}

// Returns false when the background or a released button bitmap cannot be loaded; a missing
// playlist bitmap falls back to the default skin's.
bool frmCD::loadBitmaps() {
    const QString folder = skinFolder();
    if (!loadPicture(folder + u'/' + SkinFiles::BackgroundName))
        return false;
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (!m_buttons[i]->loadPicture(folder + u'/' +
                                       SkinFiles::buttonBitmap(SkinButton(i), false)))
            return false;
    frmPlayList& playList = PlayList();
    // The fallback's own result is not checked; the load goes on either way.
    if (!playList.loadPicture(folder + u'/' + SkinFiles::PlaylistName))
        playList.loadPicture(platform::ProgramFolder::path() + QStringLiteral("/Skins/") +
                             SkinFiles::DefaultSkin + u'/' + SkinFiles::PlaylistName);
    return true;
}

void frmCD::onImageError() {
    // The default skin's own broken bitmap is rebuilt from the pristine copy rather than
    // restarting the player into the same error for ever.
    if (m_engine.SkinDir() == SkinFiles::defaultScriptPath(platform::ProgramFolder::path())) {
        m_repair.RepairDefaultSkin();
        return;
    }
    platform::MessageBox::show(
        QStringLiteral("There is a problem with one of the images in the selected skin. The "
                       "default skin has been set and the program will now restart."),
        QStringLiteral("Error."), platform::MessageBox::Icon::Critical);
    // This process ends after the start is tried, whether or not the new player started.
    m_repair.SetDefaultSkinAndRestart();
    endProgram();
}

void frmCD::shapeWindows() {
    // One DIB is reused: it is filled from the main picture for the main region, then from the
    // playlist's picture for the playlist region, each time with the skin key colour.
    cDIBSection dib;
    dib.CreateFromPicture(Picture());
    m_mainRegion.Create(dib, SkinKeyColourValue);
    m_mainRegion.setApplied(this, true);
    frmPlayList& playList = PlayList();
    dib.CreateFromPicture(playList.Picture());
    m_playListRegion.Create(dib, SkinKeyColourValue);
    m_playListRegion.setApplied(&playList, true);
}

} // namespace quillon
