#pragma once

#include "platform/MessageBox.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace quillon::optimizer::test {

// Answers every message box with `answer` and keeps what was shown.
class ShownMessages {
public:
    explicit ShownMessages(platform::MessageBox::Answer answer = platform::MessageBox::Answer::Ok);
    ~ShownMessages();
    QList<platform::MessageBox::Request> shown;
    QStringList texts() const;

private:
    platform::MessageBox::Handler m_previous;
};

// Keeps the pages the optimizer opens instead of opening them.
class OpenedPages {
public:
    OpenedPages();
    ~OpenedPages();
    QList<QUrl> pages;
};

// A program folder of our own with the named skin folders (each with a script and a picture).
QString makeProgramFolder(const QString& root, const QStringList& skins);

} // namespace quillon::optimizer::test
