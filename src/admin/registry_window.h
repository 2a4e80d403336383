#pragma once

#include "reference/reference_window.h"
#include "ui/grid_column.h"

class QPushButton;
class QScrollArea;
class QTabWidget;
class QHBoxLayout;
namespace fb {
class Dataset;
}
namespace ui {
class DatasetGrid;
class PropertyGrid;
} // namespace ui

namespace admin {

// A window over one table of the registry: a read-only list on its first tab, the
// current record as a property grid on the second, open for typing only while a record
// is added or changed. What it stores stays pending in the registry transaction until
// "Tamam" commits or "İptal" rolls back.
class RegistryWindow : public ReferenceWindow {
    Q_OBJECT
public:
    struct Layout {
        QString caption;
        QString listTab;
        QString formTab;
        QSize clientSize;
        QIcon picture;
        QList<ui::GridColumn> columns;
        QList<int> widths; // of each column; the last one takes what is left
    };

    [[nodiscard]] QTabWidget* tabs() const { return m_tabs; }
    [[nodiscard]] ui::DatasetGrid* list() const { return m_list; }
    [[nodiscard]] ui::PropertyGrid* form() const { return m_form; }

protected:
    RegistryWindow(QWidget* parent, fb::Dataset& dataset, const Layout& layout);

    // A button below the list, before the one that closes the window.
    QPushButton* addListButton(const QString& objectName);
    [[nodiscard]] QPushButton* closeButton() const { return m_closeButton; }
    [[nodiscard]] QPushButton* okButton() const { return m_okButton; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancelButton; }

    // Shows the form, open for typing, with the focus in its first row.
    void startEditing();
    // Closes the form for typing and shows the list.
    void stopEditing();
    void focusFirstRow();
    // Re-reads the table: the list shows it as stored, its first row current.
    void reopen();
    void commitRegistry();
    void rollBackRegistry();
    // "Kapat" while a record is being changed: asks whether to keep the changes, keeps or
    // drops them, and re-reads the table.
    void settleBeforeClosing();

    void closeSteps() override;
    void showEvent(QShowEvent* event) override;

    fb::Dataset& m_dataset;

private:
    QWidget* buildListTab(const Layout& layout);
    QWidget* buildFormTab();
    void sizeColumns(const QList<int>& widths);
    // A row reached with Enter or Tab scrolls into sight.
    void followFocus(QWidget* focused);

    QTabWidget* m_tabs;
    ui::DatasetGrid* m_list = nullptr;
    ui::PropertyGrid* m_form = nullptr;
    QScrollArea* m_formScroll = nullptr;
    QHBoxLayout* m_listButtons = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace admin
