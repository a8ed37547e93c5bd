/*
 * Turns the registry's CD and file-class values and its autostart value into freedesktop files.
 * applyClasses takes a command and icon from the AudioCD class, or else from the first of its own
 * file classes that has an open command, and maps each wanted MIME type to one desktop entry. It
 * then writes that entry and merges the defaults into mimeapps.list. applyAutostart writes or
 * removes the autostart copy of the same entry. Both fill the bundled template through fillEntry,
 * each file is written whole and read back, and the desktop's cache tools are run afterwards when
 * they are installed.
 */
#include "optimizer/DesktopProjection.h"

#include "optimizer/MimeAppsList.h"
#include "platform/files/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace quillon::optimizer {

const QString DesktopProjection::EntryName = QStringLiteral("quillon.desktop");
const QString DesktopProjection::CdaMimeType = QStringLiteral("application/x-quillon-cda");
const QString DesktopProjection::AutostartKey =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\Veskor");
const QString DesktopProjection::AutostartValue = QStringLiteral("Quillon");
const QString DesktopProjection::ThemeIcon = QStringLiteral("quillon");

namespace {

const QString kAudioCdCommand = QStringLiteral("AudioCD\\shell\\play\\command");
const QString kAudioCdIcon = QStringLiteral("AudioCD\\DefaultIcon");
const QString kAudioCdMimeType = QStringLiteral("x-content/audio-cdda");
const QStringList kOurFileClasses{QStringLiteral("cdafile"), QStringLiteral("vskMediaFile")};

// The program of a registered command line: the path without the " %1" argument.
QString programOf(const QString& command) {
    // Example: "/opt/q/quillon %1" gives "/opt/q/quillon"; a command without the argument is only
    // trimmed.
    QString program = command.trimmed();
    if (program.endsWith(QStringLiteral(" %1")))
        program.chop(3);
    return program;
}

// Desktops show PNG icons, not ICO files: the picture drawn beside the icon file stands in. An
// installed program folder's own icon is the theme's icon the install wrote beside it, so that
// the entry written here is the very one the install writes.
QString shownIcon(const QString& icoPath) {
    const QFileInfo ico(icoPath);
    // Example: for /opt/q/bin/qln.ico this is
    // /opt/q/bin/../../share/icons/hicolor/scalable/apps/quillon.svg. Only an icon named exactly
    // qln.ico is checked against it.
    const QString installedIcon = ico.absolutePath() +
                                  QStringLiteral("/../../share/icons/hicolor/scalable/apps/") +
                                  DesktopProjection::ThemeIcon + QStringLiteral(".svg");
    if (ico.fileName() == QStringLiteral("qln.ico") && QFileInfo::exists(installedIcon))
        return DesktopProjection::ThemeIcon;
    // completeBaseName keeps inner dots, so a.b.ico looks for a.b.png; with no such PNG the ICO
    // path itself is written.
    const QString png = ico.absolutePath() + u'/' + ico.completeBaseName() + QStringLiteral(".png");
    return QFileInfo::exists(png) ? png : icoPath;
}

// A text as the value of a desktop entry key.
QString entryString(QString text) {
    // Backslashes are doubled first; escaping newlines first would also double the backslash that
    // each newline escape adds.
    return text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
}

// A path inside the double quotes of an Exec argument, then as a key's value.
QString execQuoted(QString path) {
    // The backslash comes first in this list, so the backslashes added for the other three
    // characters are not escaped again. Example: a$b becomes a\$b here, then a\\$b once
    // entryString doubles its backslash.
    for (const QChar c : {u'\\', u'"', u'`', u'$'})
        path.replace(c, QStringLiteral("\\") + c);
    // A literal percent sign is doubled so it is not read as a field code such as %f.
    return entryString(path.replace(u'%', QStringLiteral("%%")));
}

bool writeWhole(const QString& path, const QByteArray& bytes) {
    // The folder is made first, so a home without an applications or autostart folder still gets
    // the file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (AtomicFileWriter::write(path, bytes))
        return false;
    // True only when the file reads back byte for byte as it was given.
    QFile back(path);
    return back.open(QIODevice::ReadOnly) && back.readAll() == bytes;
}

// Lets the desktop's tools see the new entries at once; they read the files anyway where the
// tool is missing.
void runQuietly(const QString& program, const QStringList& arguments) {
    // A missing tool is skipped without a word; a running one is waited for at most ten seconds,
    // and its exit status is not looked at.
    if (QStandardPaths::findExecutable(program).isEmpty())
        return;
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
}

} // namespace

QString DesktopProjection::applicationsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/applications");
}

QString DesktopProjection::autostartFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString DesktopProjection::mimeAppsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/mimeapps.list");
}

QString DesktopProjection::cdaTypePackage() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/mime/packages/quillon-cda.xml");
}

QStringList DesktopProjection::mimeTypesForExtension(const QString& extension) {
    // The .cda check ignores case and answers with the type that declareCdaType declares. Any
    // other extension, e.g. .mp3, is looked up as the name file.mp3 and may give no type at all.
    if (extension.compare(QStringLiteral(".cda"), Qt::CaseInsensitive) == 0)
        return {CdaMimeType};
    QStringList types;
    for (const QMimeType& type :
         QMimeDatabase().mimeTypesForFileName(QStringLiteral("file") + extension))
        types << type.name();
    return types;
}

