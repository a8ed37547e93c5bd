/*
 * Sends the install and export file prompts to the picker set by setPicker, or to Qt's file
 * dialogs, opened in the home folder, when no picker is set.
 */
#include "optimizer/archive/SkinArchiveDialogs.h"

#include "optimizer/archive/SkinArchiveInstaller.h"

#include <QDir>
#include <QFileDialog>

namespace quillon::optimizer {
namespace {

// A function-local static, so the picker is made on first use and lives for the whole process.
SkinArchiveDialogs::Picker& picker() {
    static SkinArchiveDialogs::Picker current;
    return current;
}

} // namespace

void SkinArchiveDialogs::setPicker(Picker newPicker) {
    picker() = std::move(newPicker);
}

QString SkinArchiveDialogs::archiveToInstall(QWidget* parent) {
    if (picker())
        return picker()(Purpose::Install, QString());
    const QString filter = QStringLiteral("Skin archives (%1)")
                               .arg(SkinArchiveInstaller::archivePatterns().join(u' '));
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Install skin"), QDir::homePath(),
                                        filter);
}

QString SkinArchiveDialogs::archiveToExport(QWidget* parent, const QString& skinName) {
    // For skin "Orbit" the suggestion is "<home>/Orbit.zip", and a picker is given the same
    // suggestion.
    const QString suggested = QDir::homePath() + u'/' + skinName + QStringLiteral(".zip");
    if (picker())
        return picker()(Purpose::Export, suggested);
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Export skin"), suggested,
                                                QStringLiteral("Zip archives (*.zip)"));
    // Only the dialog's answer gets ".zip" added. A picker's path is returned unchanged, and an
    // empty path from a cancel stays empty.
    if (!path.isEmpty() && !path.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        path += QStringLiteral(".zip");
    return path;
}

} // namespace quillon::optimizer
