#pragma once

#include "support/company_fixture.h"
#include "support/scripted_message_service.h"
#include "support/second_connection.h"
#include "support/shown_window.h"
#include "support/typing.h"
#include "ui/filter_grid.h"
#include "ui/filter_table_view.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

// A company database with the datasets open as the main window keeps them, message
// boxes answered by script, and helpers to drive a reference window shown without
// blocking.
struct ReferenceFixture {
    ui::ScriptedMessageService messages;
    CompanyFixture company;
    InvoiceDataModule& dm = company.module;

    ReferenceFixture()
    {
        dm.Tbl_Fatura_Ust.open();
        dm.Tbl_Fatura_Alt.open();
        dm.Tbl_Tanimlar.open();
        dm.Tbl_Stok_Kart.open();
    }

    // A window closed in a test is deleted later; it must go before the database it reads.
    ~ReferenceFixture() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // What another copy of the program would see: only committed rows.
    [[nodiscard]] int committedCount(const QString& table) const
    {
        SecondConnection other(company.file());
        return other.count(table);
    }

    // Rows stored and committed with plain SQL before any window opens.
    void committed(const QStringList& statements)
    {
        SecondConnection other(company.file());
        for (const QString& sql : statements)
            other.execute(sql);
        other.commit();
        for (fb::Dataset* open : {&dm.Tbl_Fatura_Ust, &dm.Tbl_Stok_Kart, &dm.Tbl_Tanimlar})
            open->fullRefresh();
    }

    template <class Window>
    static QPointer<Window> show()
    {
        return showWindow<Window>();
    }

    template <class Window>
    static void click(const QPointer<Window>& window, const char* button)
    {
        auto* target = window->template findChild<QAbstractButton*>(QLatin1String(button));
        QVERIFY2(target, button);
        QTest::mouseClick(target, Qt::LeftButton);
    }

    template <class Window>
    static bool closed(QPointer<Window>& window)
    {
        return windowClosed(window);
    }

    [[nodiscard]] static ui::FilterGrid* grid(QWidget* window) { return window->findChild<ui::FilterGrid*>(); }

    // The open cell editor of a grid, if any.
    [[nodiscard]] static QLineEdit* cellEditor(const ui::FilterGrid* grid)
    {
        for (QLineEdit* editor : grid->view()->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    [[nodiscard]] static fb::Value value(fb::Dataset& dataset, const char* field)
    {
        return dataset.fieldByName(QLatin1String(field)).value();
    }
};
