#include "platform/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSet>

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

// A key held down from before the box showed (the Return that answered the box before it, held
// a moment too long) repeats into the new box as releases each followed at once by a press, and
// would answer it unseen. The press that comes with the release of a key this box never saw
// pressed is such a repeat, and so is kept from the box.
class HeldKeyFilter : public QObject {
public:
    explicit HeldKeyFilter(QWidget* box) : m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
            type != QEvent::ShortcutOverride)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_box)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        // The release and the press of one repeat carry the same time.
        const bool repeat = key->key() == m_heldKey && key->timestamp() == m_heldSince;
        if (type == QEvent::KeyRelease) {
            if (!m_pressed.remove(key->key())) {
                m_heldKey = key->key();
                m_heldSince = key->timestamp();
            }
            return false;
        }
        if (repeat)
            return true;
        if (type == QEvent::KeyPress)
            m_pressed.insert(key->key());
        return false;
    }

private:
    QWidget* m_box;
    QSet<int> m_pressed;
    int m_heldKey = 0;
    quint64 m_heldSince = 0;
};

} // namespace

MessageBox::Answer MessageBox::show(const QString& text, const QString& title, Icon icon,
                                    Buttons buttons, QWidget* parent) {
    const Request request{text, title, icon, buttons};
    if (handler())
        return handler()(request);
    QMessageBox box(toQt(icon), title, text, toQt(buttons), parent);
    HeldKeyFilter heldKeys(&box);
    qApp->installEventFilter(&heldKeys);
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
