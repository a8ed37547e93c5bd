/*
 * Builds the skin editor window as four tabs of widgets at fixed pixel positions, and moves a skin
 * between its script file, a SkinEditorState and those widgets. Loading waits for the first window
 * activation: Form_Activate reads the script named in the settings through vskloadscript::load,
 * starting from the form's own state, and setState fills the widgets. Edits to the numbered boxes,
 * the window style and the check boxes restart a 150 ms single-shot timer, so a burst of changes
 * ends in one refresh of the live preview. That refresh builds a script text from state() the same
 * way Save does; Save then writes it into the chosen script. Colours travel as integers with red
 * in the lowest byte.
 */
#include "optimizer/editor/frmedit.h"

#include "optimizer/archive/SkinArchiveDialogs.h"
#include "optimizer/archive/SkinArchiveWriter.h"
#include "optimizer/editor/SkinFieldValidator.h"
#include "optimizer/editor/SkinLivePreview.h"
#include "optimizer/editor/SkinScriptWriter.h"
#include "optimizer/editor/SkinShape.h"
#include "optimizer/editor/vskloadscript.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "player/settings/Settings.h"
#include "skin/SkinFiles.h"
#include "skin/SkinKeyColour.h"
#include "skin/SkinScript.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <utility>

namespace quillon {
namespace {

// Sizes in the layout tables are in twips; px turns them into pixels at this rate.
constexpr int kTwipsPerPixel = 15;
const QString kTitle = QStringLiteral("qlnopt");
// Settings key whose value is opened as the chosen skin's script file.
const QString kSkinDirectory = QStringLiteral("Skindirectory");
// Value read back when the key was never saved; every caller compares against it to mean that no
// skin is chosen.
const QString kUnset = QStringLiteral("0");

// Integer division truncates: 285 twips give 19 pixels, 600 give 40, 8445 give 563.
int px(int twips) {
    return twips / kTwipsPerPixel;
}

QColor toQColor(int32_t value) {
    // Red comes from the lowest byte: 0x0000FF becomes pure red and 0xFF0000 pure blue.
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

int32_t toColorValue(const QColor& colour) {
    // Inverse of toQColor, so a colour survives a round trip through the integer form.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// A single picker serves every editor window for the whole run; while it is empty, pickColor falls
// back to QColorDialog.
frmedit::ColorPicker& colorPicker() {
    static frmedit::ColorPicker picker;
    return picker;
}

QLabel* addLabel(QWidget* parent, const QString& text, int x, int y, bool bold = false) {
    auto* label = new QLabel(text, parent);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    // The label is sized to its text before it is placed, so callers give only the top-left
    // corner.
    label->adjustSize();
    label->move(x, y);
    return label;
}

// For any control whose constructor takes a caption and a parent; the caption also becomes the
// accessible name.
template <typename Control>
Control* addControl(QWidget* parent, const QString& caption, QRect geometry) {
    auto* control = new Control(caption, parent);
    control->setGeometry(geometry);
    control->setAccessibleName(caption);
    return control;
}

// A picture for the help tab: a bitmap painted around a shape in the key colour, and what the
// player makes of it.
QImage exampleBitmap() {
    QImage image(150, 110, QImage::Format_RGB32);
    // The image starts out in the key colour, so whatever the shapes leave uncovered, the rounded
    // corners included, is what the window shape removes.
    image.fill(skinKeyColour());
    QPainter painter(&image);
    // With antialiasing off, every edge pixel is either exactly the key colour or a shape colour,
    // which is the condition the help text warns about.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 70, 120));
    painter.drawRoundedRect(QRect(10, 20, 130, 70), 30, 30);
    painter.setBrush(QColor(220, 180, 60));
    painter.drawEllipse(QRect(55, 5, 40, 40));
    painter.setBrush(QColor(230, 230, 240));
    painter.drawRect(QRect(30, 50, 90, 20));
    return image;
}

QPixmap cutExample(const QImage& bitmap) {
    QPixmap picture(bitmap.size());
    // The clip region limits drawing to the pixels that are not key-coloured, so the cut-out parts
    // show this fill instead.
    picture.fill(QColor(0, 128, 128)); // the desktop behind the window
    QPainter painter(&picture);
    painter.setClipRegion(SkinShape::cutByKeyColour(bitmap));
    painter.drawImage(0, 0, bitmap);
    return picture;
}

} // namespace

// The widgets are built before the timer and the live preview exist; signals fired while building
// are absorbed by the null checks in scheduleLivePreview and moveEvent.
frmedit::frmedit(Settings settings, QWidget* parent)
    : QWidget(parent, Qt::Window), m_settings(settings) {
    setWindowTitle(QStringLiteral("Veskor Quillon Skin File Editor"));
    setFixedSize(px(8445), px(6705));
    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(rect());
    SSTab1->setAccessibleName(QStringLiteral("Skin editor tabs"));
    buildTab1();
    buildTab2();
    buildTab3();
    buildTab4();
    SSTab1->setCurrentIndex(0);
    // Keeps the preview's starting family, so state() carries a font name even before any skin is
    // loaded.
    m_previewFontName = TextPreview->font().family();

    m_livePreview = new SkinLivePreview(this);
    m_liveTimer = new QTimer(this);
    m_liveTimer->setSingleShot(true);
    // Each change restarts the single-shot timer, so the refresh fires once, 150 ms after the last
    // change.
    m_liveTimer->setInterval(150);
    connect(m_liveTimer, &QTimer::timeout, this, &frmedit::refreshLivePreview);

    // The tutorial is read at construction, while the skin script waits for the first activation.
    LoadTutorial(platform::ProgramFolder::path() + QStringLiteral("/skintutorial.txt"));
}

frmedit::~frmedit() = default;

frmedit* frmedit::open(Settings settings) {
    auto* window = new frmedit(settings);
    // With WA_DeleteOnClose the window frees itself when closed, so the returned pointer must not
    // be used after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void frmedit::setColorPicker(ColorPicker picker) {
    // Affects existing and later editor windows alike, because the picker is a single static.
    colorPicker() = std::move(picker);
}

// Each tab page holds one group box inset from the tab widget's size; the group box is returned as
// the parent for that tab's controls.
QGroupBox* frmedit::addTab(const QString& caption, const QString& frameCaption) {
    auto* page = new QWidget;
    SSTab1->addTab(page, caption);
    auto* frame = new QGroupBox(frameCaption, page);
    frame->setAccessibleName(caption);
    frame->setGeometry(4, 2, SSTab1->width() - 14, SSTab1->height() - 34);
    return frame;
}

void frmedit::guard(QLineEdit* box) {
    // The validator is parented to the box, so it is destroyed with it; its refusals appear under
    // both tabs through showRefusal.
    auto* validator = new SkinFieldValidator(box);
    connect(validator, &SkinFieldValidator::refused, this, &frmedit::showRefusal);
    box->setValidator(validator);
}

// The number must be from 1 to 44: it names the box TextN and is stored at m_text[number - 1],
// where TextBox finds it. A limit of 0 leaves the length open, which matches fieldLimit's result
// for uncapped fields. Each box is 40 by 19 pixels.
QLineEdit* frmedit::addBox(QWidget* parent, int number, const QString& name, int x, int y,
                           int limit) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("Text%1").arg(number));
    box->setAccessibleName(name);
    box->setGeometry(x, y, px(600), px(285));
    guard(box);
    if (limit > 0)
        box->setMaxLength(limit);
    connect(box, &QLineEdit::textChanged, this, &frmedit::scheduleLivePreview);
    m_text[number - 1] = box;
    return box;
}

// TextPreview must exist before setPreviewColors runs, because that call colours both the preview
// and the swatches built in buildDisplayBlock.
void frmedit::buildTab1() {
    Frame1 = addTab(QStringLiteral("QLN Window Options"), QStringLiteral("Editing Skin - "));
    buildLayoutGrid();
    buildDisplayBlock();

    TextPreview = new QLineEdit(QStringLiteral("Preview "), Frame1);
    TextPreview->setAccessibleName(QStringLiteral("Preview"));
    TextPreview->setGeometry(12, 356, 150, 36);
    TextPreview->setFrame(false);
    Command4 = addControl<QPushButton>(Frame1, QStringLiteral("Show Changes"), {172, 356, 110, 26});
    Command1 = addControl<QPushButton>(Frame1, QStringLiteral("Save and Apply changes"),
                                       {352, 372, 180, 26});
    connect(Command4, &QPushButton::clicked, this, &frmedit::Command4_Click);
    connect(Command1, &QPushButton::clicked, this, &frmedit::Save);
    LabelRefused1 = new QLabel(Frame1);
    LabelRefused1->setGeometry(12, 394, 335, 14);
    // m_liveTimer is still null at this point, so this call only paints the defaults and schedules
    // nothing.
    setPreviewColors(m_previewBackColor, m_previewForeColor);
}

// Row 0 is the skin itself with only Width and Height (boxes 1 and 2). Rows 1 to 7 take their
// names from SkinButtonNames and have four boxes each, so the grid numbers boxes 1 to 30, the
// range that state() and setState walk.
void frmedit::buildLayoutGrid() {
    static const std::array<int, 8> rowY{540, 1080, 1665, 2295, 2880, 3465, 4050, 4590};
    static const std::array<const char*, 4> columns{"Width", "Height", "X Pos", "Y Pos"};
    static const std::array<int, 4> boxX{720, 1980, 3195, 4500};
    static const std::array<int, 4> captionX{180, 1395, 2655, 3870};
    int number = 1;
    for (int row = 0; row < 8; ++row) {
        const QString rowName = QLatin1String(row == 0 ? "Skin" : SkinButtonNames[size_t(row - 1)]);
        // Each row heading sits 255 twips above its boxes: for the first row, 540 - 255 = 285
        // twips, which is 19 pixels.
        addLabel(Frame1, rowName, px(captionX[0]), px(rowY[row] - 255), true);
        for (int column = 0; column < (row == 0 ? 2 : 4); ++column) {
            const QString columnName = QLatin1String(columns[column]);
            addLabel(Frame1, columnName, px(captionX[column]), px(rowY[row]) + 2);
            QLineEdit* box = addBox(Frame1, number++, rowName + u' ' + columnName, px(boxX[column]),
                                    px(rowY[row]), 0);
            // The buttons' sizes come from their bitmaps; the form only carries them over.
            if (row > 0 && column < 2)
                box->setEnabled(false);
        }
    }
    Check6 =
        addControl<QCheckBox>(Frame1, QStringLiteral("All Buttons Same Size"), {12, 332, 200, 18});
    Check6->setEnabled(false);
}

// Box numbers and script field numbers differ in this block. displayBox pairs each box with the
// field whose limit it takes; for example, box 31 (Width) gets the limit of field 36, the field
// the loader writes into displayWidth.
void frmedit::buildDisplayBlock() {
    const int x = 352;
    addLabel(Frame1, QStringLiteral("Skin Author"), x, 18);
    TextAuthor = new QLineEdit(Frame1);
    TextAuthor->setObjectName(QStringLiteral("TextAuthor"));
    TextAuthor->setAccessibleName(QStringLiteral("Skin Author"));
    TextAuthor->setGeometry(x, 34, 190, 19);
    guard(TextAuthor);
    // The author box takes the same cap the loader uses when it reads the author field.
    TextAuthor->setMaxLength(quillon::vskloadscript::fieldLimit(SkinScript::AuthorField));

    Option1 = addControl<QRadioButton>(Frame1, QStringLiteral("Regular Window"), {x, 58, 190, 18});
    Option2 = addControl<QRadioButton>(Frame1, QStringLiteral("Round Window"), {x, 76, 190, 18});
    Option3 =
        addControl<QRadioButton>(Frame1, QStringLiteral("Transparent Window"), {x, 94, 190, 18});
    // The group makes the three styles exclusive; state() still tests Transparent first, then
    // Round, and falls back to Regular.
    auto* styles = new QButtonGroup(this);
    for (QRadioButton* option : {Option1, Option2, Option3}) {
        styles->addButton(option);
        connect(option, &QRadioButton::toggled, this, &frmedit::scheduleLivePreview);
    }
    Option1->setChecked(true);

    addLabel(Frame1, QStringLiteral("Display"), x, 122, true);
    Check4 = addControl<QCheckBox>(Frame1, QStringLiteral("Use Display"), {x + 68, 120, 120, 18});
    const auto displayBox = [&](int number, int field, const QString& name, int bx, int by) {
        addLabel(Frame1, name, bx, by + 2);
        addBox(Frame1, number, QStringLiteral("Display ") + name, bx + 40, by,
               quillon::vskloadscript::fieldLimit(field));
    };
    displayBox(31, 36, QStringLiteral("Width"), x, 142);
    displayBox(32, 37, QStringLiteral("Height"), x + 88, 142);
    displayBox(33, 34, QStringLiteral("X Pos"), x, 166);
    displayBox(34, 35, QStringLiteral("Y Pos"), x + 88, 166);
    Check3 = addControl<QCheckBox>(Frame1, QStringLiteral("Beveled"), {x, 190, 86, 18});
    Check5 = addControl<QCheckBox>(Frame1, QStringLiteral("Transparent"), {x + 88, 190, 104, 18});
    addLabel(Frame1, QStringLiteral("Font Face"), x, 216);
    addBox(Frame1, 35, QStringLiteral("Font Face"), x + 62, 214,
           quillon::vskloadscript::fieldLimit(SkinScript::FontNameField))
        ->setFixedWidth(128);
    addLabel(Frame1, QStringLiteral("Font Size"), x, 240);
    // Field 39 is the one the loader reads as the font size, so this box takes the same cap.
    addBox(Frame1, 36, QStringLiteral("Font Size"), x + 62, 238,
           quillon::vskloadscript::fieldLimit(39));
    Check1 = addControl<QCheckBox>(Frame1, QStringLiteral("Bold"), {x, 262, 86, 18});
    Check2 = addControl<QCheckBox>(Frame1, QStringLiteral("Italics"), {x + 88, 262, 104, 18});
    for (QCheckBox* check : {Check1, Check2, Check3, Check4, Check5})
        connect(check, &QCheckBox::toggled, this, &frmedit::scheduleLivePreview);

    // The swatch is a plain frame; setPreviewColors fills its Window palette role, and
    // autoFillBackground makes that colour show.
    const auto colourRow = [&](const QString& caption, int y, QFrame*& swatch, QPushButton*& pick) {
        addLabel(Frame1, caption, x, y);
        swatch = new QFrame(Frame1);
        swatch->setAccessibleName(caption);
        swatch->setFrameShape(QFrame::Box);
        swatch->setAutoFillBackground(true);
        swatch->setGeometry(x, y + 16, 24, 20);
        pick =
            addControl<QPushButton>(Frame1, QStringLiteral("Pick Color"), {x + 32, y + 14, 86, 24});
        pick->setAccessibleName(QStringLiteral("Pick ") + caption);
    };
    colourRow(QStringLiteral("Display Background Color"), 284, Shape1, Command2);
    colourRow(QStringLiteral("Display Text Color"), 326, Shape2, Command3);
    connect(Command2, &QPushButton::clicked, this, &frmedit::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmedit::Command3_Click);
}

// The playlist boxes keep the design's numbers, not a running order: 42, 41, 39 and 37 are the
// playlist's Width, Height, X and Y, and 44 and 43 are the window's Width and Height. Each box
// allows 4 characters.
void frmedit::buildTab2() {
    Frame2 = addTab(QStringLiteral("Playlist Options"), QStringLiteral("Editing Skin - "));
    const auto row = [&](const QString& heading, int y, std::initializer_list<int> numbers) {
        addLabel(Frame2, heading, 12, y, true);
        static const std::array<const char*, 4> columns{"Width", "Height", "X Pos", "Y Pos"};
        int column = 0;
        for (const int number : numbers) {
            const QString name = QLatin1String(columns[column]);
            const int x = 12 + column * 108;
            addLabel(Frame2, name, x, y + 28);
            addBox(Frame2, number, heading + u' ' + name, x + 44, y + 26, 4);
            ++column;
        }
    };
    row(QStringLiteral("Playlist"), 24, {42, 41, 39, 37});
    row(QStringLiteral("PlayList Window"), 90, {44, 43});
    // Every playlist box starts at 1; load clears these values before it reads the script's
    // fields.
    for (const int number : {37, 39, 41, 42, 43, 44})
        TextBox(number)->setText(QStringLiteral("1"));
    Label50 = new QLabel(
        QStringLiteral(
            "The playlist font and colors are the same as the ones chosen for the display box on "
            "the preceding tab. Even if you choose not to show the display window, you will set "
            "the colors of the playlist there. If no values are entered, the playlist will "
            "default to a small B/W window that matches the style of the main window - "
            "Rectangular or Round."),
        Frame2);
    Label50->setWordWrap(true);
    Label50->setGeometry(12, 160, 520, 90);
    Command5 = addControl<QPushButton>(Frame2, QStringLiteral("Save and Apply changes"),
                                       {12, 270, 180, 26});
    // The second tab's save button clicks Command1, so both buttons run the same Save.
    connect(Command5, &QPushButton::clicked, Command1, &QPushButton::click);
    CommandExport =
        addControl<QPushButton>(Frame2, QStringLiteral("Export skin…"), {200, 270, 150, 26});
    CommandExport->setToolTip(QStringLiteral("Save the skin as a .zip to share"));
    connect(CommandExport, &QPushButton::clicked, this, &frmedit::ExportSkin);
    LabelRefused2 = new QLabel(Frame2);
    LabelRefused2->setGeometry(12, 306, 520, 14);
}

void frmedit::buildTab3() {
    Frame3 = addTab(QStringLiteral("Using Transparent Windows"), QString());
    auto* help = new QLabel(
        QStringLiteral(
            "Quillon allows you to create odd shaped windows. You can shape the skin bitmap to "
            "any shape you want. To create a transparent window for QLN - use RGB color "
            "255,0,128. It is hot pink and one of the Windows system colors. Anything in that "
            "color will be masked out of the skin. Be careful though, it must be exactly "
            "255,0,128 and Anti-Aliasing in Photoshop can mess the edges of your layers up very "
            "easily."),
        Frame3);
    help->setWordWrap(true);
    help->setGeometry(12, 20, 520, 110);
    const QImage bitmap = exampleBitmap();
    auto* before = new QLabel(Frame3);
    before->setPixmap(QPixmap::fromImage(bitmap));
    before->setGeometry(30, 160, bitmap.width(), bitmap.height());
    before->setAccessibleName(QStringLiteral("A skin bitmap with the key colour"));
    addLabel(Frame3, QStringLiteral("<-This becomes this ->"), 196, 206);
    auto* after = new QLabel(Frame3);
    after->setPixmap(cutExample(bitmap));
    after->setGeometry(360, 160, bitmap.width(), bitmap.height());
    after->setAccessibleName(QStringLiteral("The window shape it becomes"));
}

void frmedit::buildTab4() {
    Frame4 = addTab(QStringLiteral("Skin Tutorial"), QString());
    Text38 = new QPlainTextEdit(Frame4);
    Text38->setObjectName(QStringLiteral("Text38"));
    Text38->setAccessibleName(QStringLiteral("Skin Tutorial"));
    Text38->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The tutorial lays out its lists in columns.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(8);
    Text38->setFont(fixed);
    Text38->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The editor is sized from the frame, so it fills the tab with a small margin.
    Text38->setGeometry(8, 18, Frame4->width() - 16, Frame4->height() - 26);
}

QLineEdit* frmedit::TextBox(int number) const {
    // Returns null outside 1 to 44 and for numbers that never got a box: 38 is the tutorial
    // editor, and addBox is never called with 40.
    return number >= 1 && number <= int(m_text.size()) ? m_text[number - 1] : nullptr;
}

bool frmedit::event(QEvent* event) {
    // Activation is handled here, before the base class processes the event.
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

void frmedit::moveEvent(QMoveEvent* event) {
    // Keeps the live preview beside the editor after every move; m_livePreview can still be null
    // while the constructor runs.
    QWidget::moveEvent(event);
    if (m_livePreview)
        m_livePreview->placeBeside(this);
}

void frmedit::Form_Activate() {
    // Cleared first: a message of the loader takes the activation and gives it back, and that
    // must not load again.
    const bool firstActivation = std::exchange(m_loadPending, false);
    if (firstActivation)
        vskloadscript();
    // Focus returns to the first grid box on every activation, not only the first one.
    TextBox(1)->setFocus();
    // Only after the first load is the live preview placed, shown if the editor is visible, and
    // drawn once straight away.
    if (firstActivation) {
        m_livePreview->placeBeside(this);
        if (isVisible())
            m_livePreview->show();
        refreshLivePreview();
    }
}

void frmedit::setFrameCaptions(const QString& skinName) {
    const QString caption = QStringLiteral("Editing skin - ") + skinName;
    Frame1->setTitle(caption);
    Frame2->setTitle(caption);
}

// An unset path or a file that cannot be opened shows a message and leaves the form as built.
// Otherwise the script is parsed on top of the current form state, so any value the parser does
// not touch keeps its form value.
void frmedit::vskloadscript() {
    const QString path = m_settings.text(kSkinDirectory, kUnset);
    // The captions are set from the path even when the open then fails.
    setFrameCaptions(quillon::vskloadscript::skinName(path));
    QFile file(m_settings.text(kSkinDirectory, kUnset));
    if (path == kUnset || !file.open(QIODevice::ReadOnly)) {
        // The form stays as designed, so nothing half-read can be saved over a skin.
        const QString why = path == kUnset ? QStringLiteral("No skin is chosen yet.")
                                           : QStringLiteral("The skin script %1 cannot be "
                                                            "opened (%2).")
                                                 .arg(path, file.errorString());
        platform::MessageBox::show(why + QStringLiteral(" The editor shows an empty form."), kTitle,
                                   platform::MessageBox::Icon::Exclamation,
                                   platform::MessageBox::Buttons::Ok, this);
        return;
    }
    // The script is read as Latin-1, unlike the tutorial, which is read as UTF-8.
    const QString text = QString::fromLatin1(file.readAll());
    file.close();
    setState(quillon::vskloadscript::load(text, state()));
}

SkinEditorState frmedit::state() const {
    SkinEditorState s;
    // The first 30 entries of m_text are the layout grid's boxes 1 to 30, in grid order.
    for (int i = 0; i < 30; ++i)
        s.layout[i] = m_text[i]->text();
    // If more than one style button were checked, Transparent would win over Round.
    s.windowStyle = Option3->isChecked()   ? SkinEditorState::WindowStyle::Transparent
                    : Option2->isChecked() ? SkinEditorState::WindowStyle::Round
                                           : SkinEditorState::WindowStyle::Regular;
    s.author = TextAuthor->text();
    s.useDisplay = Check4->isChecked();
    s.displayX = TextBox(33)->text();
    s.displayY = TextBox(34)->text();
    s.displayWidth = TextBox(31)->text();
    s.displayHeight = TextBox(32)->text();
    s.fontFace = TextBox(35)->text();
    s.fontSize = TextBox(36)->text();
    s.bold = Check1->isChecked();
    s.italics = Check2->isChecked();
    s.beveled = Check3->isChecked();
    s.transparent = Check5->isChecked();
    // This order makes playlist[0] to playlist[5] the playlist's Width, Height, X and Y, followed
    // by the window's Width and Height; setState uses the same order.
    const std::array<int, 6> playlistBoxes{42, 41, 39, 37, 44, 43};
    for (int i = 0; i < 6; ++i)
        s.playlist[i] = TextBox(playlistBoxes[i])->text();
    // The preview font fields hold what Command4_Click or setState last applied, not the current
    // text of the font boxes.
    s.previewFontName = m_previewFontName;
    s.previewFontSize = m_previewFontSize;
    s.previewBold = TextPreview->font().bold();
    s.previewItalic = TextPreview->font().italic();
    s.previewBorder = TextPreview->hasFrame();
    s.previewBackColor = m_previewBackColor;
    s.previewForeColor = m_previewForeColor;
    return s;
}

// Each setter can fire textChanged or toggled. Once loading has begun these only restart the
// timer, so a full setState ends in a single refresh.
void frmedit::setState(const SkinEditorState& s) {
    for (int i = 0; i < 30; ++i)
        m_text[i]->setText(s.layout[i]);
    Option1->setChecked(s.windowStyle == SkinEditorState::WindowStyle::Regular);
    Option2->setChecked(s.windowStyle == SkinEditorState::WindowStyle::Round);
    Option3->setChecked(s.windowStyle == SkinEditorState::WindowStyle::Transparent);
    TextAuthor->setText(s.author);
    Check4->setChecked(s.useDisplay);
    TextBox(33)->setText(s.displayX);
    TextBox(34)->setText(s.displayY);
    TextBox(31)->setText(s.displayWidth);
    TextBox(32)->setText(s.displayHeight);
    TextBox(35)->setText(s.fontFace);
    TextBox(36)->setText(s.fontSize);
    Check1->setChecked(s.bold);
    Check2->setChecked(s.italics);
    Check3->setChecked(s.beveled);
    Check5->setChecked(s.transparent);
    const std::array<int, 6> playlistBoxes{42, 41, 39, 37, 44, 43};
    for (int i = 0; i < 6; ++i)
        TextBox(playlistBoxes[i])->setText(s.playlist[i]);
    applyPreviewFont(s.previewFontName, s.previewFontSize, s.previewBold, s.previewItalic,
                     s.previewBorder);
    setPreviewColors(s.previewBackColor, s.previewForeColor);
}

// The name and size are stored even when the size is not applied, so state() returns them exactly
// as they were given.
void frmedit::applyPreviewFont(const QString& name, int size, bool bold, bool italic, bool border) {
    m_previewFontName = name;
    m_previewFontSize = size;
    QFont font = TextPreview->font();
    font.setFamily(name);
    // A size the font cannot take (no leading number) keeps the size the preview has.
    if (size > 0)
        font.setPointSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    TextPreview->setFont(font);
    TextPreview->setFrame(border);
}

// Both colours are stored first, then pushed to the preview as its Base and Text roles and to the
// swatches as their Window role, and the live preview is rescheduled.
void frmedit::setPreviewColors(int32_t backColor, int32_t foreColor) {
    m_previewBackColor = backColor;
    m_previewForeColor = foreColor;
    QPalette palette = TextPreview->palette();
    palette.setColor(QPalette::Base, toQColor(backColor));
    palette.setColor(QPalette::Text, toQColor(foreColor));
    TextPreview->setPalette(palette);
    for (const auto& [swatch, colour] : {std::pair{Shape1, backColor}, {Shape2, foreColor}}) {
        QPalette fill = swatch->palette();
        fill.setColor(QPalette::Window, toQColor(colour));
        swatch->setPalette(fill);
    }
    scheduleLivePreview();
}

void frmedit::Command4_Click() {
    // The border follows the Beveled box (Check3). The size text goes through leadingNumber, and
    // applyPreviewFont keeps the current point size for a result of 0 or less. The refresh below
    // runs at once, without the timer.
    applyPreviewFont(TextBox(35)->text(), SkinScript::leadingNumber(TextBox(36)->text()),
                     Check1->isChecked(), Check2->isChecked(), Check3->isChecked());
    refreshLivePreview();
}

void frmedit::Command2_Click() {
    pickColor(true);
}

void frmedit::Command3_Click() {
    pickColor(false);
}

void frmedit::pickColor(bool background) {
    // An installed picker replaces the dialog; both start from the current colour of the chosen
    // role.
    const QColor initial = toQColor(background ? m_previewBackColor : m_previewForeColor);
    const QColor picked = colorPicker()
                              ? colorPicker()(initial, this)
                              : QColorDialog::getColor(initial, this, QStringLiteral("Pick Color"));
    // An invalid colour means the picker or dialog was cancelled.
    if (!picked.isValid())
        return; // cancelled: the colours stay as they are
    m_pickedColor = toColorValue(picked);
    // m_colorParts is created on first use and then given every picked colour to split into bytes.
    if (!m_colorParts)
        m_colorParts = std::make_unique<rgb>();
    m_colorParts->setColor(m_pickedColor);
    if (background)
        setPreviewColors(m_pickedColor, m_previewForeColor);
    else
        setPreviewColors(m_previewBackColor, m_pickedColor);
}

void frmedit::Save() {
    // Runs first so the preview font saved as part of the state matches the font boxes.
    Command4_Click();
    m_scriptPath = m_settings.text(kSkinDirectory, kUnset);
    // With no skin chosen, the default script becomes the choice and nothing is written; a second
    // Save writes into that script.
    if (m_scriptPath == kUnset) {
        m_scriptPath = SkinFiles::defaultScriptPath(platform::ProgramFolder::path());
        m_settings.save(kSkinDirectory, m_scriptPath);
        platform::MessageBox::show(
            QStringLiteral("No skin was chosen, so nothing was saved. The default skin %1 is "
                           "chosen now; Save again to write the form into it.")
                .arg(SkinFiles::DefaultSkin),
            kTitle, platform::MessageBox::Icon::Information, platform::MessageBox::Buttons::Ok,
            this);
        return;
    }
    SkinEditorState s = state();
    // Empty font boxes are filled before the script is built and then copied back, so the form
    // shows the values that were written.
    SkinScriptWriter::fillEmptyFontBoxes(s);
    TextBox(35)->setText(s.fontFace);
    TextBox(36)->setText(s.fontSize);
    m_scriptText = SkinScriptWriter::scriptText(s);
    SaveScript(m_scriptPath);
    m_settings.save(QStringLiteral("ChangeSkin"), QStringLiteral("True"));
}

void frmedit::ExportSkin() {
    // Exports the folder of the chosen script, or of the default script when none is chosen; the
    // dialog is offered that folder's name.
    const QString scriptPath = m_settings.text(kSkinDirectory, kUnset);
    const QString folder = SkinScript::skinFolder(
        scriptPath == kUnset ? SkinFiles::defaultScriptPath(platform::ProgramFolder::path())
                             : scriptPath);
    const QString archive =
        optimizer::SkinArchiveDialogs::archiveToExport(this, QFileInfo(folder).fileName());
    // An empty name means no archive was chosen, and the export stops without a message.
    if (archive.isEmpty())
        return;
    const std::optional<QString> error = optimizer::SkinArchiveWriter::write(folder, archive);
    if (error)
        platform::MessageBox::show(QStringLiteral("The skin was not exported: %1").arg(*error),
                                   kTitle, platform::MessageBox::Icon::Exclamation,
                                   platform::MessageBox::Buttons::Ok, this);
}

void frmedit::SaveScript(QString& savefilename) {
    // The wait cursor is restored before any error box appears, so the box does not show it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<QString> error = SkinScriptWriter::SaveScript(savefilename, m_scriptText);
    QApplication::restoreOverrideCursor();
    if (error)
        platform::MessageBox::show(*error, kTitle, platform::MessageBox::Icon::Exclamation,
                                   platform::MessageBox::Buttons::Ok, this);
}

void frmedit::LoadTutorial(const QString& path) {
    QFile file(path);
    // When the file cannot be opened, the reason is written into the tutorial box itself, not
    // shown in a message box.
    if (!file.open(QIODevice::ReadOnly)) {
        Text38->setPlainText(
            QStringLiteral("The tutorial file was not found. You should reinstall Veskor-QLN."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Text38->setPlainText(QString::fromUtf8(file.readAll()));
    file.close();
    QApplication::restoreOverrideCursor();
}

void frmedit::showRefusal(const QString& why) {
    // Refusals can happen on either tab, so the reason is shown in both labels.
    LabelRefused1->setText(why);
    LabelRefused2->setText(why);
}

void frmedit::scheduleLivePreview() {
    // Nothing is scheduled before the first load, or while the widgets are being built and the
    // timer does not yet exist.
    if (m_liveTimer && !m_loadPending)
        m_liveTimer->start();
}

// Builds the script text the way Save does, with empty font boxes filled, but writes nothing to
// disk; with no skin chosen, the preview gets an empty folder.
void frmedit::refreshLivePreview() {
    const QString path = m_settings.text(kSkinDirectory, kUnset);
    SkinEditorState s = state();
    SkinScriptWriter::fillEmptyFontBoxes(s);
    m_livePreview->showSkin(path == kUnset ? QString() : SkinScript::skinFolder(path),
                            SkinScriptWriter::scriptText(s));
}

} // namespace quillon
