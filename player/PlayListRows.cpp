/*
 * A flat model of text rows with optional tooltips that owns its own selection model, so rows can
 * be filled and the current row read or set with no view attached. A view that is built later
 * shares selection(), so a row picked there is the current row here.
 */
#include "player/PlayListRows.h"

namespace quillon {

PlayListRows::PlayListRows() : m_selection(this) {}

QString PlayListRows::text(int row) const {
    // A row outside the list reads as empty text instead of failing.
    return row >= 0 && row < count() ? m_rows[row].text : QString();
}

QString PlayListRows::toolTip(int row) const {
    return row >= 0 && row < count() ? m_rows[row].toolTip : QString();
}

void PlayListRows::clear() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void PlayListRows::append(const QString& text, const QString& toolTip) {
    // The new row is announced at count(), one past the end, so views extend instead of resetting.
    beginInsertRows({}, count(), count());
    m_rows.append({text, toolTip});
    endInsertRows();
}

int PlayListRows::currentRow() const {
    // With no current index the row is -1.
    return m_selection.currentIndex().row();
}

void PlayListRows::setCurrentRow(int row) {
    // index() of a row outside the list is invalid, and ClearAndSelect drops any earlier selection
    // first.
    m_selection.setCurrentIndex(index(row), QItemSelectionModel::ClearAndSelect);
}

int PlayListRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant PlayListRows::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[index.row()];
    if (role == Qt::DisplayRole)
        return row.text;
    // An empty tooltip gives no value, so views show no tip at all.
    if (role == Qt::ToolTipRole && !row.toolTip.isEmpty())
        return row.toolTip;
    return {};
}

} // namespace quillon
