// Draws the shipped skins into a program folder: for each skin its script and bitmaps in
// Skins/<name>/, and the default skin's files once more in the folder itself (the pristine
// copy the player repairs from). Each skin's fields come from skins/<name>/fields.txt, one
// field a line.
//
//   skingen SOURCE_FOLDER PROGRAM_FOLDER [PREVIEW_FOLDER]
#include "skin/SkinFiles.h"
#include "skins/generator/Orbit.h"
#include "skins/generator/Pebble.h"
#include "skins/generator/SkinArt.h"
#include "skins/generator/Veskor45.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <memory>
#include <vector>

using namespace quillon;
using namespace quillon::skins;

namespace {

bool fail(const QString& message) {
    std::fprintf(stderr, "skingen: %s\n", qPrintable(message));
    return false;
}

// The script as the skin editor writes it: each field and its comma, then CR LF.
std::optional<QByteArray> scriptFromFields(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArrayList lines = file.readAll().split('\n');
    if (lines.endsWith(QByteArray()))
        lines.removeLast();
    if (lines.size() != SkinScript::FieldCount)
        return std::nullopt;
    QByteArray script;
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.contains(','))
            return std::nullopt; // a comma always ends a field
        script += line + ',';
    }
    return script + "\r\n";
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Every file of one skin, by name.
std::vector<std::pair<QString, QImage>> skinBitmaps(const SkinScript& script,
                                                    const QImage& released, const QImage& pressed,
                                                    const QImage& playlist) {
    std::vector<std::pair<QString, QImage>> files{{SkinFiles::BackgroundName, released},
                                                  {SkinFiles::PlaylistName, playlist}};
    for (int b = 0; b < SkinButtonCount; ++b) {
        const auto button = static_cast<SkinButton>(b);
        const QRect rect = SkinArt::buttonRect(script, button);
        files.emplace_back(SkinFiles::buttonBitmap(button, false), released.copy(rect));
        files.emplace_back(SkinFiles::buttonBitmap(button, true), pressed.copy(rect));
    }
    return files;
}

// What the player will show: the key colour cut (or the ellipse of round mode) and sample
// text in the display (from its very corner, as an unframed label draws it), the list (inside
// its frame) and the "Close" label.
QImage shown(const QImage& image, const SkinScript& script, const QStringList& lines,
             const QRect& textRect, int indent, const QString& label) {
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(result.rect()));
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            if ((script.shaped() && result.pixelColor(x, y) == skinKeyColour()) ||
                (script.roundWindow() && !ellipse.contains(QPointF(x + 0.5, y + 0.5))))
                result.setPixelColor(x, y, Qt::transparent);
    QPainter painter(&result);
    QFont font(script.fontName());
    font.setPointSizeF(script.fontSize().value_or(8));
    font.setBold(script.fontBold());
    font.setItalic(script.fontItalic());
    painter.setFont(font);
    painter.setPen(script.displayTextColour());
    const int step = painter.fontMetrics().height();
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(textRect.adjusted(indent, i * step, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                         lines[i]);
    if (!label.isEmpty()) {
        const QRect list = SkinArt::listRect(script);
        const QRect close(list.left(), list.bottom() + 1 + 5, list.width(), step);
        painter.drawText(close, Qt::AlignHCenter | Qt::AlignTop, label);
    }
    return result;
}

// Both windows side by side, released and pressed, on a plain desktop.
QImage preview(const SkinScript& script, const QImage& released, const QImage& pressed,
               const QImage& playlist) {
    // The caption the player shows while a disc plays, line for line.
    const QStringList display{QStringLiteral("Track 3 Time 2:05"),
                              QStringLiteral("Total Tracks 12"), QStringLiteral("Disc Time 9:41")};
    const QStringList tracks{QStringLiteral("Track 1"), QStringLiteral("Track 2"),
                             QStringLiteral("Track 3")};
    QImage sheet(released.width() + playlist.width() + 48,
                 std::max(released.height() * 2 + 16, playlist.height()) + 32,
                 QImage::Format_RGB32);
    sheet.fill(QColor(205, 212, 222));
    QPainter painter(&sheet);
    const QRect display0 = SkinArt::displayRect(script);
    painter.drawImage(QPoint(16, 16), shown(released, script, display, display0, 0, {}));
    painter.drawImage(QPoint(16, released.height() + 32),
                      shown(pressed, script, display, display0, 0, {}));
    painter.drawImage(
        QPoint(released.width() + 32, 16),
        shown(playlist, script, tracks, SkinArt::listRect(script), 2, QStringLiteral("Close")));
    return sheet;
}

bool generate(const SkinDesign& design, const QString& sources, const QString& programFolder,
              const QString& previews) {
    const QString fieldsPath = sources + u'/' + design.name() + QStringLiteral("/fields.txt");
    const std::optional<QByteArray> text = scriptFromFields(fieldsPath);
    if (!text)
        return fail(fieldsPath + QStringLiteral(": not readable, or not 56 lines without commas"));
    const SkinScript script = SkinScript::fromText(*text);
    const QImage released = design.mainWindow(script, false);
    const QImage pressed = design.mainWindow(script, true);
    const QImage playlist = design.playlist(script);
    const auto files = skinBitmaps(script, released, pressed, playlist);

    QStringList folders{programFolder + QStringLiteral("/Skins/") + design.name()};
    if (design.name() == SkinFiles::DefaultSkin)
        folders << programFolder;
    for (const QString& folder : folders) {
        QDir().mkpath(folder);
        if (!writeFile(folder + u'/' + SkinFiles::ScriptName, *text))
            return fail(folder + QStringLiteral(": cannot write the script"));
        for (const auto& [name, image] : files)
            if (!SkinArt::saveBitmap(image, folder + u'/' + name))
                return fail(folder + u'/' + name + QStringLiteral(": cannot write"));
    }
    if (!previews.isEmpty()) {
        QDir().mkpath(previews);
        preview(script, released, pressed, playlist)
            .save(previews + u'/' + design.name() + QStringLiteral(".png"));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() > 4) {
        fail(QStringLiteral("usage: skingen SOURCE_FOLDER PROGRAM_FOLDER [PREVIEW_FOLDER]"));
        return 2;
    }
    std::vector<std::unique_ptr<SkinDesign>> designs;
    designs.push_back(std::make_unique<Veskor45>());
    designs.push_back(std::make_unique<Orbit>());
    designs.push_back(std::make_unique<Pebble>());
    for (const auto& design : designs)
        if (!generate(*design, args[1], args[2], args.value(3)))
            return 1;
    return 0;
}
