/*
 * Lists the skin folders under the program folder, scanning its Skins folder at construction and
 * again on each scan, and keeps each folder's name. An index into that list gives the folder and
 * its script path.
 */
#include "optimizer/InstalledSkins.h"

#include "skin/SkinFiles.h"

#include <QDir>

namespace quillon::optimizer {

InstalledSkins::InstalledSkins(QString programFolder) : m_programFolder(std::move(programFolder)) {
    scan();
}

QString InstalledSkins::skinsFolder() const {
    return SkinFiles::skinsFolder(m_programFolder);
}

void InstalledSkins::scan() {
    m_names.clear();
    const QString skins = skinsFolder();
    const QStringList paths =
        QDir(skins).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // The name is what follows "<program folder>/Skins/" in the folder's full path.
    const qsizetype cut = m_programFolder.size() + 7;
    for (const QString& folder : paths)
        m_names << (skins + u'/' + folder).mid(cut);
}

QString InstalledSkins::countCaption() const {
    return QString::number(m_names.size()) + QStringLiteral(" Installed Skins");
}

qsizetype InstalledSkins::indexOf(const QString& name) const {
    return m_names.indexOf(name);
}

QString InstalledSkins::folderPath(qsizetype index) const {
    // An index out of range gives an empty name, so the path is the Skins folder with a trailing
    // slash.
    return skinsFolder() + u'/' + m_names.value(index);
}

QString InstalledSkins::scriptPath(qsizetype index) const {
    return folderPath(index) + u'/' + SkinFiles::ScriptName;
}

} // namespace quillon::optimizer
