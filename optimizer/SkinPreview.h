#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace quillon::optimizer {

// How a skin's main window looks: its skin.bmp with the key colour cut away, scaled to fit.
class SkinPreview {
public:
    struct Result {
        QImage image; // null when the skin cannot be shown
        QString problem;
    };

    static Result render(const QString& skinFolder, QSize bounds);
};

} // namespace quillon::optimizer
