/*
 * Builds a plain-text report on how the player will take a skin folder. run gets the script either
 * from text given to the constructor or from the folder's script file, then calls checkFields,
 * checkPlacement and checkBitmaps in that order. None of them prints a finding directly: each one
 * goes through error or warning into m_errors or m_warnings. checkBitmaps fills m_bitmaps through
 * checkBitmap, and the key-colour test later reads images back from that map. Only after all
 * checks does run print every warning, then every error, and return true when no error was
 * recorded.
 */
#include "skin/SkinCheck.h"

#include "skin/SkinBitmap.h"
#include "skin/SkinFieldText.h"
#include "skin/SkinFiles.h"
#include "skin/SkinKeyColour.h"

#include <QImageReader>

namespace quillon {
namespace {

// True for the fields whose text the player converts as a float: 1 up to the last button field,
// display position and size 34 to 37, font size 39, and list fields 50 to 53. Colour fields 43 to
// 48 and playlist sizes 54 and 55 are left out because they are parsed differently.
bool isNumberField(int field) {
    return (field >= 1 && field < SkinScript::RoundWindowField) || (field >= 34 && field <= 37) ||
           field == 39 || (field >= SkinScript::FirstListField && field <= 53);
}

// Converting to RGB32 lets every pixel be read as a QRgb from each scan line, whatever format the
// file had. Only the low 24 bits are compared, so alpha never matters. The loop returns at the
// first matching pixel, and an empty image yields false.
bool hasKeyColour(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if ((line[x] & 0xffffff) == (skinKeyColour().rgb() & 0xffffff))
                return true;
    }
    return false;
}

// A size exists only when both sides do, and each float is rounded to the nearest integer. For
// example, 99.6 by 20.4 gives 100 x 20.
std::optional<QSize> sizeOf(std::optional<float> width, std::optional<float> height) {
    if (!width || !height)
        return std::nullopt;
    return QSize(qRound(*width), qRound(*height));
}

QString sizeText(QSize size) {
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

} // namespace

SkinCheck::SkinCheck(const QString& skinFolder) : m_folder(skinFolder) {}

SkinCheck::SkinCheck(const QString& skinFolder, const QByteArray& scriptText)
    : m_folder(skinFolder), m_scriptText(scriptText) {}

bool SkinCheck::run(QTextStream& out) {
    const QString scriptPath = m_folder + u'/' + SkinFiles::ScriptName;
    out << "Skin folder: " << m_folder << "\n";
    SkinScript::FileStatus status = SkinScript::FileStatus::Read;
    // fromText cannot fail, so with constructor text the optional is always filled and status
    // stays Read. A failure only comes from fromFile, whose status chooses between the two
    // messages.
    const std::optional<SkinScript> script = m_scriptText
                                                 ? SkinScript::fromText(*m_scriptText)
                                                 : SkinScript::fromFile(scriptPath, &status);
    if (!script) {
        error(status == SkinScript::FileStatus::CannotOpen
                  ? QStringLiteral("%1 cannot be opened").arg(scriptPath)
                  : QStringLiteral("%1 cannot be read").arg(scriptPath));
    } else {
        // With one Latin-1 character per byte, this length equals the number of bytes the script
        // was built from.
        out << "Script: " << scriptPath << " (" << script->text().size() << " bytes)\n\n";
        checkFields(out, *script);
        checkPlacement(*script);
        checkBitmaps(out, *script);
    }
    out << "\n";
    for (const QString& text : std::as_const(m_warnings))
        out << "warning: " << text << "\n";
    for (const QString& text : std::as_const(m_errors))
        out << "error: " << text << "\n";
    // Warnings alone still let the player load the skin. Any error means the default skin is used,
    // so the return value depends on errors only.
    if (m_errors.isEmpty()) {
        out << (m_warnings.isEmpty() ? "The skin is fine.\n" : "The player will load the skin.\n");
        return true;
    }
    out << "The player will fall back to the default skin.\n";
    return false;
}

// Prints one row per field and records at most one warning per field. The else-if chain tries, in
// order, the cut, a bad colour component, an oversize width or height, and a number field that
// does not convert. A cut field is therefore never also reported as not a number, and empty text
// is never reported as a bad component or number.
void SkinCheck::checkFields(QTextStream& out, const SkinScript& script) {
    out << "Fields (number, meaning, text, value applied):\n";
    for (int field = 1; field <= SkinScript::FieldCount; ++field) {
        const QString& text = script.field(field);
        // Each padded item is followed by a reset to width 0. A QTextStream field width stays in
        // force for every later item, so without the reset the quoted text and the applied value
        // would be padded too.
        out << qSetFieldWidth(4) << Qt::right << field << qSetFieldWidth(0) << "  "
            << qSetFieldWidth(32) << Qt::left << SkinFieldText::meaning(field) << qSetFieldWidth(0)
            << " \"" << SkinFieldText::escaped(text) << "\" -> "
            << SkinFieldText::applied(script, field) << "\n";
        if (script.fieldCut(field))
            warning(QStringLiteral("field %1 reaches position 500 and reads as \"Nil\"; every "
                                   "field after it is lost")
                        .arg(field));
        else if (field >= SkinScript::FirstColourField &&
                 field < SkinScript::FirstColourField + 6 && !text.isEmpty() &&
                 !SkinScript::component(text))
            warning(QStringLiteral("field %1 (%2) \"%3\" is not a colour component from 0 to 255")
                        .arg(field)
                        .arg(SkinFieldText::meaning(field), SkinFieldText::escaped(text)));
        else if (script.sizeTooLarge(field))
            warning(QStringLiteral("field %1 (%2) \"%3\" is larger than a screen can show "
                                   "(%4); the player will not honour it")
                        .arg(field)
                        .arg(SkinFieldText::meaning(field), SkinFieldText::escaped(text))
                        .arg(SkinScript::MaxExtent));
        else if (isNumberField(field) && !text.isEmpty() && !script.number(field))
            warning(QStringLiteral("field %1 (%2) \"%3\" is not a number; it changes nothing")
                        .arg(field)
                        .arg(SkinFieldText::meaning(field), SkinFieldText::escaped(text)));
    }
    // A cut field 33 already has its own warning, so the hidden-display warning is added only for
    // text that is present but not a Boolean.
    if (!script.showDisplayValue() && !script.fieldCut(SkinScript::ShowDisplayField))
        warning(QStringLiteral("field 33 is not True, False or a number; the display is hidden"));
    // The effective width differs from the leading number only when the 245 fallback applied. A
    // size past MaxExtent also reads as 0 and falls back, but it already got the
    // larger-than-a-screen warning, so it is excluded here. For example, "80" parses to 80, which
    // is below 101, so the window is 245 wide.
    if (script.playlistWidth() != script.playlistWidthNumber() &&
        !script.sizeTooLarge(SkinScript::PlaylistWidthField))
        warning(QStringLiteral("field 54 is below 101; the playlist window is 245 wide"));
    if (script.playlistHeight() != script.playlistHeightNumber() &&
        !script.sizeTooLarge(SkinScript::PlaylistHeightField))
        warning(QStringLiteral("field 55 is below 50; the playlist window is 245 high"));
}

// Placement is judged against the main window's client size from fields 1 and 2. Without both
// there is nothing to compare with, so nothing is checked.
void SkinCheck::checkPlacement(const SkinScript& script) {
    const std::optional<QSize> client = sizeOf(script.clientWidth(), script.clientHeight());
    if (!client)
        return;
    const QRect window(QPoint(0, 0), *client);
    // If any coordinate or either side is missing, the item's final rectangle is unknown and it is
    // skipped.
    const auto check = [&](const QString& what, std::optional<float> left, std::optional<float> top,
                           std::optional<QSize> size) {
        if (!left || !top || !size)
            return;
        // In floating point, so that a position past any screen is reported as written.
        if (!QRectF(window).contains(QRectF(QPointF(*left, *top), QSizeF(*size))))
            warning(QStringLiteral("%1 at %2, %3 (%4) reaches outside the main window (%5)")
                        .arg(what, QString::number(*left), QString::number(*top), sizeText(*size),
                             sizeText(*client)));
    };
    for (int b = 0; b < SkinButtonCount; ++b) {
        const SkinButtonPlacement place = script.button(static_cast<SkinButton>(b));
        // Field 3 + 4 * b is button b's width field. Its meaning cut to two words gives the label;
        // for example, field 3 "Play button width" gives "Play button".
        check(SkinFieldText::meaning(SkinScript::FirstButtonField + 4 * b).section(u' ', 0, 1),
              place.left, place.top, sizeOf(place.width, place.height));
    }
    if (script.showDisplay())
        check(QStringLiteral("The display"), script.displayLeft(), script.displayTop(),
              sizeOf(script.displayWidth(), script.displayHeight()));
}

// Each bitmap is loaded through checkBitmap before its report line is printed, because line looks
// the name up in m_bitmaps and prints "missing or unreadable" when the load failed. The background
// is required. For each button only the released bitmap is required, while a missing pressed one,
// like a missing playlist bitmap, only warns.
void SkinCheck::checkBitmaps(QTextStream& out, const SkinScript& script) {
    out << "\nBitmaps:\n";
    const auto line = [&](const QString& name) {
        const auto found = m_bitmaps.find(name);
        out << "  " << qSetFieldWidth(14) << Qt::left << name << qSetFieldWidth(0)
            << (found == m_bitmaps.end() ? QStringLiteral("missing or unreadable")
                                         : sizeText(found->second.size()))
            << "\n";
    };
    checkBitmap(SkinFiles::BackgroundName, sizeOf(script.clientWidth(), script.clientHeight()),
                QStringLiteral("the main window"), true);
    line(SkinFiles::BackgroundName);
    for (int b = 0; b < SkinButtonCount; ++b) {
        const auto button = static_cast<SkinButton>(b);
        const SkinButtonPlacement place = script.button(button);
        for (const bool pressed : {false, true}) {
            const QString name = SkinFiles::buttonBitmap(button, pressed);
            checkBitmap(name, sizeOf(place.width, place.height), QStringLiteral("its button"),
                        !pressed);
            line(name);
        }
    }
    // The playlist bitmap is compared with the effective size, so a field below its threshold is
    // checked against 245.
    checkBitmap(SkinFiles::PlaylistName, QSize(script.playlistWidth(), script.playlistHeight()),
                QStringLiteral("the playlist window"), false);
    line(SkinFiles::PlaylistName);
    // The key-colour test runs only when field 56 is exactly True, and only on bitmaps that
    // loaded, since a missing one already has its own report.
    if (script.shaped()) {
        for (const QString& name : {SkinFiles::BackgroundName, SkinFiles::PlaylistName}) {
            const auto found = m_bitmaps.find(name);
            if (found != m_bitmaps.end() && !hasKeyColour(found->second))
                warning(QStringLiteral("field 56 shapes the windows but %1 has no pixel of the "
                                       "key colour (red 255, green 0, blue 128); its window "
                                       "stays rectangular")
                            .arg(name));
        }
    }
}

// Loads the file from the skin folder, stores it in m_bitmaps on success, and compares its size
// with expected when that is known. A failure is an error when required; otherwise it is a warning
// whose tail says what the player does without the file.
void SkinCheck::checkBitmap(const QString& name, std::optional<QSize> expected,
                            const QString& expectedOf, bool required) {
    const QString path = m_folder + u'/' + name;
    QString problem;
    const std::optional<QImage> image = SkinBitmap::load(path, &problem);
    if (!image) {
        const QByteArray format = QImageReader(path).format(); // by the content, not the name
        // The detected format is added only when it is something other than bmp, for example a PNG
        // saved under a .bmp name. An unrecognised file adds nothing.
        if (!format.isEmpty() && format != "bmp")
            problem += QStringLiteral(" (it is a %1 file)").arg(QString::fromLatin1(format));
        if (required)
            error(name + u' ' + problem);
        else if (name == SkinFiles::PlaylistName)
            warning(name + u' ' + problem + QStringLiteral("; the default skin's is used"));
        else
            warning(name + u' ' + problem + QStringLiteral("; pressing the button fails"));
        return;
    }
    m_bitmaps[name] = *image;
    // When the fields give no expected size, the comparison is skipped.
    if (expected && image->size() != *expected)
        warning(QStringLiteral("%1 is %2 but %3 is %4")
                    .arg(name, sizeText(image->size()), expectedOf, sizeText(*expected)));
}

void SkinCheck::error(const QString& text) {
    m_errors << text;
}
void SkinCheck::warning(const QString& text) {
    m_warnings << text;
}

} // namespace quillon
