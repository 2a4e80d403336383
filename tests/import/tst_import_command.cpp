/*
 * Runs the orvek-admin tool as a separate process against a company that it creates once in a
 * temporary folder, and checks that an import either stores and commits every row or leaves the
 * stored item count unchanged. initTestCase must run first: it creates the company and finds its
 * database file, and storedItems reads that file through SecondConnection after each run. Every
 * run goes through admin, which collects the exit code and both output streams. import puts the
 * fixed data, company and program folder flags before a test's own flags.
 */
#include "fixture_files.h"
#include "support/second_connection.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// "orvek-admin import": the window's import from a terminal, all rows or none.
class tst_import_command : public QObject {
    Q_OBJECT

    struct Run {
        // Exit code, standard output and standard error of one finished orvek-admin run, with both
        // streams decoded as UTF-8.
        int exitCode;
        QString out;
        QString err;
    };

    QTemporaryDir m_dir;
    QString m_data;
    QString m_program;
    QString m_company;

    Run admin(const QStringList& arguments) const
    {
        QProcess process;
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orvek-admin"), arguments);
        // Closing the input lets a tool that reads standard input see its end instead of waiting
        // until the timeout.
        process.closeWriteChannel();
        // Waits at most two minutes for the tool to finish.
        process.waitForFinished(120000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    Run import(const QString& file, const QStringList& more) const
    {
        return admin(
            QStringList{"import", "--data", m_data, "--company", "KLINIK", "--file", file, "--program-dir", m_program}
            + more);
    }

    // Counts STOK_KARTI rows through a separate connection to the company file, outside the tool's
    // own connection.
    int storedItems() const
    {
        SecondConnection company(m_company);
        return company.count(QStringLiteral("STOK_KARTI"));
    }

private slots:
    void initTestCase()
    {
        m_data = m_dir.filePath(QStringLiteral("data"));
        m_program = m_dir.filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(m_program));
        const Run init = admin({"init", "--data", m_data, "--company", "KLINIK", "--title", "Klinik", "--user", "ayse",
                                "--program-dir", m_program});
        QVERIFY2(init.exitCode == 0, qPrintable(init.err));
        // The company database is the single .FDB file whose name starts with 2 that init left in
        // the data folder; any other number of matches fails the set-up.
        const QStringList files = QDir(m_data).entryList({QStringLiteral("2*.FDB")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        m_company = QDir(m_data).filePath(files.first());
    }

    void storesEveryRowAndCommits()
    {
        // Reads rows 2 to 10, since the last row read is the count plus one; row 4 has no name and
        // is skipped, which leaves 8 stored.
        const Run run = import(fixturePath(QStringLiteral("tariff.ods")), {"--start", "2", "--count", "9"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.out.trimmed(), QStringLiteral("Aktarılan kayıt: 8"));
        QCOMPARE(storedItems(), 8);
    }

    void failingRowStoresNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("price column holds the unit")
            << QStringList{"--start", "2", "--count", "9", "--price-col", "4"} << QStringLiteral("2. satır");
        // Without --start the import reads from row 1, the heading, as the expected message shows.
        QTest::newRow("heading row") << QStringList{"--count", "3"} << QStringLiteral("1. satır");
        QTest::newRow("record count 0") << QStringList{"--count", "0"}
                                        << QStringLiteral("Aktarım Yapılacak Kayıt Sayısını Seçiniz !");
    }
    void failingRowStoresNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        const int before = storedItems();
        const Run run = import(fixturePath(QStringLiteral("tariff.xlsx")), arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(named), qPrintable(run.err));
        QCOMPARE(storedItems(), before);
    }

    void failureAfterStoredRowsRollsBack()
    {
        const QString csv = m_dir.filePath(QStringLiteral("late.csv"));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Prices use a decimal comma, and the third row's price is text, so row 3 fails after rows
        // 1 and 2 have gone in.
        file.write("K1;Bir;10;Adet;1,5\nK2;İki;10;Adet;2\nK3;Üç;10;Adet;üç lira\n");
        file.close();
        const int before = storedItems();
        // A count of 2 reaches row 3, so the failure comes only after two rows were stored; the
        // unchanged count shows that neither was committed.
        const Run run = import(csv, {"--count", "2"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("3. satır")) && run.err.contains(QStringLiteral("üç lira")),
                 qPrintable(run.err));
        QCOMPARE(storedItems(), before);
    }
};

QTEST_GUILESS_MAIN(tst_import_command)
#include "tst_import_command.moc"
