#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace quillon::platform {

// A message box with a fixed text, title, icon and buttons. Every program shows its messages
// through here so that a test can see what was shown and answer it.
class MessageBox {
public:
    enum class Icon { None, Critical, Question, Exclamation, Information };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
    enum class Answer { Ok, Cancel, Yes, No, Retry };

    struct Request {
        QString text;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
    };
    using Handler = std::function<Answer(const Request&)>;

    static Answer show(const QString& text, const QString& title, Icon icon = Icon::None,
                       Buttons buttons = Buttons::Ok, QWidget* parent = nullptr);

    // Replaces the dialogs (an empty handler restores them); returns the previous handler.
    static Handler setHandler(Handler handler);
};

} // namespace quillon::platform
