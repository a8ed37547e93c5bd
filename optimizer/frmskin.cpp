/*
 * Runs the optimizer's main window: a frameless window shaped to its picture, with tab labels that
 * switch between a skin list page, an options page and a visualisation page, plus links to the
 * skin editor, the about window and a skins web page. The constructor builds the controls, but the
 * skin list, the switch values, the credits scroller and the window shape come only from
 * Form_Load, which must run before the window is used. Clicks on link labels and releases on the
 * docking box reach eventFilter. A skin choice goes through m_rules and is then announced to the
 * editor by skinChosen. Archives from the install button or from a drop go through
 * installSkinArchive, which reloads the list afterwards.
 */
#include "optimizer/frmskin.h"

#include "imaging/cDIBSection.h"
#include "optimizer/OptimizerLayout.h"
#include "optimizer/SkinPreview.h"
#include "optimizer/WebPages.h"
#include "optimizer/archive/SkinArchiveDialogs.h"
#include "optimizer/archive/SkinArchiveInstaller.h"
#include "optimizer/frmVeskor.h"
#include "platform/FileDrop.h"
#include "platform/MessageBox.h"
#include "platform/PressableLabel.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowDrag.h"
#include "skin/SkinKeyColour.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace quillon::optimizer {
namespace {

namespace Layout = OptimizerLayout;

// Page indexes passed to showPage; each index decides which controls or frame are visible.
constexpr int kSkinPage = 0;
constexpr int kOptionsPage = 1;
constexpr int kVisPage = 2;

// Converts twips to pixels at 15 twips per pixel, truncating: twips(1550) is 103, twips(1325) is
// 88 and twips(1500) is 100.
constexpr int twips(int value) {
    return value / 15;
}

// The media-file types the file-types group offers: caption and extension.
const QList<std::pair<QString, QString>> kFileTypes{
    {QStringLiteral("WAV - Digital audio"), QStringLiteral(".wav")},
    {QStringLiteral("MID - MIDI music synthesis files"), QStringLiteral(".mid")},
    {QStringLiteral("MP3 - MPEG Layer 3 compressed audio"), QStringLiteral(".mp3")},
    {QStringLiteral("AVI - Windows video"), QStringLiteral(".avi")},
    {QStringLiteral("MPG - MPEG video"), QStringLiteral(".mpg")},
};

// The link="true" rules match the dynamic property that linkLabel sets, which gives link labels
// their green colour and white on hover.
const QString kStyle =
    QStringLiteral("QLabel, QCheckBox, QGroupBox { color: #d6dfeb; background: transparent; }"
                   "QLabel[link=\"true\"] { color: #74e0b4; }"
                   "QLabel[link=\"true\"]:hover { color: #ffffff; }"
                   "QListWidget { background: #181c24; color: #e8eef5; border: 1px solid #0a0c10; }"
                   "QListWidget::item:selected { background: #2f6d8a; color: white; }"
                   "QPushButton { color: #e8eef5; background: #4a5566; border: 1px solid #0a0c10;"
                   " border-radius: 4px; padding: 3px 8px; }"
                   "QPushButton:pressed { background: #262b34; }"
                   "QCheckBox::indicator { width: 11px; height: 11px; border: 1px solid #8a96a8;"
                   " border-radius: 2px; background: #181c24; }"
                   "QCheckBox::indicator:checked { background: #74e0b4; border-color: #c8f5e2; }"
                   "QCheckBox::indicator:indeterminate { background: #5a6577; }"
                   "QGroupBox { border: 1px solid #5a6577; border-radius: 6px; margin-top: 8px; }"
                   "QGroupBox::title { subcontrol-origin: margin; left: 8px; }");

// Sets the object name and the accessible name, then returns the same pointer, so a call can wrap
// a new expression.
template <typename Control>
Control* named(Control* control, const QString& name, const QString& accessible) {
    control->setObjectName(name);
    control->setAccessibleName(accessible);
    return control;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption,
                    const QString& tip, int top) {
    auto* box = named(new QCheckBox(caption, parent), name, caption);
    box->setToolTip(tip);
    // Every option box sits 8 px in and is 370 by 20. Callers pass tops 22 apart (4, 26, 48, 70)
    // so the boxes do not overlap.
    box->setGeometry(8, top, 370, 20);
    return box;
}

// The skin archives among the files of a drop.
QStringList droppedArchives(const QMimeData* data) {
    // Null mime data, or data without URLs, gives an empty list, which dragEnterEvent and
    // dropEvent treat as a drop to refuse.
    QStringList archives;
    if (data && data->hasUrls())
        for (const QString& path : platform::droppedLocalFiles(data->urls()))
            if (SkinArchiveInstaller::looksLikeArchive(path))
                archives << path;
    return archives;
}

// The installed skin's checker warnings, as qlnopt --install-skin prints them, for a message.
QString installedWithWarnings(const SkinArchiveInstaller::Result& result) {
    // With message "X" and warnings a and b the text is "X.", a blank line, the "checker warns:"
    // line, then "warning: a" and "warning: b" on their own lines.
    QString text = result.message +
                   QStringLiteral(".\n\nThe player will load it, but the skin checker warns:");
    for (const QString& warning : result.warnings)
        text += QStringLiteral("\nwarning: ") + warning;
    return text;
}

} // namespace

