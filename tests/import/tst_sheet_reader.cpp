/*
 * Checks the sheet reading layer: readFirstSheet on the tariff fixture in xls, xlsx, ods and csv,
 * on workbooks that count dates from 1904 and on files that are no workbook, plus numberText and
 * parseCsv on their own. Cells are read back by one-based row and column as text, numbers with a
 * decimal comma and dates as day.month.year, so all four formats must give identical texts. Files
 * made during the tests are written into a temporary folder through written.
 */
#include "fixture_files.h"
#include "import/cell_text.h"
#include "import/csv_reader.h"
#include "import/sheet.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The same tariff list saved in each of the four formats reads as the same cell texts.
class tst_sheet_reader : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString written(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        // Without the file the test has no data, so the run aborts.
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        file.write(bytes);
        // The QFile closes when it goes out of scope at return, so the bytes are on disk before
        // the caller reads the path.
        return file.fileName();
    }

private slots:
    void cellTexts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // Each of the thirteen cells becomes four rows, one per format; 1e-5 must read written out
        // as 0,00001, and missing cells or cells beyond the sheet as empty text.
        QTest::addColumn<QString>("text");
        // clang-format off
        const struct { const char* what; int row; int column; const char* text; } cells[] = {
            {"heading",          1, 2, "But Adı"},
            {"Turkish text",     2, 2, "Muayene İşlemi"},
            {"Turkish letters",  3, 2, "Şırınga Ölçümü ğüşıöç"},
            {"rich text runs",   6, 2, "Küçük Çocuk Muayenesi"},
            {"integer",          2, 5, "150"},
            {"187.5",            3, 5, "187,5"},
            {"0.1",              6, 5, "0,1"},
            {"1234567.8912",     7, 5, "1234567,8912"},
            {"1e-5",             8, 5, "0,00001"},
            {"date",             9, 1, "01.03.2024"},
            {"empty name",       4, 2, ""},
            {"missing cell",     5, 1, ""},
            {"beyond the sheet", 40, 9, ""},
        };
        // clang-format on
        for (const char* kind : {"xls", "xlsx", "ods", "csv"})
            for (const auto& cell : cells)
                QTest::addRow("%s: %s", kind, cell.what) << QStringLiteral("tariff.%1").arg(QLatin1String(kind))
                                                         << cell.row << cell.column << QString::fromUtf8(cell.text);
        // The formula cell must read as its computed result, 300, in every format.
        for (const char* kind : {"xls", "xlsx", "ods", "csv"})
            QTest::addRow("%s: formula result", kind)
                << QStringLiteral("tariff.%1").arg(QLatin1String(kind)) << 10 << 5 << QStringLiteral("300");
    }
    void cellTexts()
    {
        QFETCH(QString, file);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        const import::Sheet sheet = import::readFirstSheet(fixturePath(file));
        QCOMPARE(sheet.text(row, column), text);
        // Every format holds 10 rows, yet reading row 40 still gives empty text rather than
        // failing.
        QCOMPARE(sheet.rowCount(), 10);
    }

    // The same date kept as a day number counted from 1904 reads as the same day.
    void dates1904_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xls") << "dates_1904.xls";
        QTest::newRow("xlsx") << "dates_1904.xlsx";
    }
    void dates1904()
    {
        QFETCH(QString, file);
        // The date must read the same as the tariff's row 9, which cellTexts expects as
        // 01.03.2024.
        QCOMPARE(import::readFirstSheet(fixturePath(file)).text(1, 1), QStringLiteral("01.03.2024"));
    }

    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("sum with binary noise") << 0.1 + 0.2      << "0,3";
        QTest::newRow("negative")              << -12.5          << "-12,5";
        QTest::newRow("large whole")           << 123456789012.0 << "123456789012";
        QTest::newRow("tiny")                  << 1.5e-7         << "0,00000015";
        QTest::newRow("negative zero")         << -0.0           << "0";
        // clang-format on
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(import::numberText(value), text);
    }

    void csvSeparatorsAndQuotes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("secondRow");
        // clang-format off
        QTest::newRow("semicolon")  << "a;b;c\n1;\"x;y\";3\n"         << QStringList{"1", "x;y", "3"};
        QTest::newRow("comma")      << "a,b,c\r\n1,\"2,5\",3\r\n"    << QStringList{"1", "2,5", "3"};
        // The tab row ends with a separator, so its third cell is empty text.
        QTest::newRow("tab")        << "a\tb\tc\n1\t2,5\t\n"          << QStringList{"1", "2,5", ""};
        QTest::newRow("quote, line break") << "a;b\n\"say \"\"hi\"\"\";\"two\nlines\"" << QStringList{"say \"hi\"", "two\nlines"};
        // clang-format on
    }
    void csvSeparatorsAndQuotes()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, secondRow);
        const import::Sheet sheet = import::parseCsv(text);
        // Sheet columns are one-based, while the expected list is zero-based.
        for (int column = 0; column < secondRow.size(); ++column)
            QCOMPARE(sheet.text(2, column + 1), secondRow.at(column));
    }

    void csvEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8") << QString::fromUtf8("Ağrı;Şişlik").toUtf8();
        // The byte order mark must not end up at the start of the first cell.
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("Ağrı;Şişlik").toUtf8();
        // Bytes in the single-byte Windows Turkish code page must read as the same two texts as
        // the UTF-8 rows.
        QTest::newRow("cp1254") << QByteArray("A\xF0r\xFD;\xDE\x69\xFEl\x69k");
    }
    void csvEncodings()
    {
        QFETCH(QByteArray, bytes);
        const import::Sheet sheet = import::readFirstSheet(written(QStringLiteral("list.csv"), bytes));
        QCOMPARE(sheet.text(1, 1), QString::fromUtf8("Ağrı"));
        QCOMPARE(sheet.text(1, 2), QString::fromUtf8("Şişlik"));
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QFile xlsx(fixturePath(QStringLiteral("tariff.xlsx")));
        QVERIFY(xlsx.open(QIODevice::ReadOnly));
        QFile xls(fixturePath(QStringLiteral("tariff.xls")));
        QVERIFY(xls.open(QIODevice::ReadOnly));
        // Only the first 3000 bytes of the xlsx and the first 1500 of the xls are kept, which cuts
        // each workbook short.
        QTest::newRow("truncated .xlsx") << "cut.xlsx" << xlsx.readAll().left(3000);
        QTest::newRow("truncated .xls") << "cut.xls" << xls.readAll().left(1500);
        QTest::newRow("text named .xls") << "notes.xls" << QByteArray("just some notes\n");
        QTest::newRow("empty .xlsx") << "empty.xlsx" << QByteArray();
        QTest::newRow("zip without workbook")
            << "other.xlsx" << QByteArray::fromHex("504b0506000000000000000000000000000000000000");
    }
    void unreadableFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = written(name, bytes);
        try {
            (void)import::readFirstSheet(path);
            QFAIL("read a file that is no workbook");
        } catch (const import::SheetError& e) {
            // The SheetError message must name the file's path.
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(tst_sheet_reader)
#include "tst_sheet_reader.moc"
