/*
 * Shows the about window: a frameless window in front of the options window that uses the same
 * background picture and the same mask. It lays out six link labels from a fixed table, plus a
 * close label. Each label is watched by this window's event filter. A left-button release on a
 * link opens that row's page through PageOpener, and a release on the close label closes the
 * window. WA_DeleteOnClose deletes the window once it is closed.
 */
#include "optimizer/frmVeskor.h"

#include "optimizer/WebPages.h"
#include "optimizer/frmskin.h"
#include "platform/PressableLabel.h"
#include "platform/WindowDrag.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace quillon::optimizer {
namespace {

// One row of the about window: the label's text, its tooltip, and the page a click on it opens.
struct Link {
    QString caption;
    QString tip;
    QUrl page;
};

// Built on the first call and shared by every later call. Its order sets the label index, so
// lblLinks[i] opens links()[i].page. The constructor indexes it from 0 to LinkCount - 1, so it
// needs at least LinkCount rows.
const QList<Link>& links() {
    static const QList<Link> table{
        {QStringLiteral("Check for a new version of QLN"),
         QStringLiteral("Check for free downloadable updates"), WebPages::Product},
        {QStringLiteral("Submit a question/bug report/praise/complaint"),
         QStringLiteral("Get in touch with people who know"), WebPages::Contact},
        {QStringLiteral("Drop by the Quillon web site for news and skins"), QString(),
         WebPages::Home},
        {QStringLiteral("Hear the music the Quillon crew plays after hours"),
         QStringLiteral("Tunes from the people behind the player"), WebPages::Music},
        {QStringLiteral("Check out the entire catalog of Veskor software for Windows and "
                        "Macintosh."),
         QStringLiteral("Don't trust your pointer indirection to just anyone"), WebPages::Catalog},
        {QStringLiteral("Wander through the Quillon picture gallery"),
         QStringLiteral("Very cool real and virtual galleries"), WebPages::Gallery},
    };
    return table;
}

} // namespace

// Qt::Window with a parent makes this a separate top-level window that stays tied to the options
// window, and FramelessWindowHint removes the title bar, so mousePressEvent handles dragging.
frmVeskor::frmVeskor(QWidget* optionsWindow)
    : QWidget(optionsWindow, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmVeskor"));
    setWindowTitle(QStringLiteral("About Quillon"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    const QPixmap picture = frmskin::backgroundPicture();
    // The size comes from the picture, so paintEvent's background fills the window exactly and the
    // options window's mask lines up with it.
    setFixedSize(picture.size());
    move(optionsWindow->pos());
    // The options window's shape fits the same picture.
    if (!optionsWindow->mask().isEmpty())
        setMask(optionsWindow->mask());
    setStyleSheet(QStringLiteral("QLabel { color: #74e0b4; background: transparent; }"
                                 "QLabel:hover { color: #ffffff; }"));
    for (int i = 0; i < LinkCount; ++i) {
        auto* label = new platform::PressableLabel(links()[i].caption, this, QAccessible::Link);
        label->setObjectName(QStringLiteral("lblLinks%1").arg(i));
        label->setAccessibleName(links()[i].caption);
        label->setToolTip(links()[i].tip);
        label->setWordWrap(true);
        // Rows start at y 96 and are 40 px apart, so the sixth link covers 296 to 332. That is
        // inside the veil that paintEvent draws from 80 to 364, and above lblClose at 368.
        label->setGeometry(40, 96 + 40 * i, width() - 80, 36);
        // Each label's mouse releases come to eventFilter, which turns them into clicks.
        label->installEventFilter(this);
        lblLinks << label;
    }
    lblClose = new platform::PressableLabel(QStringLiteral("- Close -"), this);
    lblClose->setObjectName(QStringLiteral("lblClose"));
    lblClose->setAccessibleName(QStringLiteral("Close"));
    lblClose->setAlignment(Qt::AlignCenter);
    lblClose->setGeometry(400, 368, 80, 20);
    lblClose->installEventFilter(this);
    // Only the first label gets the cursor set directly; every other label, including lblClose,
    // copies it from that label.
    lblLinks[0]->setCursor(Qt::PointingHandCursor);
    QList<QLabel*> others = lblLinks.mid(1);
    others << lblClose;
    for (QLabel* label : others)
        label->setCursor(lblLinks[0]->cursor());
}

// An index outside 0 to LinkCount - 1 does nothing.
void frmVeskor::lblLinks_Click(int index) {
    if (index >= 0 && index < LinkCount)
        PageOpener::shared().open(links()[index].page);
}

void frmVeskor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, frmskin::backgroundPicture());
    // A veil over the options window's panels, so that the links read clearly.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 24, 31, 235));
    // The veil starts 6 px in from each side and runs from y 80 to 364, behind every link row.
    painter.drawRoundedRect(QRectF(6, 80, width() - 12, 284), 8, 8);
    painter.setPen(QColor(110, 220, 255));
    painter.drawText(QRect(22, 50, width() - 44, 22), Qt::AlignCenter,
                     QStringLiteral("About Quillon"));
}

void frmVeskor::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        platform::startWindowDrag(this);
}

// Only a left-button release acts. The event is always passed on to QWidget's handling, so the
// label still receives its own release.
bool frmVeskor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblClose)
            close();
        else if (const int index = lblLinks.indexOf(static_cast<QLabel*>(watched)); index >= 0)
            lblLinks_Click(index);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillon::optimizer
