#include "skin/SkinScriptReader.h"

namespace quillon {

SkinScriptReader::SkinScriptReader(QString scriptText) : m_scriptChars(std::move(scriptText)) {}

QString SkinScriptReader::ScriptChars(qsizetype position) const {
    if (position < 0 || position >= m_scriptChars.size())
        return {};
    return m_scriptChars.at(position);
}

void SkinScriptReader::FirstSkinField() {
    m_currentField.clear();
    m_currentFieldCut = false;
    m_scriptPos = 0;
    while (m_scriptPos < m_scriptChars.size() && m_scriptChars.at(m_scriptPos) != u',')
        m_currentField += m_scriptChars.at(m_scriptPos++);
}

void SkinScriptReader::NextSkinField() {
    m_currentField.clear();
    m_currentFieldCut = false;
    ++m_scriptPos;
    // The end of the script ends a field like its comma would, so a last field without its
    // comma reads whole and every field behind the end reads empty, wherever the end lies.
    while (m_scriptPos < m_scriptChars.size() && m_scriptChars.at(m_scriptPos) != u',') {
        m_currentField += m_scriptChars.at(m_scriptPos++);
        if (m_scriptPos > LastPosition) {
            m_currentField = Nil;
            m_currentFieldCut = true;
            return;
        }
    }
}

} // namespace quillon
