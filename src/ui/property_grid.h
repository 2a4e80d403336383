#pragma once

#include "data/fb/data_source.h"

#include <QSet>
#include <QWidget>

class QGridLayout;
class QLineEdit;

namespace ui {

class BoundLineEdit;

// One record shown as rows of caption and value under category rows that take no
// focus; the value of every row is edited in place, and Enter moves on to the next row.
class PropertyGrid : public QWidget {
    Q_OBJECT
public:
    explicit PropertyGrid(QWidget* parent = nullptr);

    void setDataSource(fb::DataSource* source) { m_source = source; }
    void addCategory(const QString& caption);
    BoundLineEdit* addRow(const QString& caption, const QString& field);
    // A row whose editor keeps its own value (a password stored hashed, for instance).
    void addEditorRow(const QString& caption, QLineEdit* editor);
    [[nodiscard]] int editorCount() const { return int(m_editors.size()); }
    [[nodiscard]] BoundLineEdit* editor(int index) const { return m_editors.value(index); }
    // Stores what is typed in any row; false when some row's text makes no value. Text
    // already refused when the focus left its row is not reported a second time.
    bool storeTyped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] int nextRow() const;
    void addCaption(const QString& caption, int row);

    fb::DataSource* m_source = nullptr;
    QGridLayout* m_rows;
    QList<BoundLineEdit*> m_editors;
    QList<QLineEdit*> m_rowEditors; // every row's editor, top to bottom, for Enter
    QSet<const BoundLineEdit*> m_refused;
};

} // namespace ui
