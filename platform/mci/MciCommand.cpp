#include "platform/mci/MciCommand.h"

namespace quillon::platform {
namespace {

// Flags any command may carry; they change nothing but blocking, which every command here does
// as far as it needs to.
bool takeFlag(const QString& word, MciCommand& command) {
    if (word == u"wait")
        command.wait = true;
    else if (word == u"shareable")
        command.shareable = true;
    else if (word != u"notify")
        return false;
    return true;
}

// Status queries come several times a second: words are split by hand, not by a pattern.
QStringList splitWords(const QString& text) {
    QStringList words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text[i].isSpace();
        if (blank && start >= 0) {
            words << text.mid(start, i - start);
            start = -1;
        } else if (!blank && start < 0) {
            start = i;
        }
    }
    return words;
}

qsizetype lastBlank(const QString& text) {
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (text[i].isSpace())
            return i;
    return -1;
}

QString unquoted(QString text) {
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        text = text.mid(1, text.size() - 2);
    return text;
}

// The words after the alias's name (or after the element): flags and "type <name>".
bool parseOpenTail(const QStringList& words, MciCommand& command, uint32_t& error) {
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString word = words[i].toLower();
        if (takeFlag(word, command))
            continue;
        if (word == u"type" && i + 1 < words.size()) {
            command.type = words[++i].toLower();
            continue;
        }
        error = MciError::UnrecognizedKeyword;
        return false;
    }
    return true;
}

// Cuts "<blanks>type<blanks><letters><blanks>" off the end of an open's element into the type.
// Scanned by hand: a pattern would load and compile the regular-expression engine for this alone.
void takeTrailingType(QString& element, MciCommand& command) {
    const auto isAsciiLetter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    const auto skipBack = [&element](qsizetype at, auto&& take) {
        while (at > 0 && take(element[at - 1]))
            --at;
        return at;
    };
    const auto isBlank = [](QChar c) { return c.isSpace(); };
    const qsizetype end = skipBack(element.size(), isBlank);
    const qsizetype nameAt = skipBack(end, isAsciiLetter);
    const qsizetype keywordEnd = skipBack(nameAt, isBlank);
    const qsizetype keywordAt = keywordEnd - 4;
    if (nameAt == end || keywordEnd == nameAt || keywordAt < 1 ||
        !element[keywordAt - 1].isSpace() ||
        QStringView(element).mid(keywordAt, 4).compare(u"type", Qt::CaseInsensitive) != 0)
        return;
    command.type = element.mid(nameAt, end - nameAt).toLower();
    element.truncate(skipBack(keywordAt, isBlank));
}

bool parseOpen(const QString& rest, MciCommand& command, uint32_t& error) {
    if (rest.endsWith(QLatin1String(" alias"), Qt::CaseInsensitive)) {
        error = MciError::MissingParameter;
        return false;
    }
    QString element;
    QStringList tail;
    const qsizetype aliasAt = rest.lastIndexOf(QLatin1String(" alias "), -1, Qt::CaseInsensitive);
    if (aliasAt >= 0) {
        element = rest.left(aliasAt);
        tail = splitWords(rest.mid(aliasAt + 7));
        if (tail.isEmpty()) {
            error = MciError::MissingParameter;
            return false;
        }
        command.alias = tail.takeFirst();
    } else {
        // Without an alias, trailing flags still belong to the command, not to the file name.
        element = rest.trimmed();
        for (;;) {
            const qsizetype blank = lastBlank(element);
            const QString last = element.mid(blank + 1).toLower();
            if (blank < 0 || (last != u"wait" && last != u"shareable" && last != u"notify"))
                break;
            tail.prepend(last);
            element = element.left(blank).trimmed();
        }
    }
    // "open x type t alias a": the type belongs to the tail, not to the file name.
    takeTrailingType(element, command);
    command.element = unquoted(element);
    if (command.element.isEmpty()) {
        error = MciError::MissingParameter;
        return false;
    }
    if (command.alias.isEmpty())
        command.alias = command.element;
    command.device = command.alias;
    return parseOpenTail(tail, command, error);
}

} // namespace

bool MciCommand::parse(const QString& text, MciCommand& command, uint32_t& error) {
    command = {};
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        error = MciError::MissingCommandString;
        return false;
    }
    QStringList words = splitWords(trimmed);
    command.verb = words.takeFirst().toLower();
    if (command.verb == u"open")
        return parseOpen(trimmed.mid(command.verb.size()).trimmed(), command, error);
    if (words.isEmpty()) {
        error = MciError::MissingParameter;
        return false;
    }
    command.device = words.takeFirst();
    for (const QString& word : std::as_const(words)) {
        const QString lower = word.toLower();
        if (!takeFlag(lower, command))
            command.words << lower;
    }
    return true;
}

bool MciCommand::isKnownVerb() const {
    static const QStringList verbs{"open",   "close", "play", "stop",   "pause",
                                   "resume", "seek",  "set",  "status", "info"};
    return verbs.contains(verb);
}

QString MciCommand::valueAfter(const QString& keyword) const {
    const qsizetype at = words.indexOf(keyword);
    if (at < 0 || at + 1 >= words.size())
        return {};
    return words[at + 1];
}

} // namespace quillon::platform
