/*
 * Calls importServiceItems directly, on sheets built in memory by numberedSheet or read from the
 * tariff fixtures, into Tbl_Stok_Kart of a fresh ReferenceFixture. The tests pin down which rows a
 * start row and record count select, how cell texts become stored values, what a row that cannot
 * be stored leaves behind and how the progress callback stops an import. In these tests the import
 * commits nothing; they check that committedCount stays 0 or read the uncommitted rows with items
 * and names.
 */
#include "fixture_files.h"
#include "import/service_item_import.h"
#include "import/sheet.h"
#include "reference/reference_fixture.h"

namespace {

// Rows 1 to `rows`, each with code "K<n>", name "Ad <n>", VAT 10, unit "Adet" and price n.
import::Sheet numberedSheet(int rows){import::Sheet sheet;
for (int row = 1; row <= rows; ++row) {
    sheet.setText(row, 1, QStringLiteral("K%1").arg(row));
    sheet.setText(row, 2, QStringLiteral("Ad %1").arg(row));
    sheet.setText(row, 3, QStringLiteral("10"));
    sheet.setText(row, 4, QStringLiteral("Adet"));
    // The price is the row number as text, so row n costs n.
    sheet.setText(row, 5, QString::number(row));
}
return sheet;
}

import::ImportSettings range(int start, int count){import::ImportSettings settings;
// Only the range is set; the default columns must read code, name, VAT, unit and price from
// columns 1 to 5, as tariffInEachFormat expects.
settings.startRow = start;
settings.recordCount = count;
return settings;
}

// Every item as "code|name|vat|unit|price", in the order stored.
QStringList items(fb::Dataset& dataset)
{
    QStringList shown;
    // Dataset rows are zero-based and listed in stored order.
    for (int row = 0; row < dataset.recordCount(); ++row) {
        QStringList values;
        for (const char* field : {"STOK_KODU", "STOK_ADI", "KDV", "BIRIM", "BIRIM_FIYAT"})
            values << dataset.value(row, dataset.fieldIndex(QLatin1String(field))).asString();
        shown << values.join(QLatin1Char('|'));
    }
    return shown;
}

QStringList names(fb::Dataset& dataset)
{
    QStringList shown;
    for (int row = 0; row < dataset.recordCount(); ++row)
        shown << dataset.value(row, dataset.fieldIndex(QStringLiteral("STOK_ADI"))).asString();
    return shown;
}

} // namespace

