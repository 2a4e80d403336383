#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The set-up tool as an installer uses it: a whole data folder made from nothing,
// and an invoice printed with no display.
class tst_orvek_admin : public QObject {
    Q_OBJECT

    struct Run {
        int exitCode;
        QString out;
        QString err;
    };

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

    QTemporaryDir m_dir;
    QString m_data;
    QString m_program;

private slots:
    void initTestCase()
    {
        m_data = m_dir.filePath(QStringLiteral("data"));
        m_program = m_dir.filePath(QStringLiteral("program"));
        const Run init = admin({"init", "--data", m_data, "--company", "KLINIK", "--title", "Şifa Fizik Tedavi",
                                "--user", "ayse", "--program-dir", m_program, "--demo"},
                               "gizli-şifre\n");
        QVERIFY2(init.exitCode == 0, qPrintable(init.err));
        QVERIFY(QFile::exists(m_data + QStringLiteral("/FIRMA.FDB")));
        QVERIFY(QFile::exists(m_data + QStringLiteral("/Bos_Data/DATA.FDB")));
        QVERIFY(QFile::exists(m_program + QStringLiteral("/Ayarlar/Db_Ayar.ini")));
        QVERIFY(!init.out.contains(QStringLiteral("gizli")));
    }

    void initRefusesAnExistingCompanyFileAndKeepsTheSettings()
    {
        QFile settings(m_program + QStringLiteral("/Ayarlar/Db_Ayar.ini"));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray before = settings.readAll();
        settings.close();
        const Run again = admin({"init", "--data", m_data, "--company", "IKINCI", "--title", "İkinci", "--user",
                                 "ayse", "--program-dir", m_program});
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QCOMPARE(settings.readAll(), before);
        QVERIFY(again.out.contains(QStringLiteral("zaten var")));
    }

    void missingBlankDatabaseIsReportedClearly()
    {
        QTemporaryDir other;
        const QString data = other.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(data + QStringLiteral("/Bos_Data")));
        QFile notADatabase(data + QStringLiteral("/Bos_Data/DATA.FDB"));
        QVERIFY(notADatabase.open(QIODevice::WriteOnly));
        notADatabase.write("bu bir veri tabanı değil");
        notADatabase.close();
        const Run run = admin({"init", "--data", data, "--company", "X", "--title", "X", "--user", "u",
                               "--program-dir", other.filePath(QStringLiteral("program"))},
                              "sifre\n");
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(QStringLiteral("Firebird veri tabanı değil")), qPrintable(run.err));
    }

    void printsTheDemoInvoiceToPdfWithoutADisplay()
    {
        QDir(m_program).mkpath(QStringLiteral("Rapor"));
        QVERIFY(QFile::copy(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../resources/Rapor/Fatura_Grafik.fr3"),
                            m_program + QStringLiteral("/Rapor/Fatura_Grafik.fr3")));
        const QString pdf = m_dir.filePath(QStringLiteral("fatura.pdf"));
        const Run print = admin({"print", "--company", "KLINIK", "--invoice", "1", "--format", "pdf", "--out", pdf,
                                 "--program-dir", m_program});
        QVERIFY2(print.exitCode == 0, qPrintable(print.err));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(content.contains(QStringLiteral("Ayşe Yılmaz")));
        QVERIFY(content.contains(QStringLiteral("İKİBİNYÜZOTUZ.TL")));
    }

    void wordsTellsAConversionErrorByItsExitCode()
    {
        QCOMPARE(admin({"words", "1234.50"}).out.trimmed(), QStringLiteral("BİNİKİYÜZOTUZDÖRT.TL / ELLİ.Kr"));
        QVERIFY(admin({"words", "1e16"}).exitCode != 0);
    }
};

QTEST_GUILESS_MAIN(tst_orvek_admin)
#include "tst_orvek_admin.moc"
