#pragma once

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QList>
#include <QString>

namespace quillon {

// The playlist's rows and which of them is selected, kept apart from the list that shows them:
// a playlist window that is never shown makes no list at all (the list and its scroll bars are
// the heaviest widgets of the player), while its rows change all the same.
class PlayListRows : public QAbstractListModel {
    Q_OBJECT
public:
    PlayListRows();

    int count() const { return int(m_rows.size()); }
    QString text(int row) const;
    QString toolTip(int row) const;
    void clear();
    void append(const QString& text, const QString& toolTip = {});
    // -1 while no row is selected.
    int currentRow() const;
    // Selects that row alone; a row the list does not hold selects none.
    void setCurrentRow(int row);
    // For the list that shows the rows: a row selected there is the current row here.
    QItemSelectionModel* selection() { return &m_selection; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Row {
        QString text;
        QString toolTip;
    };
    QList<Row> m_rows;
    QItemSelectionModel m_selection;
};

} // namespace quillon