// The import of service items from a sheet into the company database, as the window and
// the set-up tool run it.
class tst_service_item_import : public QObject {
    Q_OBJECT

private slots:
    void rowRange_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("stored");
        // clang-format off
        QTest::newRow("start 2, N 3")          << 2 << 3 << QStringList{"Ad 2", "Ad 3", "Ad 4"};
        QTest::newRow("start 1, N 3")          << 1 << 3 << QStringList{"Ad 1", "Ad 2", "Ad 3", "Ad 4"};
        QTest::newRow("start 5, N 3")          << 5 << 3 << QStringList{};
        QTest::newRow("start values 1 and 1")  << 1 << 1 << QStringList{"Ad 1", "Ad 2"};
        QTest::newRow("range past the sheet")  << 5 << 9 << QStringList{"Ad 5", "Ad 6"};
        // clang-format on
    }
    void rowRange()
    {
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(QStringList, stored);
        ReferenceFixture f;
        const import::ImportResult result =
            import::importServiceItems(numberedSheet(6), range(start, count), f.dm.Tbl_Stok_Kart);
        QCOMPARE(names(f.dm.Tbl_Stok_Kart), stored);
        QCOMPARE(result.stored, stored.size());
        // The import leaves committing to its caller.
        QCOMPARE(f.committedCount(QStringLiteral("STOK_KARTI")), 0);
    }

    // Rows 2 to 10 of the tariff list: the empty name skipped, the name-only row kept,
    // numbers, the date and the formula result stored as a user would type them.
    void tariffInEachFormat_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* kind : {"xls", "xlsx", "ods", "csv"})
            QTest::newRow(kind) << QStringLiteral("tariff.%1").arg(QLatin1String(kind));
    }
    void tariffInEachFormat()
    {
        QFETCH(QString, file);
        ReferenceFixture f;
        // Stored texts use a decimal point, two places for VAT and four for price, so the cell
        // text 187,5 becomes 187.5000 and 0,00001 rounds to 0.0000; the unnamed row 4 is absent,
        // and the name-only row keeps its other fields empty.
        const import::Sheet sheet = import::readFirstSheet(fixturePath(file));
        import::importServiceItems(sheet, range(2, 9), f.dm.Tbl_Stok_Kart);
        // clang-format off
        const QStringList expected{
            QString::fromUtf8("520.010|Muayene İşlemi|10.00|Adet|150.0000"),
            QString::fromUtf8("520.020|Şırınga Ölçümü ğüşıöç|10.00|Adet|187.5000"),
            QString::fromUtf8("|Sadece Ad|||"),
            QString::fromUtf8("530.040|Küçük Çocuk Muayenesi|0.00|Seans|0.1000"),
            QString::fromUtf8("530.050|Büyük Tutar|8.00|Adet|1234567.8912"),
            QString::fromUtf8("530.060|Çok Küçük Tutar|8.00|Adet|0.0000"),
            QString::fromUtf8("01.03.2024|Tarihli Kod|1.00|Adet|5.0000"),
            QString::fromUtf8("530.080|Formüllü Fiyat|20.00|Adet|300.0000"),
        };
        // clang-format on
        QCOMPARE(items(f.dm.Tbl_Stok_Kart), expected);
    }

    void sameRowsTwiceMakeEachItemTwice()
    {
        ReferenceFixture f;
        const import::Sheet sheet = numberedSheet(3);
        import::importServiceItems(sheet, range(2, 1), f.dm.Tbl_Stok_Kart);
        import::importServiceItems(sheet, range(2, 1), f.dm.Tbl_Stok_Kart);
        // Nothing prevents storing the same row again: two runs over row 2 give two items.
        QCOMPARE(names(f.dm.Tbl_Stok_Kart), (QStringList{"Ad 2", "Ad 2"}));
    }

    // A row that cannot be stored stops the import there: the rows before stay stored and
    // uncommitted, the failing item stays in insert state with what was set so far.
    void failingRowStopsThere_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keptName");
        // clang-format off
        QTest::newRow("price is a caption")   << 5 << "Birim Fiyatı"    << "BIRIM_FIYAT" << "Ad 3";
        QTest::newRow("VAT is text")          << 3 << "%18"             << "KDV"         << "Ad 3";
        QTest::newRow("name too long")        << 2 << QString(251, 'x') << "STOK_ADI"    << "";
        QTest::newRow("code too long")        << 1 << QString(31, '7')  << "STOK_KODU"   << "";
        QTest::newRow("name outside cp1254")  << 2 << "Muayene ₺"       << "STOK_ADI"    << "";
        QTest::newRow("unit too long")        << 4 << QString(21, 'u')  << "BIRIM"       << "Ad 3";
        // clang-format on
    }
    void failingRowStopsThere()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(QString, keptName);
        ReferenceFixture f;
        import::Sheet sheet = numberedSheet(5);
        // Row 3 of the range 2 to 4 gets the bad text, so row 2 is stored before the failure and
        // row 4 is never reached.
        sheet.setText(3, column, text);
        try {
            import::importServiceItems(sheet, range(2, 3), f.dm.Tbl_Stok_Kart);
            QFAIL("the import went past a row it cannot store");
        } catch (const import::RowFailure& failure) {
            QCOMPARE(failure.row(), 3);
            QCOMPARE(failure.column(), column);
            QCOMPARE(failure.field(), field);
            // The message must quote the cell text and name the row.
            QVERIFY2(failure.message().contains(text), qPrintable(failure.message()));
            QVERIFY2(failure.message().contains(QStringLiteral("3. satır")), qPrintable(failure.message()));
        }
        fb::Dataset& stored = f.dm.Tbl_Stok_Kart;
        QCOMPARE(stored.state(), fb::DatasetState::Insert);
        QCOMPARE(stored.fieldByName(QStringLiteral("STOK_ADI")).asString(), keptName);
        // Cancelling drops the half-filled row 3 and leaves only row 2.
        stored.cancel();
        QCOMPARE(names(stored), QStringList{"Ad 2"});
        QCOMPARE(f.committedCount(QStringLiteral("STOK_KARTI")), 0);
    }

    void columnBelowOneFailsWhenRead()
    {
        ReferenceFixture f;
        import::ImportSettings settings = range(1, 1);
        // A column below 1 is not refused beforehand; it fails as a RowFailure on the first row
        // read.
        settings.priceColumn = 0;
        try {
            import::importServiceItems(numberedSheet(2), settings, f.dm.Tbl_Stok_Kart);
            QFAIL("read column 0");
        } catch (const import::RowFailure& failure) {
            QCOMPARE(failure.row(), 1);
        }
    }

    void progressCanStop()
    {
        ReferenceFixture f;
        QList<int> seen;
        const import::ImportResult result =
            import::importServiceItems(numberedSheet(9), range(2, 7), f.dm.Tbl_Stok_Kart, [&](int row) {
                seen << row;
                return row < 5;
            });
        // Returning false at row 5 stops before it, so rows 2 to 4 are stored and stoppedAt is 5.
        QCOMPARE(seen, (QList<int>{2, 3, 4, 5}));
        QCOMPARE(result.stoppedAt, 5);
        QCOMPARE(names(f.dm.Tbl_Stok_Kart), (QStringList{"Ad 2", "Ad 3", "Ad 4"}));
        // Unlike a failing row, a stop leaves no row in insert state.
        QCOMPARE(f.dm.Tbl_Stok_Kart.state(), fb::DatasetState::Browse);
    }
};

QTEST_MAIN(tst_service_item_import)
#include "tst_service_item_import.moc"
