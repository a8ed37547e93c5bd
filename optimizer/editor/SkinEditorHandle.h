#pragma once

#include "player/settings/Settings.h"

#include <QPointer>

namespace quillon {

class frmedit;

// The options window's hold on its skin editor: at most one is open, and it always shows the
// skin that was chosen when it opened.
class SkinEditorHandle {
public:
    explicit SkinEditorHandle(Settings settings = Settings::shared()) : m_settings(settings) {}

    // Opens the editor, or brings the open one to the front.
    frmedit* show();
    // Another skin was chosen: an open editor is closed and a new one opened on that skin.
    void skinChanged();
    // The options window closes: so does its editor.
    void close();
    frmedit* editor() const;

private:
    Settings m_settings;
    QPointer<frmedit> m_editor;
};

} // namespace quillon
