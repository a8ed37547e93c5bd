#pragma once

#include <QStringList>
#include <QTextStream>

namespace quillon::optimizer {

// `qlnopt --install-skin ARCHIVE [--replace | --keep-both]`: installs without a window, says
// what it did and ends non-zero on a refusal.
class SkinInstallCommand {
public:
    static constexpr int Refused = 1;
    static constexpr int Usage = 2;

    // True when the program's arguments (without the program's name) ask for an install.
    static bool requested(const QStringList& arguments);
    static int run(const QStringList& arguments, const QString& skinsFolder, QTextStream& out,
                   QTextStream& err);
};

} // namespace quillon::optimizer
