#include "optimizer/editor/SkinEditorHandle.h"

#include "optimizer/editor/frmedit.h"

namespace quillon {

frmedit* SkinEditorHandle::show() {
    if (!m_editor)
        m_editor = frmedit::open();
    m_editor->raise();
    m_editor->activateWindow();
    return m_editor;
}

void SkinEditorHandle::skinChanged() {
    if (!m_editor)
        return;
    // Closing deletes the window later; forget it now so the new one is not mistaken for it.
    frmedit* old = m_editor;
    m_editor = nullptr;
    old->close();
    show();
}

} // namespace quillon
