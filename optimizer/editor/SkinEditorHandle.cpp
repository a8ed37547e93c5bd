#include "optimizer/editor/SkinEditorHandle.h"

#include "optimizer/editor/frmedit.h"

namespace quillon {

frmedit* SkinEditorHandle::show() {
    if (!m_editor)
        m_editor = frmedit::open(m_settings);
    m_editor->raise();
    m_editor->activateWindow();
    return m_editor;
}

void SkinEditorHandle::skinChanged() {
    if (!m_editor)
        return;
    close();
    show();
}

void SkinEditorHandle::close() {
    // Closing deletes the window later; forget it now so a new one is not mistaken for it.
    if (frmedit* old = m_editor) {
        m_editor = nullptr;
        old->close();
    }
}

frmedit* SkinEditorHandle::editor() const {
    return m_editor;
}

} // namespace quillon
