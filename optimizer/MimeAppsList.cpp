#include "optimizer/MimeAppsList.h"

#include "platform/files/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <functional>

namespace quillon::optimizer {
namespace {

const QString kDefaultGroup = QStringLiteral("[Default Applications]");
const QString kAddedGroup = QStringLiteral("[Added Associations]");

bool isGroupLine(const QString& line) {
    return line.trimmed().startsWith(u'[');
}

QString keyOf(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

// The line range [begin, end) of a group's entries; begin < 0 when the group is missing.
std::pair<qsizetype, qsizetype> groupRange(const QStringList& lines, const QString& group) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() != group)
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !isGroupLine(lines[end]))
            ++end;
        // New entries go before the blank lines that part this group from the next.
        while (end > i + 1 && lines[end - 1].trimmed().isEmpty())
            --end;
        return {i + 1, end};
    }
    return {-1, -1};
}

// Sets one key of a group: `change` turns the old value (empty when none) into the new one.
void setKey(QStringList& lines, const QString& group, const QString& key,
            const std::function<QString(const QString&)>& change) {
    auto [begin, end] = groupRange(lines, group);
    if (begin < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << group;
        begin = end = lines.size();
    }
    for (qsizetype i = begin; i < end; ++i) {
        if (keyOf(lines[i]) == key) {
            lines[i] = key + u'=' + change(lines[i].mid(lines[i].indexOf(u'=') + 1).trimmed());
            return;
        }
    }
    lines.insert(end, key + u'=' + change(QString()));
}

} // namespace

QString MimeAppsList::withDefaults(const QString& text, const Defaults& defaults) {
    QStringList lines = text.split(u'\n');
    const bool endedWithNewline = text.isEmpty() || text.endsWith(u'\n');
    if (endedWithNewline)
        lines.removeLast();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        const QString entry = it.value();
        setKey(lines, kDefaultGroup, it.key(), [&](const QString&) { return entry + u';'; });
        setKey(lines, kAddedGroup, it.key(), [&](const QString& old) {
            QStringList apps = old.split(u';', Qt::SkipEmptyParts);
            apps.removeAll(entry);
            apps.prepend(entry);
            return apps.join(u';') + u';';
        });
    }
    return lines.join(u'\n') + u'\n';
}

QString MimeAppsList::defaultFor(const QString& text, const QString& mimeType) {
    const QStringList lines = text.split(u'\n');
    const auto [begin, end] = groupRange(lines, kDefaultGroup);
    for (qsizetype i = begin; i >= 0 && i < end; ++i)
        if (keyOf(lines[i]) == mimeType)
            return lines[i].mid(lines[i].indexOf(u'=') + 1).trimmed().split(u';').value(0);
    return {};
}

bool MimeAppsList::update(const QString& listPath, const Defaults& defaults) {
    // A list kept elsewhere and linked here stays linked: its target is replaced.
    const QFileInfo link(listPath);
    const QString path = link.isSymLink() ? link.symLinkTarget() : listPath;
    const QFileInfo info(path);
    // Replacing the file by renaming would get past a file its owner made read-only; the
    // owner's write bit is asked too, since it binds no administrator.
    if (info.exists() && (!info.isWritable() || !info.permission(QFile::WriteOwner)))
        return false;
    QString text;
    QFile in(path);
    if (info.exists()) {
        if (!in.open(QIODevice::ReadOnly))
            return false;
        text = QString::fromUtf8(in.readAll());
        in.close();
    }
    QDir().mkpath(info.absolutePath());
    if (AtomicFileWriter::write(path, withDefaults(text, defaults).toUtf8()))
        return false;
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QString written = QString::fromUtf8(in.readAll());
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        if (defaultFor(written, it.key()) != it.value())
            return false;
    return true;
}

} // namespace quillon::optimizer
