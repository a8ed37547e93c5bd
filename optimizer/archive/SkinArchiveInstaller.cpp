/*
 * Installs one skin from an archive. install() has the reader load and check every entry, skinOf()
 * works out the skin's name and strips its folder from the file paths, and a clash with an
 * installed name is refused, replaced or avoided by numbering. unpackCheckAndPlace() writes the
 * files into a temporary folder beside Skins/, runs SkinCheck on them, and renames the result into
 * Skins/. When replacing, the old skin is first moved into that temporary folder. The temporary
 * folder, with any old skin moved into it, is deleted when the install returns.
 */
#include "optimizer/archive/SkinArchiveInstaller.h"

#include "skin/SkinCheck.h"
#include "skin/SkinFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace quillon::optimizer {
namespace {

// The folders an install unpacks into, beside Skins/.
const QString kStagingPrefix = QStringLiteral(".skin-install-");
// An unpacking folder this old was left by an install that was cut off: no install takes so long.
constexpr qint64 kStaleSeconds = 60 * 60;

// Deletes staging folders under `parent` last changed over an hour ago. Hidden is needed because
// their names start with a dot, and NoSymLinks keeps a linked folder from being followed and
// emptied.
void removeStaleStaging(const QString& parent) {
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-kStaleSeconds);
    const QFileInfoList left = QDir(parent).entryInfoList(
        {kStagingPrefix + u'*'},
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& folder : left)
        if (folder.lastModified().toUTC() < staleBefore)
            QDir(folder.filePath()).removeRecursively();
}

// ".tgz" and ".txz" are recognised as endings here, though archivePatterns does not offer them in
// the dialogs.
const QStringList kEndings{QStringLiteral(".zip"), QStringLiteral(".tar.gz"),
                           QStringLiteral(".tgz"), QStringLiteral(".tar.xz"),
                           QStringLiteral(".txz")};

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

// Files are written flat into `folder`, because skinOf has already cut every path down to a name
// with no slash. The first failure is returned; files written before it stay behind for the
// staging folder's removal.
std::optional<QString> writeFiles(const QString& folder, const SkinArchiveReader::Files& files) {
    if (!QDir().mkpath(folder))
        return QStringLiteral("%1 cannot be made").arg(folder);
    for (const SkinArchiveFile& file : files) {
        QFile out(folder + u'/' + file.path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() ||
            !out.flush()) {
            return QStringLiteral("%1 cannot be written: %2").arg(file.path, out.errorString());
        }
    }
    return std::nullopt;
}

} // namespace

// cleanPath drops a trailing slash, so QFileInfo(m_skins).absolutePath() gives the folder that
// holds Skins/ rather than Skins/ itself, and joined paths get no double slash.
SkinArchiveInstaller::SkinArchiveInstaller(QString skinsFolder, SkinArchiveLimits limits)
    : m_skins(QDir::cleanPath(std::move(skinsFolder))), m_limits(limits) {}

QStringList SkinArchiveInstaller::archivePatterns() {
    return {QStringLiteral("*.zip"), QStringLiteral("*.tar.gz"), QStringLiteral("*.tar.xz")};
}

bool SkinArchiveInstaller::looksLikeArchive(const QString& path) {
    for (const QString& ending : kEndings)
        if (path.endsWith(ending, Qt::CaseInsensitive))
            return true;
    return false;
}

// A known ending is cut whole: "Orbit.tar.gz" gives "Orbit". Other names lose only their last
// suffix: "Orbit.v2.rar" gives "Orbit.v2".
QString SkinArchiveInstaller::nameFromArchive(const QString& archivePath) {
    const QString file = QFileInfo(archivePath).fileName();
    for (const QString& ending : kEndings)
        if (file.endsWith(ending, Qt::CaseInsensitive))
            return file.chopped(ending.size());
    return QFileInfo(archivePath).completeBaseName();
}

// The outcome keeps its default, Refused, and the name and warnings stay empty.
SkinArchiveInstaller::Result SkinArchiveInstaller::refused(const QString& archivePath,
                                                           const QString& reason) const {
    Result result;
    result.message =
        QStringLiteral("%1 was not installed: %2").arg(QFileInfo(archivePath).fileName(), reason);
    return result;
}

SkinArchiveInstaller::Layout SkinArchiveInstaller::skinOf(SkinArchiveReader::Files files,
                                                          const QString& archivePath) {
    const QString oneSkin = QStringLiteral("a skin archive holds one skin: its files at the top "
                                           "or inside one folder");
    // A zip made by a Mac's Finder carries the folder's Finder data beside it: no part of the
    // skin.
    files.removeIf([](const SkinArchiveFile& file) {
        return file.path.startsWith(QLatin1String("__MACOSX/"));
    });
    if (files.isEmpty())
        return QStringLiteral("the archive holds no files");
    Skin skin;
    // The first file decides the layout. If it has no slash, every file must be at the top.
    // Otherwise every file must sit directly in the first file's folder, so "Orbit/vskcd.txt" and
    // "Orbit/skin.bmp" become "vskcd.txt" and "skin.bmp" in skin "Orbit", while "Orbit/img/a.png"
    // is refused.
    const bool atTop = !files.first().path.contains(u'/');
    skin.name = atTop ? nameFromArchive(archivePath) : files.first().path.section(u'/', 0, 0);
    const QString prefix = atTop ? QString() : skin.name + u'/';
    for (SkinArchiveFile& file : files) {
        if (!file.path.startsWith(prefix) || file.path.mid(prefix.size()).contains(u'/'))
            return oneSkin;
        file.path = file.path.mid(prefix.size());
    }
    skin.files = std::move(files);
    const bool hasScript = std::any_of(skin.files.cbegin(), skin.files.cend(), [](const auto& f) {
        return f.path == SkinFiles::ScriptName;
    });
    if (!hasScript)
        return QStringLiteral("the skin has no %1").arg(SkinFiles::ScriptName);
    // A folder whose name starts with a dot is hidden from the skin list.
    if (skin.name.isEmpty() || skin.name.startsWith(u'.') ||
        !SkinArchiveReader::plainPath(skin.name))
        return QStringLiteral("%1 cannot be a skin's name").arg(quoted(skin.name));
    return skin;
}

