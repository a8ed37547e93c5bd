#pragma once

// A scripted stand-in for the command interpreter: records every command text it is sent and
// answers with the replies a test gave it. Header-only, for any test that drives CDengine.

#include "platform/mci/MciInterpreter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>

namespace quillon::test {

class FakeMciInterpreter : public platform::MciInterpreter {
public:
    struct Call {
        QString command;
        int replyLength;
    };

    // The standing answer to a command text (exact, case-sensitive): given until replaced.
    void setReply(const QString& command, const QString& reply, uint32_t code = 0) {
        m_replies.insert(command, {code, reply});
    }
    // One-shot answers, used in order before the standing one.
    void queueReply(const QString& command, const QString& reply, uint32_t code = 0) {
        m_queued[command].push_back({code, reply});
    }
    // The code for commands without an answer (their reply is empty). 0 unless set.
    void setDefaultCode(uint32_t code) { m_defaultCode = code; }

    platform::MciResult send(const QString& command, int replyLength) override {
        m_calls.push_back({command, replyLength});
        platform::MciResult result{m_defaultCode, {}};
        if (auto queued = m_queued.find(command); queued != m_queued.end() && !queued->empty()) {
            result = queued->front();
            queued->pop_front();
        } else if (auto standing = m_replies.constFind(command); standing != m_replies.cend()) {
            result = *standing;
        }
        if (result.code != platform::MciError::None)
            result.reply.clear();
        result.reply.truncate(qMax(0, replyLength - 1));
        return result;
    }

    const QList<Call>& calls() const { return m_calls; }
    QStringList commands() const {
        QStringList texts;
        for (const Call& call : m_calls)
            texts << call.command;
        return texts;
    }
    // The commands that act, without the status and info queries between them.
    QStringList actions() const {
        QStringList texts;
        for (const Call& call : m_calls)
            if (!call.command.startsWith(QLatin1String("status ")) &&
                !call.command.startsWith(QLatin1String("info ")))
                texts << call.command;
        return texts;
    }
    void clearCalls() { m_calls.clear(); }

private:
    QHash<QString, platform::MciResult> m_replies;
    QHash<QString, std::deque<platform::MciResult>> m_queued;
    QList<Call> m_calls;
    uint32_t m_defaultCode = 0;
};

} // namespace quillon::test
