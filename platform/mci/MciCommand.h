#pragma once

#include "platform/mci/MciInterpreter.h"

#include <QString>
#include <QStringList>

namespace quillon::platform {

// One command text taken apart: "<verb> <device> <words...> [wait] [shareable] [notify]".
// Keywords are matched in any letter case, so the verb and the words are kept in lower case;
// the device name (an alias or a device type) keeps its case for replies, but aliases match in
// any case too.
struct MciCommand {
    QString verb;
    QString device;
    QStringList words;
    bool wait = false;
    bool shareable = false;

    // For "open" only: the element (a device type or a file path, which may hold blanks: it is
    // everything between "open " and the last " alias "), the alias and the type.
    QString element;
    QString alias;
    QString type;

    // False, with the reason in `error`, for a text that is no command.
    static bool parse(const QString& text, MciCommand& command, uint32_t& error);

    bool isKnownVerb() const;

    bool has(const QString& word) const { return words.contains(word); }
    // The word after `keyword` ("from" in "from 3 to 4" gives "3"); empty when there is none.
    QString valueAfter(const QString& keyword) const;
};

} // namespace quillon::platform
