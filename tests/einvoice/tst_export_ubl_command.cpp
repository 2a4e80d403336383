/*
 * Runs orvek-admin as a child process against a demo data directory that initTestCase builds once,
 * and checks export-ubl from outside: exit codes, messages on standard error, the line on standard
 * output and the XML that is written. The refusal rows run on the untouched demo company.
 * filledInInvoiceExportsWithOneIdentity then edits both databases directly through fb before it
 * exports, so it depends on QtTest running the slots in the order they are declared. Every test
 * shares m_dir, which holds the data directory, the program directory and all output files.
 */
#include "data/fb/database.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "support/test_databases.h"
#include "ubl_values.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// orvek-admin export-ubl on the demo company: what is missing first, then the document.
class TestExportUblCommand : public QObject {
    Q_OBJECT

    struct Run {
        int exitCode;
        QString out;
        QString err;
    };

    // Starts orvek-admin from the test executable's own directory and writes `input` to its
    // standard input. It then closes that channel so a program reading stdin sees end of input,
    // waits up to two minutes and decodes both output streams as UTF-8.
    static Run admin(const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess process;
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orvek-admin"), arguments);
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(120000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // Every export targets company KLINIK in the shared data and program directories; only the
    // invoice number, the profile and the output file vary.
    Run exportUbl(const QString& number, const QString& profile, const QString& file)
    {
        return admin({"export-ubl", "--data", m_data, "--company", "KLINIK", "--number", number, "--profile", profile,
                      "--out", file, "--program-dir", m_program});
    }

    // Opens the database file with the test login, runs each statement in a single transaction and
    // commits it, so the next orvek-admin process sees the changes.
    static void execute(const QString& file, const QStringList& statements)
    {
        fb::Database database;
        TestDatabases::login(database);
        database.setFileName(file);
        database.connect();
        fb::Transaction transaction(database);
        for (const QString& sql : statements)
            fb::Statement(database, transaction, sql, fb::Statement::Parameters::Raw).execute({});
        transaction.commit();
    }

    QTemporaryDir m_dir;
    QString m_data;
    QString m_program;

private slots:
    void initTestCase()
    {
        m_data = m_dir.filePath(QStringLiteral("data"));
        m_program = m_dir.filePath(QStringLiteral("program"));
        // The password for user ayse goes to standard input. The demo data supplies invoice 1,
        // which every later export uses.
        const Run init = admin({"init", "--data", m_data, "--company", "KLINIK", "--title", "Şifa Fizik Tedavi",
                                "--user", "ayse", "--program-dir", m_program, "--demo"},
                               "sifre\n");
        QVERIFY2(init.exitCode == 0, qPrintable(init.err));
    }

    void refusedExportSaysWhatToFillIn_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("profile");
        // Exit code 1 marks an invoice that cannot be exported as it stands, and 2 marks an
        // unknown profile. Each text in `said` must appear somewhere in standard error, in any
        // order.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("said");

        // clang-format off
        QTest::newRow("demo invoice as it comes") << "1" << "earsiv" << 1
            << QStringList{"- Fatura serisi üç harf ya da rakamdan oluşmalı (şu an: \"A\")",
                           "- Firmanın vergi numarası girilmemiş (Firma Tanımları)."};
        QTest::newRow("no such invoice") << "99" << "earsiv" << 1 << QStringList{"Fatura bulunamadı: 99"};
        QTest::newRow("unknown profile") << "1" << "kagit" << 2 << QStringList{"Bilinmeyen profil: kagit"};
        // clang-format on
    }

    void refusedExportSaysWhatToFillIn()
    {
        QFETCH(QString, number);
        QFETCH(QString, profile);
        QFETCH(int, exitCode);
        QFETCH(QStringList, said);
        const QString file = m_dir.filePath(QStringLiteral("refused.xml"));
        const Run run = exportUbl(number, profile, file);
        QCOMPARE(run.exitCode, exitCode);
        for (const QString& text : said)
            QVERIFY2(run.err.contains(text), qPrintable(run.err));
        // A refused export must leave no file behind, whatever the reason.
        QVERIFY(!QFileInfo::exists(file));
    }

    void filledInInvoiceExportsWithOneIdentity()
    {
        // Gives the firm definition the tax number and address that the first refusal row reported
        // as missing.
        execute(m_data + QStringLiteral("/FIRMA.FDB"),
                {"UPDATE FIRMA_TANIM SET VERGI_NO = '3880003388', VERGI_DAIRESI = 'Çankaya', ILCE = 'Çankaya', "
                 "IL = 'Ankara'"});
        // The company database is told apart from FIRMA.FDB by the underscore in its name, and the
        // first such file in the listing is used.
        const QStringList companies = QDir(m_data).entryList({QStringLiteral("*.FDB")}, QDir::Files);
        const QString company = m_data + QLatin1Char('/') + companies.filter(QStringLiteral("_")).first();
        // Series DMO replaces the one-letter series that the first refusal row rejected.
        execute(company, {"UPDATE SATIS_FATURASI_UST SET SERI = 'DMO', IL = 'Ankara', ILCE = 'Çankaya'"});

        // e-Fatura is still refused because the demo customer has no tax number of its own.
        const Run efatura = exportUbl("1", "efatura", m_dir.filePath(QStringLiteral("efatura.xml")));
        QCOMPARE(efatura.exitCode, 1);
        QVERIFY2(efatura.err.contains(QStringLiteral("- e-Fatura için müşterinin vergi numarası")),
                 qPrintable(efatura.err));

        // Exporting the same invoice twice, to two different files, must give the same UUID both
        // times.
        QStringList identities;
        for (const QString name : {"first.xml", "second.xml"}) {
            const QString file = m_dir.filePath(name);
            const Run run = exportUbl("1", "earsiv", file);
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            QCOMPARE(run.out.trimmed(), QStringLiteral("Yazıldı: ") + file);
            const UblValues doc = UblValues::ofFile(file);
            QVERIFY(doc.one("Invoice/cbc:ID").startsWith(QStringLiteral("DMO")));
            // The ID ends with invoice number 1 padded to nine digits.
            QVERIFY(doc.one("Invoice/cbc:ID").endsWith(QStringLiteral("000000001")));
            QCOMPARE(doc.one("Invoice/cac:AccountingCustomerParty/cac:Party/cac:Person/cbc:FamilyName"),
                     QStringLiteral("Yılmaz"));
            identities << doc.one("Invoice/cbc:UUID");
        }
        // 36 characters is the length of a UUID in its hyphenated text form.
        QCOMPARE(identities.first().size(), 36);
        QCOMPARE(identities.last(), identities.first());
    }
};

QTEST_GUILESS_MAIN(TestExportUblCommand)
#include "tst_export_ubl_command.moc"
