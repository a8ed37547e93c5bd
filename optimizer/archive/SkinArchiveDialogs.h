#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace quillon::optimizer {

// The file dialogs that pick a skin archive to install or a file to export a skin to. Every
// window asks through here so that a test can answer in place of the user.
class SkinArchiveDialogs {
public:
    enum class Purpose { Install, Export };
    // The chosen path, or the empty text when the user cancels.
    using Picker = std::function<QString(Purpose purpose, const QString& suggested)>;

    static QString archiveToInstall(QWidget* parent);
    // `skinName` gives the suggested file name, "<skinName>.zip".
    static QString archiveToExport(QWidget* parent, const QString& skinName);

    // Replaces the dialogs (an empty picker restores them).
    static void setPicker(Picker picker);
};

} // namespace quillon::optimizer
