#pragma once

#include <QPointer>

namespace quillon {

class frmedit;

// The options window's hold on its skin editor: at most one is open, and it always shows the
// skin that was chosen when it opened.
class SkinEditorHandle {
public:
    // Opens the editor, or brings the open one to the front.
    frmedit* show();
    // Another skin was chosen: an open editor is closed and a new one opened on that skin.
    void skinChanged();
    frmedit* editor() const { return m_editor; }

private:
    QPointer<frmedit> m_editor;
};

} // namespace quillon
