// vskcheck: how the player will take a skin, for skin authors.
//
//   vskcheck SKINFOLDER              every field, the bitmaps and what looks wrong; exits 1
//                                    when the player would fall back to the default skin
//   vskcheck --fields SCRIPT         the 56 fields as the player reads them, one a line, with
//                                    CR, LF and backslash written as \r, \n and a doubled
//                                    backslash
//   vskcheck --region BITMAP OUTFILE the shape the key colour cuts from the bitmap, saved as a
//                                    region data file, as the player builds it
#include "imaging/cDIBSection.h"
#include "imaging/cDIBSectionRegion.h"
#include "platform/RuntimeError.h"
#include "skin/SkinBitmap.h"
#include "skin/SkinCheck.h"
#include "skin/SkinFieldText.h"
#include "skin/SkinKeyColour.h"
#include "skin/SkinScript.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

using namespace quillon;

namespace {

constexpr int kUsageError = 2;

int usage() {
    std::fputs("usage: vskcheck SKINFOLDER\n"
               "       vskcheck --fields SCRIPT\n"
               "       vskcheck --region BITMAP OUTFILE\n",
               stderr);
    return kUsageError;
}

int printFields(const QString& scriptPath) {
    SkinScript::FileStatus status;
    const std::optional<SkinScript> script = SkinScript::fromFile(scriptPath, &status);
    if (!script) {
        std::fprintf(stderr, "vskcheck: %s cannot be %s\n", qPrintable(scriptPath),
                     status == SkinScript::FileStatus::CannotOpen ? "opened" : "read");
        return 1;
    }
    // The bytes of the script go out as they came in: one character is one byte.
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    for (int field = 1; field <= SkinScript::FieldCount; ++field)
        out.write(SkinFieldText::escaped(script->field(field)).toLatin1() + '\n');
    return 0;
}

int saveRegion(const QString& bitmapPath, const QString& outPath) {
    QString problem;
    const std::optional<QImage> bitmap = SkinBitmap::load(bitmapPath, &problem);
    if (!bitmap) {
        std::fprintf(stderr, "vskcheck: %s %s\n", qPrintable(bitmapPath), qPrintable(problem));
        return 1;
    }
    const QImage& image = *bitmap;
    cDIBSection dib;
    dib.CreateFromPicture(image);
    cDIBSectionRegion region;
    region.Create(dib, SkinKeyColourValue);
    try {
        region.Save(outPath);
    } catch (const platform::RuntimeError& error) {
        std::fprintf(stderr, "vskcheck: %s cannot be saved: %s (%d)\n", qPrintable(outPath),
                     qPrintable(error.description()), error.number());
        return 1;
    }
    const QRegion shape = region.region().value_or(QRegion());
    qint64 kept = 0;
    for (const QRect& rect : shape)
        kept += qint64(rect.width()) * rect.height();
    std::printf("%s: %lld of %d x %d pixels kept, in %d rectangles; saved to %s\n",
                qPrintable(bitmapPath), static_cast<long long>(kept), image.width(), image.height(),
                shape.rectCount(), qPrintable(outPath));
    return 0;
}

int checkFolder(const QString& folder) {
    QTextStream out(stdout);
    return SkinCheck(QDir::cleanPath(folder)).run(out) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // No window is ever shown; the graphics layer under the region still wants a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--fields"))
        return printFields(args[1]);
    if (args.size() == 3 && args[0] == QLatin1String("--region"))
        return saveRegion(args[1], args[2]);
    if (args.size() == 1 && !args[0].startsWith(QLatin1String("--")))
        return checkFolder(args[0]);
    return usage();
}
