// vskcheck: how the player will take a skin, for skin authors.
//
//   vskcheck SKINFOLDER              every field, the bitmaps and what looks wrong; exits 1
//                                    when the player would fall back to the default skin
//   vskcheck --fields SCRIPT         the 56 fields as the player reads them, one a line, with
//                                    CR, LF and backslash written as \r, \n and a doubled
//                                    backslash
#include "player/skin/SkinScript.h"
#include "player/vskcheck/SkinCheck.h"
#include "player/vskcheck/SkinFieldText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace quillon;

namespace {

constexpr int kUsageError = 2;

int usage() {
    std::fputs("usage: vskcheck SKINFOLDER\n"
               "       vskcheck --fields SCRIPT\n",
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

int checkFolder(const QString& folder) {
    QTextStream out(stdout);
    return SkinCheck(QDir::cleanPath(folder)).run(out) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--fields"))
        return printFields(args[1]);
    if (args.size() == 1 && !args[0].startsWith(QLatin1String("--")))
        return checkFolder(args[0]);
    return usage();
}