// The later initialisers read the members, not the parameters, because registry has already been
// moved into m_registry. m_rules takes m_registration, so m_registration must already be built.
frmskin::frmskin(Settings settings, Registry registry)
    : QWidget(nullptr, Qt::FramelessWindowHint), m_settings(settings),
      m_registry(std::move(registry)), m_registration(m_registry, platform::ProgramFolder::path()),
      m_rules(m_settings, m_registration, platform::ProgramFolder::path()),
      m_picture(backgroundPicture()), m_editor(m_settings) {
    setObjectName(QStringLiteral("frmskin"));
    setWindowTitle(QStringLiteral("Veskor QLN Optimizer"));
    setAccessibleName(windowTitle());
    setFixedSize(Layout::Window);
    setStyleSheet(kStyle);
    buildControls();
    // A skin archive dropped anywhere on the window is installed.
    setAcceptDrops(true);
    // skinChosen's script path is dropped here; the editor is only told that the chosen skin
    // changed.
    connect(this, &frmskin::skinChosen, this, [this] { m_editor.skinChanged(); });
    // The timer gets its interval here but only starts in Form_Load, because tmrScroller_Timer
    // dereferences m_scroller and only Form_Load creates it.
    tmrScroller.setInterval(CreditsScroller::Interval);
    connect(&tmrScroller, &QTimer::timeout, this, &frmskin::tmrScroller_Timer);
}

frmskin::~frmskin() {
    delete m_about;
}

// Read from the resource on every call; frmVeskor also uses it for its size and background.
QPixmap frmskin::backgroundPicture() {
    return QPixmap(QStringLiteral(":/resources/picture/frmskin.bmp"));
}

QLabel* frmskin::linkLabel(const QString& caption, const QString& tip, const QRect& where,
                           QAccessible::Role role) {
    auto* label = new platform::PressableLabel(caption, this, role);
    label->setAccessibleName(caption);
    label->setToolTip(tip);
    label->setGeometry(where);
    // The property is what kStyle's link rules select on. The event filter routes the label's
    // mouse releases to eventFilter, which turns them into actions.
    label->setProperty("link", true);
    label->installEventFilter(this);
    return label;
}

