#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;

namespace quillon {

class SkinScript;

// The skin editor's picture of the main window as the player would draw it from the edited
// fields: the background cut to the window's shape, the seven buttons where the fields put them,
// the display box in its font and colours, and under it what the skin checker says of the
// values. A tool window that keeps beside the editor.
class SkinLivePreview : public QWidget {
    Q_OBJECT
public:
    explicit SkinLivePreview(QWidget* editor);

    // Draws the skin of `skinFolder` (which may be empty) as `scriptText` lays it out.
    void showSkin(const QString& skinFolder, const QString& scriptText);
    void placeBeside(const QWidget* editor);

    // What the picture shows now; pixels outside the window's shape are the desktop colour.
    const QImage& picture() const { return m_picture; }
    QStringList findings() const;
    static QColor desktopColour() { return QColor(0, 128, 128); }

private:
    static QImage draw(const QString& skinFolder, const SkinScript& script);

    QLabel* m_pictureLabel;
    QListWidget* m_findings;
    QImage m_picture;
};

} // namespace quillon
