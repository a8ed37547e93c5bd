#include "welcome/Form1.h"

#include "platform/ProcessLauncher.h"
#include "platform/ProgramFolder.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QTime>

namespace quillon::welcome {
namespace {

constexpr int kPatternIntervalMs = 15;
constexpr QSize kText1Size(760, 220);
constexpr int kText1PointSize = 26;

PatternGenerator::Random timeOfDayRandom() {
    QRandomGenerator generator(quint32(QTime::currentTime().msecsSinceStartOfDay()));
    return [generator]() mutable { return generator.generateDouble(); };
}

QFont text1Font() {
    QFont font;
    // DejaVu Sans, which Debian always has, is drawn in Verdana's wide, open manner.
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(kText1PointSize);
    font.setBold(true);
    return font;
}

} // namespace

Form1::Form1(StartOptimizer startOptimizer)
    : m_startOptimizer(std::move(startOptimizer)), m_generator(timeOfDayRandom()),
      Text1(new QLabel(SloganTimeline::initialText(), this)), Timer1(this), Timer2(this) {
    setWindowTitle(QStringLiteral("Welcome"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());

    Text1->setObjectName(QStringLiteral("Text1"));
    // Without a name of its own the text box is known by the slogan it shows, so a screen
    // reader reads each slogan as it comes.
    Text1->setFont(text1Font());
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setWordWrap(true);
    Text1->setFixedSize(kText1Size);
    Text1->setAutoFillBackground(true);
    QPalette palette = Text1->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    Text1->setPalette(palette);
    Text1->hide();

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer2.setObjectName(QStringLiteral("Timer2"));
    Timer1.setInterval(kPatternIntervalMs);
    Timer2.setInterval(SloganTimeline::kIntervalMs);
    // The slogans and the optimizer's start keep to the clock however busy the pattern keeps us.
    Timer2.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
}

Form1::StartOptimizer Form1::defaultStartOptimizer() {
    return [] {
        // A missing or broken optimizer is no reason to stop the splash.
        platform::ProcessLauncher::startProgram(platform::ProgramFolder::path() +
                                                    QStringLiteral("/qlnopt"),
                                                {}, platform::WindowStyle::NormalNoFocus);
    };
}

void Form1::Form_Load() {
    platform::ProcessLauncher::applyStartupWindowStyle(this);
    Timer1.start();
    Timer2.start();
}

void Form1::Timer1_Timer() {
    const bool painted = m_canvas.paintPass(m_generator, [this] {
        QCoreApplication::processEvents();
        return !m_closed;
    });
    if (painted)
        update();
}

void Form1::Timer2_Timer() {
    const TimelineStep step = m_timeline.advance();
    if (step.showText)
        Text1->show();
    if (!step.slogan.isEmpty())
        Text1->setText(step.slogan);
    if (step.startOptimizer)
        m_startOptimizer();
    if (step.end)
        close();
}

void Form1::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), m_canvas.image());
}

void Form1::resizeEvent(QResizeEvent*) {
    centreText1();
}

void Form1::closeEvent(QCloseEvent* event) {
    Timer1.stop();
    Timer2.stop();
    m_closed = true;
    event->accept();
    emit ended();
}

void Form1::centreText1() {
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    // The window covers the screen, so the screen's middle is the window's. A smaller window
    // still shows the whole text box.
    const QSize free = screen->size() - Text1->size();
    Text1->move(qBound(0, free.width() / 2, qMax(0, width() - Text1->width())),
                qBound(0, free.height() / 2, qMax(0, height() - Text1->height())));
}

} // namespace quillon::welcome