void frmskin::buildControls() {
    const QRect tab = Layout::Tabs;
    int row = 0;
    // Each call takes the next row, 34 px lower than the last, so the five tabs sit at tab.y()
    // plus 0, 34, 68, 102 and 136.
    const auto nextTab = [&] { return QRect(tab.x(), tab.y() + 34 * row++, tab.width(), 22); };
    lblSkins = named(linkLabel(QStringLiteral("Select Skin"),
                               QStringLiteral("Choose a skin for Quillon"), nextTab()),
                     QStringLiteral("lblSkins"), QStringLiteral("Select Skin"));
    lbloptions = named(
        linkLabel(QStringLiteral("QLN Options"), QStringLiteral("Quillon options"), nextTab()),
        QStringLiteral("lbloptions"), QStringLiteral("QLN Options"));
    lblVis = named(linkLabel(QStringLiteral("Visualization"),
                             QStringLiteral("Visualization options"), nextTab()),
                   QStringLiteral("lblVis"), QStringLiteral("Visualization"));
    lblEditSkin = named(linkLabel(QStringLiteral("Edit Skin"),
                                  QStringLiteral("Create and edit a skin here"), nextTab()),
                        QStringLiteral("lblEditSkin"), QStringLiteral("Edit Skin"));
    lblVeskor = named(linkLabel(QStringLiteral("Veskor"),
                                QStringLiteral("Home of cranberry pancakes and divinity pictures"),
                                nextTab()),
                      QStringLiteral("lblVeskor"), QStringLiteral("Veskor"));
    lblClose =
        named(linkLabel(QStringLiteral("- Close -"), QString(), Layout::Close, QAccessible::Button),
              QStringLiteral("lblClose"), QStringLiteral("Close"));
    lblClose->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {lblSkins, lbloptions, lblVis, lblEditSkin, lblVeskor, lblClose})
        label->setCursor(Qt::PointingHandCursor);

    lblScroller = named(new QLabel(this), QStringLiteral("lblScroller"), QStringLiteral("Credits"));
    lblScroller->setGeometry(Layout::Scroller);
    lblScroller->setStyleSheet(QStringLiteral("color: #6edcff; font-family: monospace;"));

    // The pages must be built before showPage, which reads every page's controls and frames.
    buildSkinPage();
    buildOptionsPage();
    buildVisPage();
    showPage(kSkinPage);
}

void frmskin::buildSkinPage() {
    Combo1 =
        named(new QListWidget(this), QStringLiteral("Combo1"), QStringLiteral("Installed skins"));
    Combo1->setToolTip(QStringLiteral("List of installed skins"));
    Combo1->setGeometry(Layout::SkinList);
    // Each change of current row refreshes the preview first and then tries to choose the skin.
    connect(Combo1, &QListWidget::currentRowChanged, this, [this](int row) {
        showPreview(row);
        Combo1_Click(row);
    });
    // Choosing the skin that is already chosen writes it again.
    connect(Combo1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // currentRowChanged does not fire for a click on the row that is already current. This
        // catches that click, but only when the row is the last one chosen, so other rows are
        // never chosen twice.
        const int row = Combo1->row(item);
        if (row == m_lastChosen)
            Combo1_Click(row);
    });
    imgPreview =
        named(new QLabel(this), QStringLiteral("imgPreview"), QStringLiteral("Skin preview"));
    imgPreview->setGeometry(Layout::Preview);
    imgPreview->setAlignment(Qt::AlignCenter);
    imgPreview->setWordWrap(true);

    const QRect list = Layout::SkinList;
    lblInstalledSkins = named(new QLabel(this), QStringLiteral("lblInstalledSkins"),
                              QStringLiteral("Installed skins count"));
    lblInstalledSkins->setToolTip(QStringLiteral("Total number of skins installed on your PC"));
    lblInstalledSkins->setGeometry(list.x(), list.bottom() + 8, 200, 20);
    lblDownloadSkins = named(linkLabel(QStringLiteral("Download new skins from the Internet"),
                                       QStringLiteral("Skins are a free download"),
                                       QRect(list.x(), list.bottom() + 32, 300, 20)),
                             QStringLiteral("lblDownloadSkins"),
                             QStringLiteral("Download new skins from the Internet"));
    // Copies the pointing hand that buildControls set on lblSkins, so buildSkinPage has to run
    // after that loop.
    lblDownloadSkins->setCursor(lblSkins->cursor());
    cmdInstallSkin = named(new QPushButton(QStringLiteral("Install skin…"), this),
                           QStringLiteral("cmdInstallSkin"), QStringLiteral("Install skin…"));
    cmdInstallSkin->setToolTip(
        QStringLiteral("Install a skin you downloaded (.zip, .tar.gz or .tar.xz)"));
    cmdInstallSkin->setGeometry(list.x(), list.bottom() + 58, 110, 24);
    connect(cmdInstallSkin, &QPushButton::clicked, this, &frmskin::cmdInstallSkin_Click);
}

void frmskin::cmdInstallSkin_Click() {
    const QString archive = SkinArchiveDialogs::archiveToInstall(this);
    // An empty path installs nothing.
    if (!archive.isEmpty())
        installSkinArchive(archive);
}

