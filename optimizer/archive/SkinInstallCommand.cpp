/*
 * Reads the install arguments, maps the two flags to the installer's rule for a skin name that is
 * already in use, and turns the installer's result into text and an exit code. It returns 0 after
 * an install, Refused when the installer declines and Usage for arguments it cannot read.
 */
#include "optimizer/archive/SkinInstallCommand.h"

#include "optimizer/archive/SkinArchiveInstaller.h"

namespace quillon::optimizer {
namespace {

const QString kInstall = QStringLiteral("--install-skin");
const QString kReplace = QStringLiteral("--replace");
const QString kKeepBoth = QStringLiteral("--keep-both");

} // namespace

bool SkinInstallCommand::requested(const QStringList& arguments) {
    return arguments.contains(kInstall);
}

int SkinInstallCommand::run(const QStringList& arguments, const QString& skinsFolder,
                            QTextStream& out, QTextStream& err) {
    QStringList rest = arguments;
    // removeAll takes out every copy of a flag, so a repeated flag counts once and only the
    // command and the archive remain.
    const bool replace = rest.removeAll(kReplace) > 0;
    const bool keepBoth = rest.removeAll(kKeepBoth) > 0;
    // Exactly "--install-skin ARCHIVE" must be left, in that order. An archive starting with "--"
    // counts as an unknown option, and the two flags together contradict each other.
    if (rest.size() != 2 || rest[0] != kInstall || rest[1].startsWith(QLatin1String("--")) ||
        (replace && keepBoth)) {
        err << "usage: qlnopt --install-skin ARCHIVE [--replace | --keep-both]\n";
        return Usage;
    }
    using WhenTaken = SkinArchiveInstaller::WhenTaken;
    const WhenTaken whenTaken = replace    ? WhenTaken::Replace
                                : keepBoth ? WhenTaken::KeepBoth
                                           : WhenTaken::Refuse;
    const SkinArchiveInstaller::Result result =
        SkinArchiveInstaller(skinsFolder).install(rest[1], whenTaken);
    // A taken name is reported with the two flags that would let the install go ahead.
    if (result.outcome == SkinArchiveInstaller::Result::Outcome::NameTaken) {
        err << result.message << "; --replace replaces it, --keep-both installs it beside it\n";
        return Refused;
    }
    if (!result.installed()) {
        err << result.message << "\n";
        return Refused;
    }
    out << result.message << "\n";
    for (const QString& warning : result.warnings)
        out << "warning: " << warning << "\n";
    return 0;
}

} // namespace quillon::optimizer
