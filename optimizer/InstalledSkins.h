#pragma once

#include <QString>
#include <QStringList>

namespace quillon::optimizer {

// The skin folders under the program folder's Skins/, in the order a folder list shows them
// (by name, without regard to case).
class InstalledSkins {
public:
    explicit InstalledSkins(QString programFolder);

    // <program folder>/Skins
    QString skinsFolder() const;
    // Reads the folder afresh.
    void scan();
    const QStringList& names() const { return m_names; }
    qsizetype count() const { return m_names.size(); }
    // "<n> Installed Skins"
    QString countCaption() const;
    // -1 when no folder has that name.
    qsizetype indexOf(const QString& name) const;
    QString folderPath(qsizetype index) const;
    QString scriptPath(qsizetype index) const;

private:
    QString m_programFolder;
    QStringList m_names;
};

} // namespace quillon::optimizer