bool frmskin::installSkinArchive(const QString& archivePath) {
    using WhenTaken = SkinArchiveInstaller::WhenTaken;
    const SkinArchiveInstaller installer(m_rules.skins().skinsFolder());
    SkinArchiveInstaller::Result result = installer.install(archivePath);
    // On a name clash the user decides. Any answer other than Yes or No returns false with nothing
    // installed; Yes retries with Replace and No retries with KeepBoth.
    if (result.outcome == SkinArchiveInstaller::Result::Outcome::NameTaken) {
        const auto answer = platform::MessageBox::show(
            QStringLiteral("A skin named \"%1\" is installed already.\n\nYes replaces it with "
                           "the new one; No installs the new one beside it; Cancel installs "
                           "nothing.")
                .arg(result.name),
            QStringLiteral("Install skin"), platform::MessageBox::Icon::Question,
            platform::MessageBox::Buttons::YesNoCancel, this);
        if (answer != platform::MessageBox::Answer::Yes &&
            answer != platform::MessageBox::Answer::No)
            return false;
        result = installer.install(archivePath, answer == platform::MessageBox::Answer::Yes
                                                    ? WhenTaken::Replace
                                                    : WhenTaken::KeepBoth);
    }
    // A failure from either attempt, including the retry, shows result.message and returns false.
    if (!result.installed()) {
        platform::MessageBox::show(result.message, QStringLiteral("Install skin"),
                                   platform::MessageBox::Icon::Critical,
                                   platform::MessageBox::Buttons::Ok, this);
        return false;
    }
    // Switches to the skin page and rescans the list with the new skin selected. Selecting it
    // fires currentRowChanged, and so Combo1_Click, while ReloadSkinList holds m_rules as not
    // loaded.
    showPage(kSkinPage);
    ReloadSkinList(result.name);
    // Said after the list shows the new skin; a skin without warnings installs without a word.
    if (!result.warnings.isEmpty())
        platform::MessageBox::show(installedWithWarnings(result), QStringLiteral("Install skin"),
                                   platform::MessageBox::Icon::Exclamation,
                                   platform::MessageBox::Buttons::Ok, this);
    return true;
}

