/*
 * Opens the program's main window over a company database and reaches its invoice controls and
 * datasets by object name. Invoices are first written and committed with addInvoice through a
 * second connection, then open starts the window; every other helper goes through window and so
 * needs open first. Cells are typed into as a user does, through the grid's own editor.
 */
#pragma once

#include "app/program_run.h"
#include "invoice/totals_panel.h"
#include "support/second_connection.h"
#include "ui/dataset_grid.h"

#include <QAction>
#include <QLineEdit>

struct InvoiceLine {
    // The three texts go into the SQL as written, so they must be SQL numbers such as 2 or 12.5.
    QString quantity;
    QString price;
    QString vatRate;
};

// The main window over a company database that may already hold invoices.
struct InvoiceWindow {
    ProgramRun run;
    MainWindow* window = nullptr;

    // A committed invoice, stored before the window opens; invoices come back in this order.
    void addInvoice(const QString& customer, const QList<InvoiceLine>& lines = {})
    {
        SecondConnection company(run.folder.companyFile());
        company.execute(
            QStringLiteral("INSERT INTO SATIS_FATURASI_UST (UNVANI, TARIH) VALUES ('%1', '2024-03-01')").arg(customer));
        for (const InvoiceLine& line : lines)
            company.execute(
                QStringLiteral("INSERT INTO SATIS_FATURASI_ALT (FATURA_ID, STOK_KART_ID, MIKTAR, BIRIM_FIYAT, "
                               "KDV_ORANI) VALUES ((SELECT MAX(ID) FROM SATIS_FATURASI_UST), 0, %1, %2, %3)")
                    .arg(line.quantity, line.price, line.vatRate));
        // Committing lets the window's own connection see the invoices.
        company.commit();
    }

    void open() { window = run.openMainWindow(); }

    template <typename Control = QWidget>
    [[nodiscard]] Control* control(const QString& name) const
    {
        // Null when no child of that type has the name.
        return window->findChild<Control*>(name);
    }
    [[nodiscard]] ui::DatasetGrid* grid() const { return control<ui::DatasetGrid>(QStringLiteral("linesGrid")); }
    [[nodiscard]] fb::Dataset& headers() const { return invoiceDataModule->Tbl_Fatura_Ust; }
    [[nodiscard]] fb::Dataset& lines() const { return invoiceDataModule->Tbl_Fatura_Alt; }
    [[nodiscard]] fb::Dataset& vatBreakdown() const { return invoiceDataModule->Tbl_Kdv_Toplam; }

    void trigger(const QString& action) const { window->action(action)->trigger(); }

    [[nodiscard]] QString shownTotal(const QString& caption) const
    {
        return control<TotalsPanel>(QStringLiteral("totalsPanel"))->shownValue(caption);
    }

    [[nodiscard]] QModelIndex cell(int row, const QString& field) const
    {
        // The grid shows the lines through its own row order.
        return grid()->model()->index(row, grid()->datasetModel()->columnOfField(field));
    }

    [[nodiscard]] QLineEdit* cellEditor() const
    {
        // The first visible QLineEdit in the grid's viewport is taken as the open editor; when
        // there is none, the result is nullptr.
        for (QLineEdit* editor : grid()->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    // Types into a cell's editor, as the user does, and presses Enter; false when no editor opened.
    [[nodiscard]] bool typeIntoCell(int row, const QString& field, const QString& text) const
    {
        grid()->setFocus();
        grid()->setCurrentIndex(cell(row, field));
        // A grid that always shows its editor needs no explicit edit call.
        if (!grid()->alwaysShowEditor())
            grid()->edit(cell(row, field));
        // The editor may appear only after events are processed, so this waits for it with QTest's
        // default timeout.
        if (!QTest::qWaitFor([this] { return cellEditor() != nullptr; }))
            return false;
        // Selecting everything first makes the typed text replace the cell's content.
        cellEditor()->selectAll();
        typeText(cellEditor(), text);
        QTest::keyClick(cellEditor(), Qt::Key_Return);
        return true;
    }

    // A header field's text replaced by typing.
    void typeIntoField(const QString& name, const QString& text) const
    {
        auto* field = control<QLineEdit>(name);
        field->setFocus();
        field->selectAll();
        // No Enter is pressed here, unlike in typeIntoCell.
        typeText(field, text);
    }
};