QString DesktopProjection::desktopEntry(const QString& player, const QString& optimizer,
                                        const QString& icon) {
    QFile file(QStringLiteral(":/resources/desktop/quillon.desktop.in"));
    file.open(QIODevice::ReadOnly);
    return fillEntry(QString::fromUtf8(file.readAll()), player, optimizer, icon);
}

QString DesktopProjection::fillEntry(QString text, const QString& player, const QString& optimizer,
                                     const QString& icon) {
    // Inside the quotes of Exec, the paths need the quoting of arguments; elsewhere plain text.
    text.replace(QStringLiteral("\"@QUILLON_PLAYER@\""), u'"' + execQuoted(player) + u'"');
    text.replace(QStringLiteral("\"@QUILLON_OPTIMIZER@\""), u'"' + execQuoted(optimizer) + u'"');
    text.replace(QStringLiteral("@QUILLON_PLAYER@"), entryString(player));
    text.replace(QStringLiteral("@QUILLON_OPTIMIZER@"), entryString(optimizer));
    text.replace(QStringLiteral("@QUILLON_ICON@"), entryString(icon));
    return text;
}

bool DesktopProjection::writeEntry(const QString& path, const QString& command,
                                   const QString& icon) const {
    const QString player = programOf(command);
    // The optimizer is expected beside the player, e.g. /opt/q/qlnopt for the player
    // /opt/q/quillon.
    const QString optimizer = QFileInfo(player).absolutePath() + QStringLiteral("/qlnopt");
    return writeWhole(path, desktopEntry(player, optimizer, shownIcon(icon)).toUtf8());
}

bool DesktopProjection::declareCdaType() const {
    const QByteArray package =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" +
        CdaMimeType.toUtf8() +
        "\">\n"
        "    <comment>Audio CD track</comment>\n"
        "    <glob pattern=\"*.cda\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    if (!writeWhole(cdaTypePackage(), package))
        return false;
    // The tool is given the mime folder, the parent of packages; its outcome does not change the
    // answer, which is already true once the package reads back.
    runQuietly(QStringLiteral("update-mime-database"),
               {QFileInfo(cdaTypePackage()).absolutePath() + QStringLiteral("/..")});
    return true;
}

bool DesktopProjection::applyClasses() const {
    using Root = Registry::Root;
    MimeAppsList::Defaults defaults;
    QString command;
    QString icon;
    // The AudioCD play command is the preferred source of the entry's command and icon; the file
    // classes below supply them only when it is absent.
    if (const auto cd = m_registry.value(Root::ClassesRoot, kAudioCdCommand)) {
        command = *cd;
        icon = m_registry.value(Root::ClassesRoot, kAudioCdIcon).value_or(QString());
        defaults[kAudioCdMimeType] = EntryName;
    }
    // Every step runs even after a failure, because each result is joined as step() && ok with the
    // call first, so one failed file does not stop the rest.
    bool ok = true;
    for (const QString& key : m_registry.keys(Root::ClassesRoot)) {
        // Only top-level extension keys such as .cda are looked at; their value names the file
        // class.
        if (!key.startsWith(u'.') || key.contains(u'\\'))
            continue;
        const QString fileClass = m_registry.value(Root::ClassesRoot, key).value_or(QString());
        if (!kOurFileClasses.contains(fileClass, Qt::CaseInsensitive))
            continue;
        const auto open = m_registry.value(Root::ClassesRoot,
                                           fileClass + QStringLiteral("\\shell\\open\\command"));
        if (!open)
            continue;
        if (command.isEmpty()) {
            command = *open;
            icon = m_registry.value(Root::ClassesRoot, fileClass + QStringLiteral("\\DefaultIcon"))
                       .value_or(QString());
        }
        // Runs once for each extension of the track-file class, so the package is written again
        // for each one.
        if (fileClass.compare(QStringLiteral("cdafile"), Qt::CaseInsensitive) == 0)
            ok = declareCdaType() && ok;
        for (const QString& type : mimeTypesForExtension(key))
            defaults[type] = EntryName;
    }
    // With nothing mapped to the entry, neither the entry nor the list is written; the answer then
    // comes only from any CDA declarations.
    if (defaults.isEmpty())
        return ok;
    ok = writeEntry(applicationsFolder() + u'/' + EntryName, command, icon) && ok;
    runQuietly(QStringLiteral("update-desktop-database"), {applicationsFolder()});
    return MimeAppsList::update(mimeAppsFile(), defaults) && ok;
}

bool DesktopProjection::applyAutostart() const {
    const QString path = autostartFolder() + u'/' + EntryName;
    const QString player =
        m_registry.value(Registry::Root::CurrentUser, AutostartKey, AutostartValue)
            .value_or(QString());
    // An empty or missing value means no autostart: true when the entry is already gone or is
    // removed now.
    if (player.isEmpty())
        return !QFileInfo::exists(path) || QFile::remove(path);
    // The icon is looked for beside the stored command, and the command is passed whole so that
    // writeEntry can strip a trailing %1.
    const QString icon = QFileInfo(player).absolutePath() + QStringLiteral("/qln.ico");
    return writeEntry(path, player, icon);
}

} // namespace quillon::optimizer