void frmskin::dragEnterEvent(QDragEnterEvent* event) {
    // Only a drag carrying at least one skin archive is accepted; any other drag stays refused.
    if (!droppedArchives(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void frmskin::dropEvent(QDropEvent* event) {
    const QStringList archives = droppedArchives(event->mimeData());
    if (archives.isEmpty())
        return;
    event->acceptProposedAction();
    // Archives install one after another. A failed or cancelled one does not stop the rest, and
    // each may ask its own questions.
    for (const QString& archive : archives)
        installSkinArchive(archive);
}

void frmskin::buildOptionsPage() {
    frameOptions =
        named(new QFrame(this), QStringLiteral("frameOptions"), QStringLiteral("QLN Options"));
    // Sized so that, once showPage moves it to (103, 88), it ends at Page's right and bottom.
    // buildFileTypes sizes its group from this size, so the resize must come first.
    frameOptions->resize(Layout::Page.right() - twips(1550), Layout::Page.bottom() - twips(1325));
    Check1 = checkBox(frameOptions, QStringLiteral("Check1"),
                      QStringLiteral("Docking enabled - snap to edge of screen"),
                      QStringLiteral("Moves the QLN window to the exact edge of the screen"), 4);
    Check5 = checkBox(frameOptions, QStringLiteral("Check5"),
                      QStringLiteral("Embed in Desktop - run QLN at boot time"),
                      QStringLiteral("Launches QLN at Windows start so you are always ready for "
                                     "music"),
                      26);
    Check6 =
        checkBox(frameOptions, QStringLiteral("Check6"), QStringLiteral("Repeat CD at end of disc"),
                 QStringLiteral("QLN can play the loaded CD continuously"), 48);
    Check2 = checkBox(frameOptions, QStringLiteral("Check2"),
                      QStringLiteral("Snap Playlist to bottom of QLN window"),
                      QStringLiteral("Always keeps the playlist attached to the main window"), 70);
    // Each box reports its check state to the switch it stands for. Form_Load later sets the boxes
    // from the same switches, which fires these connections too.
    const QList<std::pair<QCheckBox*, OptionsRules::Switch>> switches{
        {Check1, OptionsRules::Switch::Docking},
        {Check2, OptionsRules::Switch::PlayListSnap},
        {Check5, OptionsRules::Switch::RunAsService},
        {Check6, OptionsRules::Switch::RepeatDisc}};
    for (const auto& [box, which] : switches)
        connect(box, &QCheckBox::stateChanged, this, [this, which](int state) {
            m_rules.switchChanged(which, static_cast<Qt::CheckState>(state));
        });
    // Only Check1 is watched, for the docking mouse-up handling in eventFilter.
    Check1->installEventFilter(this);

    const QString cdTip = QStringLiteral("Sets QLN to automatically play inserted CD's");
    Command8 = named(new QPushButton(QStringLiteral("Set as Default CD Player"), frameOptions),
                     QStringLiteral("Command8"), QStringLiteral("Set as Default CD Player"));
    Command8->setToolTip(cdTip);
    Command8->setGeometry(8, 100, 170, 26);
    connect(Command8, &QPushButton::clicked, this,
            [this] { m_registration.makeDefaultCdPlayer(); });
    auto* label3 = named(
        new QLabel(QStringLiteral("Make Quillon the CD player on this computer"), frameOptions),
        QStringLiteral("Label3"), QStringLiteral("Make Quillon the CD player on this computer"));
    label3->setToolTip(cdTip);
    label3->setWordWrap(true);
    label3->setGeometry(186, 96, 190, 34);
    buildFileTypes(frameOptions);
}

void frmskin::buildFileTypes(QWidget* parent) {
    Frame5 = named(new QGroupBox(QStringLiteral("Filetypes"), parent), QStringLiteral("Frame5"),
                   QStringLiteral("Filetypes"));
    Frame5->setGeometry(4, 136, parent->width() - 10, parent->height() - 140);
    auto* text = new QLabel(QStringLiteral("Quillon opens the checked types of files when you "
                                           "double-click them."),
                            Frame5);
    text->setAccessibleName(text->text());
    text->setWordWrap(true);
    text->setGeometry(8, 16, Frame5->width() - 16, 28);
    for (qsizetype i = 0; i < kFileTypes.size(); ++i) {
        auto* box = named(new QCheckBox(kFileTypes[i].first, Frame5),
                          QStringLiteral("FileType%1").arg(i), kFileTypes[i].first);
        // The first three types go in a left column at x 8, 216 wide; the rest go at x 226, 140
        // wide. Rows are 18 apart from 46, so type 3 is at 46 and type 4 at 64.
        box->setGeometry(i < 3 ? 8 : 226, 46 + 18 * (i % 3), i < 3 ? 216 : 140, 18);
        QFont small = box->font();
        // Each type's box uses a font at 85% of its default size so the two columns fit the group.
        small.setPointSizeF(small.pointSizeF() * 0.85);
        box->setFont(small);
        fileTypeBoxes << box;
    }
    Command5 = named(new QPushButton(QStringLiteral("Set Filetypes"), Frame5),
                     QStringLiteral("Command5"), QStringLiteral("Set Filetypes"));
    Command5->setToolTip(QStringLiteral("Set Filetypes in Window Registry"));
    Command5->setGeometry(196, 100, 120, 24);
    auto* note =
        new QLabel(QStringLiteral("Other programs keep the types you leave clear."), Frame5);
    note->setAccessibleName(note->text());
    note->setWordWrap(true);
    note->setGeometry(8, 100, 184, 30);
    connect(Command5, &QPushButton::clicked, this, &frmskin::setFileTypes);
}

void frmskin::setFileTypes() {
    bool ok = true;
    // The registration is called before && so that every checked type is tried even after one
    // fails; ok ends false if any of them failed. Unchecked types are never touched.
    for (qsizetype i = 0; i < fileTypeBoxes.size(); ++i)
        if (fileTypeBoxes[i]->isChecked())
            ok = m_registration.registerMediaFile(kFileTypes[i].second) && ok;
    if (!ok)
        platform::MessageBox::show(
            QStringLiteral("Quillon could not make itself the program for every checked type."),
            QStringLiteral("Veskor Quillon"), platform::MessageBox::Icon::Critical);
}

void frmskin::buildVisPage() {
    frameVis = named(new QFrame(this), QStringLiteral("frameVis"), QStringLiteral("Visualization"));
    // It is placed 100 px in rather than 103, so it is 3 px wider than frameOptions.
    frameVis->resize(Layout::Page.right() - twips(1500), Layout::Page.bottom() - twips(1325));
    auto* title = named(new QLabel(QStringLiteral("Configure Visualizer"), frameVis),
                        QStringLiteral("Label9"), QStringLiteral("Configure Visualizer"));
    title->setGeometry(8, 4, 300, 20);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    Command7 = named(new QPushButton(QStringLiteral("Configure Visualizer..."), frameVis),
                     QStringLiteral("Command7"), QStringLiteral("Configure Visualizer..."));
    Command7->setToolTip(QStringLiteral("GEISS makes cool visuals to the music"));
    Command7->setGeometry(8, 32, 260, 26);
    connect(Command7, &QPushButton::clicked, this, [this] { m_rules.configureVisualiser(); });
    const QString recordText = QStringLiteral("Your sound card's record setting must be set to "
                                              "CD Audio in order to display graphics.");
    auto* record = named(new QLabel(recordText, frameVis), QStringLiteral("Label9_1"), recordText);
    record->setWordWrap(true);
    record->setGeometry(8, 72, 360, 40);
    Command13 =
        named(new QPushButton(QStringLiteral("Configure Windows Record Panel..."), frameVis),
              QStringLiteral("Command13"), QStringLiteral("Configure Windows Record Panel..."));
    Command13->setToolTip(QStringLiteral("Windows must be configured properly for GEISS to work"));
    Command13->setGeometry(8, 118, 260, 26);
    connect(Command13, &QPushButton::clicked, this, [this] { m_rules.configureRecordPanel(); });
}

bool frmskin::Form_Load(const AnotherInstance& anotherInstance) {
    // An empty callback skips the check. It is asked twice, before and after the skin list is
    // filled, and a true answer returns false without finishing the load.
    if (anotherInstance && anotherInstance())
        return false;
    // While loaded is false, the list fill and the setChecked calls below still reach m_rules
    // through currentRowChanged and stateChanged. It is set true only once all of that is done.
    m_rules.setLoaded(false);
    m_scroller = std::make_unique<CreditsScroller>(m_settings, m_rules.playerVersion());
    fillSkinList();
    if (anotherInstance && anotherInstance())
        return false;
    m_rules.firstRunStep();
    const QList<std::pair<QCheckBox*, OptionsRules::Switch>> switches{
        {Check6, OptionsRules::Switch::RepeatDisc},
        {Check5, OptionsRules::Switch::RunAsService},
        {Check2, OptionsRules::Switch::PlayListSnap},
        {Check1, OptionsRules::Switch::Docking}};
    // setChecked fires stateChanged, so each box also passes its value back through switchChanged.
    for (const auto& [box, which] : switches)
        box->setChecked(m_rules.switchValue(which));
    // The versions are read now, after the first run, as the load reads them.
    m_scroller = std::make_unique<CreditsScroller>(m_settings, m_rules.playerVersion());
    tmrScroller.start();
    m_rules.setLoaded(true);

    // The shape is built from the same picture the window paints, using SkinKeyColourValue, and is
    // applied last, after the controls are set.
    cDIBSection picture;
    picture.CreateFromPicture(m_picture);
    m_shape.Create(picture, SkinKeyColourValue);
    m_shape.setApplied(this, true);
    return true;
}

void frmskin::fillSkinList() {
    // Selects whichever skin m_rules reports as current.
    ReloadSkinList(m_rules.currentSkinName());
}

void frmskin::ReloadSkinList(const QString& select) {
    // Rescans first, so the names, the count caption and the index below all come from the folder
    // as it is now.
    m_rules.skins().scan();
    // The loaded flag is saved and cleared while the list is cleared and refilled, because that
    // fires currentRowChanged into Combo1_Click. Restoring it leaves it false during Form_Load and
    // true after an install.
    const bool wasLoaded = m_rules.loaded();
    m_rules.setLoaded(false);
    Combo1->clear();
    Combo1->addItems(m_rules.skins().names());
    lblInstalledSkins->setText(m_rules.skins().countCaption());
    Combo1->setCurrentRow(static_cast<int>(m_rules.skins().indexOf(select)));
    // Called directly because currentRowChanged does not fire when the new row equals the old one,
    // for example -1 after clear() when setCurrentRow is also given -1.
    showPreview(Combo1->currentRow());
    m_rules.setLoaded(wasLoaded);
}

void frmskin::showPreview(int row) {
    // A negative row, as with an empty list, blanks both the picture and the text.
    if (row < 0) {
        imgPreview->setPixmap({});
        imgPreview->setText(QString());
        return;
    }
    const SkinPreview::Result preview =
        SkinPreview::render(m_rules.skins().folderPath(row), Layout::Preview.size());
    // A null image shows the problem text in place of a picture.
    if (preview.image.isNull()) {
        imgPreview->setPixmap({});
        imgPreview->setText(preview.problem);
    } else {
        imgPreview->setPixmap(QPixmap::fromImage(preview.image));
    }
    // Set on both paths, so the description always matches this preview's problem, even when it is
    // empty.
    imgPreview->setAccessibleDescription(preview.problem);
}

void frmskin::Combo1_Click(int row) {
    // If chooseSkin refuses the row, m_lastChosen keeps the earlier row and no signal is sent.
    if (!m_rules.chooseSkin(row))
        return;
    m_lastChosen = row;
    // The skin editor, when it is showing, reloads the chosen skin.
    emit skinChosen(m_rules.skins().scriptPath(row));
}

void frmskin::showPage(int page) {
    for (QWidget* control : std::initializer_list<QWidget*>{Combo1, imgPreview, lblInstalledSkins,
                                                            lblDownloadSkins, cmdInstallSkin})
        control->setVisible(page == kSkinPage);
    // The frames are moved on every call. The skin page controls sit directly on the window, so
    // only their visibility changes.
    frameOptions->move(twips(1550), twips(1325));
    frameOptions->setVisible(page == kOptionsPage);
    frameVis->move(twips(1500), twips(1325));
    frameVis->setVisible(page == kVisPage);
}

void frmskin::lblSkins_Click() {
    showPage(kSkinPage);
}

void frmskin::lbloptions_Click() {
    showPage(kOptionsPage);
}

void frmskin::lblVis_Click() {
    showPage(kVisPage);
}

void frmskin::ShowSkinEditor() {
    m_editor.show();
}

void frmskin::ShowAboutWindow() {
    // Created on the first call and kept; later calls show and raise that same window.
    if (!m_about)
        m_about = new frmVeskor(this);
    m_about->show();
    m_about->raise();
}

void frmskin::tmrScroller_Timer() {
    // Each tick's text replaces the whole label.
    lblScroller->setText(m_scroller->tick());
}

void frmskin::closeEvent(QCloseEvent* event) {
    // The about window and the skin editor live only as long as this window.
    if (m_about)
        m_about->close();
    m_editor.close();
    QWidget::closeEvent(event);
}

void frmskin::paintEvent(QPaintEvent*) {
    // The picture fills the whole background, and the controls paint over it.
    QPainter(this).drawPixmap(0, 0, m_picture);
}

void frmskin::mousePressEvent(QMouseEvent* event) {
    // FramelessWindowHint leaves no title bar, so a left press on the window's own area starts
    // moving the window.
    if (event->button() == Qt::LeftButton)
        platform::startWindowDrag(this);
}

bool frmskin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* release = static_cast<QMouseEvent*>(event);
        // A release of any button inside Check1 queues dockingMouseUp on a zero-delay timer. A
        // release that ends outside the box does not.
        if (watched == Check1 && Check1->rect().contains(release->position().toPoint()))
            // After the box has taken the click, which it handles either way.
            QTimer::singleShot(0, this, [this] { m_rules.dockingMouseUp(); });
        // Releases of other buttons return false, so the control still gets them.
        if (release->button() != Qt::LeftButton)
            return false;
        if (watched == lblSkins)
            lblSkins_Click();
        else if (watched == lbloptions)
            lbloptions_Click();
        else if (watched == lblVis)
            lblVis_Click();
        else if (watched == lblEditSkin)
            ShowSkinEditor();
        else if (watched == lblVeskor)
            ShowAboutWindow();
        else if (watched == lblDownloadSkins)
            PageOpener::shared().open(WebPages::Skins);
        else if (watched == lblClose)
            close();
    }
    // The base answer lets the event go on, so a watched control still sees its own release, for
    // example Check1 toggling.
    return QWidget::eventFilter(watched, event);
}

} // namespace quillon::optimizer
