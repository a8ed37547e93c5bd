#pragma once

#include "imaging/cDIBSectionRegion.h"
#include "optimizer/CreditsScroller.h"
#include "optimizer/OptionsRules.h"
#include "optimizer/PlayerRegistration.h"
#include "optimizer/Registry.h"
#include "optimizer/editor/SkinEditorHandle.h"
#include "optimizer/frmVeskor.h"

#include <QAccessible>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace quillon::optimizer {

// The optimizer's options window: a borderless window cut to its picture, with the skin page,
// the options page and the visualisation page chosen by the labels on its left.
class frmskin : public QWidget {
    Q_OBJECT

public:
    // True while another optimizer runs.
    using AnotherInstance = std::function<bool()>;

    explicit frmskin(Settings settings = Settings::shared(), Registry registry = Registry());
    ~frmskin() override;

    // Fills and shapes the window; false when the program must end (another instance runs).
    bool Form_Load(const AnotherInstance& anotherInstance = {});

    // Reads Skins/ again and selects the skin of that name; writes no setting.
    void ReloadSkinList(const QString& select);
    // Installs the skin in an archive and selects it, asking what to do when its name is taken,
    // saying why when it is refused and what the skin checker warns of when it is installed;
    // true once it is installed.
    bool installSkinArchive(const QString& archivePath);

    static QPixmap backgroundPicture();
    OptionsRules& rules() { return m_rules; }
    frmVeskor* aboutWindow() const { return m_about; }
    frmedit* skinEditor() const { return m_editor.editor(); }

public slots:
    void ShowSkinEditor();
    void ShowAboutWindow();
    void lblSkins_Click();
    void lbloptions_Click();
    void lblVis_Click();
    void Combo1_Click(int row);
    void cmdInstallSkin_Click();
    void tmrScroller_Timer();

signals:
    // A skin was chosen and written to the settings: the skin editor follows it.
    void skinChosen(const QString& scriptPath);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls();
    void buildSkinPage();
    void buildOptionsPage();
    void buildFileTypes(QWidget* parent);
    void buildVisPage();
    QLabel* linkLabel(const QString& caption, const QString& tip, const QRect& where,
                      QAccessible::Role role = QAccessible::Link);
    void showPage(int page);
    void fillSkinList();
    void showPreview(int row);
    void setFileTypes();

    Settings m_settings;
    Registry m_registry;
    PlayerRegistration m_registration;
    OptionsRules m_rules;
    std::unique_ptr<CreditsScroller> m_scroller;
    cDIBSectionRegion m_shape;
    QPixmap m_picture;
    int m_lastChosen = -1;
    QPointer<frmVeskor> m_about;
    SkinEditorHandle m_editor;

    QLabel* lblSkins;
    QLabel* lbloptions;
    QLabel* lblVis;
    QLabel* lblEditSkin;
    QLabel* lblVeskor;
    QLabel* lblClose;
    QLabel* lblScroller;
    QListWidget* Combo1;
    QLabel* imgPreview;
    QLabel* lblInstalledSkins;
    QLabel* lblDownloadSkins;
    QPushButton* cmdInstallSkin;
    QFrame* frameOptions;
    QFrame* frameVis;
    QCheckBox* Check1;
    QCheckBox* Check2;
    QCheckBox* Check5;
    QCheckBox* Check6;
    QPushButton* Command8;
    QGroupBox* Frame5;
    QList<QCheckBox*> fileTypeBoxes;
    QPushButton* Command5;
    QPushButton* Command7;
    QPushButton* Command13;
    QTimer tmrScroller;
};

} // namespace quillon::optimizer
