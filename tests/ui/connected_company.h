#pragma once

#include "data/invoice_data_module.h"
#include "support/test_databases.h"

#include <QLineEdit>
#include <QTest>

// A fresh company database, connected through its data module.
struct ConnectedCompany {
    TestDatabases databases;
    InvoiceDataModule dm;

    ConnectedCompany()
    {
        TestDatabases::login(dm.Database);
        dm.Database.setFileName(databases.createCompany());
        dm.Database.connect();
    }

    // Stores an invoice header, with the lines dataset open on it.
    void addHeader(const QString& name = QString())
    {
        if (!dm.Tbl_Fatura_Ust.isActive())
            dm.Tbl_Fatura_Ust.open();
        dm.Tbl_Fatura_Ust.append();
        dm.Tbl_Fatura_Ust.fieldByName(QStringLiteral("UNVANI")).setString(name);
        dm.Tbl_Fatura_Ust.post();
        dm.Tbl_Fatura_Alt.open();
    }

    // Stores a line of the current header.
    void addLine(const QString& code, const QString& quantity, const QString& price)
    {
        fb::Dataset& lines = dm.Tbl_Fatura_Alt;
        lines.append();
        const fb::Value header = dm.Tbl_Fatura_Ust.fieldByName(QStringLiteral("ID")).value();
        lines.fieldByName(QStringLiteral("FATURA_ID")).setValue(header);
        lines.fieldByName(QStringLiteral("STOK_KODU")).setString(code);
        lines.fieldByName(QStringLiteral("MIKTAR")).setString(quantity);
        lines.fieldByName(QStringLiteral("BIRIM_FIYAT")).setString(price);
        lines.fieldByName(QStringLiteral("KDV_ORANI")).setString(QStringLiteral("18"));
        lines.post();
    }
};

// Types text, Turkish letters included, into a widget.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
