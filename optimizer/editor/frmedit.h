#pragma once

#include "optimizer/editor/SkinEditorState.h"
#include "optimizer/editor/rgb.h"
#include "player/settings/Settings.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace quillon {

class SkinLivePreview;

// The skin editor: the current skin's script as a form over four tabs, with a preview of the
// display box, saving back into the script, and a live picture of the whole skin beside it.
class frmedit : public QWidget {
    Q_OBJECT
public:
    // The colour the user picks, starting from `initial`; an invalid colour when cancelled.
    using ColorPicker = std::function<QColor(const QColor& initial, QWidget* parent)>;

    explicit frmedit(Settings settings = Settings::shared(), QWidget* parent = nullptr);
    ~frmedit() override;

    // Creates the window, shows it and lets it load at its first activation; it deletes itself
    // when closed.
    static frmedit* open(Settings settings = Settings::shared());
    // Replaces the colour dialog (an empty picker restores it).
    static void setColorPicker(ColorPicker picker);

    void Form_Activate();
    void vskloadscript();
    void Save();
    void SaveScript(QString& savefilename);
    void LoadTutorial(const QString& path);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    // Writes the saved skin's folder as a .zip that the optimizer installs.
    void ExportSkin();

    SkinEditorState state() const;
    void setState(const SkinEditorState& state);
    bool loadPending() const { return m_loadPending; }
    SkinLivePreview* livePreview() const { return m_livePreview; }

    // The design's text boxes Text1 to Text44 (Text38 is the tutorial, not a line box: null).
    QLineEdit* TextBox(int number) const;

    QTabWidget* SSTab1 = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr;
    QLineEdit* TextAuthor = nullptr;
    QLineEdit* TextPreview = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr,
              *Check5 = nullptr, *Check6 = nullptr;
    QFrame *Shape1 = nullptr, *Shape2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *CommandExport = nullptr;
    QPlainTextEdit* Text38 = nullptr;
    QLabel* Label50 = nullptr;
    // Why the last typed character was refused, on tab 1 and tab 2.
    QLabel *LabelRefused1 = nullptr, *LabelRefused2 = nullptr;

protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void buildTab1();
    void buildLayoutGrid();
    void buildDisplayBlock();
    void buildTab2();
    void buildTab3();
    void buildTab4();
    QGroupBox* addTab(const QString& caption, const QString& frameCaption);
    QLineEdit* addBox(QWidget* parent, int number, const QString& name, int x, int y, int limit);
    void guard(QLineEdit* box);
    void setFrameCaptions(const QString& skinName);
    void setPreviewColors(int32_t backColor, int32_t foreColor);
    void applyPreviewFont(const QString& name, int size, bool bold, bool italic, bool border);
    void pickColor(bool background);
    void scheduleLivePreview();
    void refreshLivePreview();
    void showRefusal(const QString& why);

    Settings m_settings;
    std::array<QLineEdit*, 44> m_text{};
    SkinLivePreview* m_livePreview = nullptr;
    QTimer* m_liveTimer = nullptr;
    bool m_loadPending = true;
    QString m_scriptPath;
    QString m_scriptText;
    int32_t m_pickedColor = 0;
    std::unique_ptr<rgb> m_colorParts;
    int32_t m_previewBackColor = 0xFFFFFF;
    int32_t m_previewForeColor = 0;
    QString m_previewFontName;
    int m_previewFontSize = 8;
};

} // namespace quillon
