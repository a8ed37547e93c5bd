#pragma once

#include <QList>
#include <QWidget>

class QLabel;

namespace quillon::optimizer {

// The about window: over the options window, with its picture, six links to our web site and
// a close label.
class frmVeskor : public QWidget {
    Q_OBJECT

public:
    static constexpr int LinkCount = 6;

    explicit frmVeskor(QWidget* optionsWindow);

    void lblLinks_Click(int index);
    QLabel* link(int index) const { return lblLinks.value(index); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLabel*> lblLinks;
    QLabel* lblClose;
};

} // namespace quillon::optimizer
