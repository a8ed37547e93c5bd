#include "platform/MessageBox.h"

#include <QMessageBox>

namespace quillon::platform {
namespace {

MessageBox::Handler& handler() {
    static MessageBox::Handler current;
    return current;
}

QMessageBox::Icon toQt(MessageBox::Icon icon) {
    switch (icon) {
    case MessageBox::Icon::Critical:
        return QMessageBox::Critical;
    case MessageBox::Icon::Question:
        return QMessageBox::Question;
    case MessageBox::Icon::Exclamation:
        return QMessageBox::Warning;
    case MessageBox::Icon::Information:
        return QMessageBox::Information;
    case MessageBox::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(MessageBox::Buttons buttons) {
    switch (buttons) {
    case MessageBox::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBox::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageBox::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageBox::Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageBox::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

MessageBox::Answer fromQt(int button) {
    switch (button) {
    case QMessageBox::Cancel:
        return MessageBox::Answer::Cancel;
    case QMessageBox::Yes:
        return MessageBox::Answer::Yes;
    case QMessageBox::No:
        return MessageBox::Answer::No;
    case QMessageBox::Retry:
        return MessageBox::Answer::Retry;
    default:
        return MessageBox::Answer::Ok;
    }
}

} // namespace

MessageBox::Answer MessageBox::show(const QString& text, const QString& title, Icon icon,
                                    Buttons buttons, QWidget* parent) {
    const Request request{text, title, icon, buttons};
    if (handler())
        return handler()(request);
    QMessageBox box(toQt(icon), title, text, toQt(buttons), parent);
    int result = box.exec();
    // Only a button answers: Escape and the window's close button choose the box's escape
    // button. A box taken off the screen by anything else (the windows around it being hidden
    // or rebuilt) shows again; one still shown was left because the program is ending.
    while (!box.clickedButton() && !box.isVisible())
        result = box.exec();
    return fromQt(box.clickedButton() ? box.standardButton(box.clickedButton()) : result);
}

MessageBox::Handler MessageBox::setHandler(Handler replacement) {
    Handler previous = std::move(handler());
    handler() = std::move(replacement);
    return previous;
}

} // namespace quillon::platform