QString SkinArchiveInstaller::freeName(const QString& name) const {
    // Numbering starts at 2: when "Orbit" is taken, "Orbit (2)" is tried, then "Orbit (3)", and so
    // on, with no upper bound.
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
        if (!QFileInfo::exists(m_skins + u'/' + candidate))
            return candidate;
    }
}

SkinArchiveInstaller::Result SkinArchiveInstaller::install(const QString& archivePath,
                                                           WhenTaken whenTaken) const {
    SkinArchiveReader::Result read = SkinArchiveReader(m_limits).readFile(archivePath);
    if (const auto* reason = std::get_if<QString>(&read))
        return refused(archivePath, *reason);
    Layout layout = skinOf(std::get<SkinArchiveReader::Files>(std::move(read)), archivePath);
    if (const auto* reason = std::get_if<QString>(&layout))
        return refused(archivePath, *reason);
    const Skin& skin = std::get<Skin>(layout);
    QString target = skin.name;
    // Any existing entry of that name counts as taken, whether it is a file or a folder.
    const bool taken = QFileInfo::exists(m_skins + u'/' + target);
    if (taken && whenTaken == WhenTaken::Refuse) {
        Result result;
        result.outcome = Result::Outcome::NameTaken;
        result.name = target;
        result.message = QStringLiteral("A skin named %1 is installed already").arg(quoted(target));
        return result;
    }
    if (taken && whenTaken == WhenTaken::KeepBoth)
        target = freeName(target);
    // Replacing is asked for only when the name really is taken, so Replace on a free name is a
    // plain install.
    return unpackCheckAndPlace(archivePath, skin, target, taken && whenTaken == WhenTaken::Replace);
}

SkinArchiveInstaller::Result SkinArchiveInstaller::unpackCheckAndPlace(const QString& archivePath,
                                                                       const Skin& skin,
                                                                       const QString& target,
                                                                       bool replace) const {
    // Skins/ is made first, because the staging folder goes beside it and the final rename needs
    // it to exist.
    if (!QDir().mkpath(m_skins))
        return refused(archivePath, QStringLiteral("%1 cannot be made").arg(m_skins));
    // Beside Skins/, so that the skin is renamed into place on the same file system, and
    // outside it, so that nothing half-unpacked is ever listed.
    const QString parent = QFileInfo(m_skins).absolutePath();
    removeStaleStaging(parent);
    // QTemporaryDir fills in the X's with a unique suffix and removes the folder with its contents
    // when `staging` goes out of scope, on every return below.
    QTemporaryDir staging(parent + u'/' + kStagingPrefix + QStringLiteral("XXXXXX"));
    if (!staging.isValid())
        return refused(archivePath,
                       QStringLiteral("no folder to unpack into: %1").arg(staging.errorString()));
    // The skin unpacks into a subfolder so the staging folder can also hold "previous" for a
    // replaced skin.
    const QString unpacked = staging.path() + QStringLiteral("/skin");
    if (const auto problem = writeFiles(unpacked, skin.files))
        return refused(archivePath, *problem);

    QString report;
    QTextStream out(&report);
    SkinCheck check(unpacked);
    // Turns the staging paths in the check's texts into what the user knows: "<unpacked>/skin.bmp"
    // becomes "skin.bmp", and a bare mention of the folder becomes the skin's name. Files are
    // handled first; in the other order a file would read "Orbit/skin.bmp".
    const auto local = [&](QStringList texts) {
        return texts.replaceInStrings(unpacked + u'/', QString())
            .replaceInStrings(unpacked, skin.name);
    };
    if (!check.run(out))
        return refused(archivePath, QStringLiteral("the player would not load the skin: %1")
                                        .arg(local(check.errors()).join(QStringLiteral("; "))));

    const QString destination = m_skins + u'/' + target;
    const QString previous = staging.path() + QStringLiteral("/previous");
    // The old skin moves into staging rather than being deleted, so it can be put back if placing
    // fails, and it goes away with staging once the install succeeds.
    if (replace && !QDir().rename(destination, previous))
        return refused(archivePath, QStringLiteral("%1 cannot be moved aside").arg(quoted(target)));
    // Both renames stay on one file system because staging sits beside Skins/.
    if (!QDir().rename(unpacked, destination)) {
        if (replace)
            QDir().rename(previous, destination);
        return refused(archivePath,
                       QStringLiteral("%1 cannot be placed in %2").arg(quoted(target), m_skins));
    }
    Result result;
    result.outcome = Result::Outcome::Installed;
    result.name = target;
    result.warnings = local(check.warnings());
    result.message = QStringLiteral("Installed skin %1 from %2 in %3")
                         .arg(quoted(target), QFileInfo(archivePath).fileName(), destination);
    return result;
}

} // namespace quillon::optimizer
