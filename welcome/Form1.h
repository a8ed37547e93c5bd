#pragma once

#include "welcome/PatternCanvas.h"
#include "welcome/PatternGenerator.h"
#include "welcome/SloganTimeline.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;

namespace quillon::welcome {

// The splash window: a black window painted with the grey pattern, and the slogans in a text box
// centred on the screen. It starts the optimizer once and then ends by itself.
class Form1 : public QWidget {
    Q_OBJECT

public:
    using StartOptimizer = std::function<void()>;

    // The default starts qlnopt from the program folder, in a normal window without focus.
    explicit Form1(StartOptimizer startOptimizer = defaultStartOptimizer());

    // Shows the window as its starter asked and starts both timers.
    void Form_Load();

    static StartOptimizer defaultStartOptimizer();

public slots:
    void Timer1_Timer();
    void Timer2_Timer();

signals:
    // The window has closed, by itself or by the user: the program is over.
    void ended();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void centreText1();

    StartOptimizer m_startOptimizer;
    PatternGenerator m_generator;
    PatternCanvas m_canvas;
    SloganTimeline m_timeline;
    QLabel* Text1;
    QTimer Timer1;
    QTimer Timer2;
    bool m_closed = false;
};

} // namespace quillon::welcome
