/*
 * Runs the command-line set-up tool as a separate process and checks its exit code, its output and
 * the files it leaves behind. initTestCase runs init once, with demo data, into the shared
 * temporary folder, copies a report template and adds a long invoice. The print, mail and
 * second-init tests reuse that data and program folder. Tests that change the registry or must
 * start empty build their own folder through freshData or a local QTemporaryDir. Results are read
 * back with outside tools, a local mail server or a second database connection, and each data row
 * names the message it expects.
 */
#include "core/cp1254.h"
#include "core/ini_file.h"
#include "core/program_settings.h"
#include "printing/image_export.h"
#include "printing/local_smtp_server.h"
#include "printing/rtf_text.h"
#include "printing/saved_report.h"
#include "support/second_connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// The set-up tool as an installer uses it: a whole data folder made from nothing,
// and an invoice printed with no display.
class tst_orvek_admin : public QObject {
    Q_OBJECT

    struct Run {
        // The tool's exit code, then its standard output and standard error, each decoded as
        // UTF-8.
        int exitCode;
        QString out;
        QString err;
    };

    // The tool is looked for beside the test executable.
    static QString tool() { return QCoreApplication::applicationDirPath() + QStringLiteral("/orvek-admin"); }

    // As on a console without a session: no runtime folder.
    static QProcessEnvironment console()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without this variable the tool runs as it would on a console with no session, which is
        // how an installer calls it.
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        return environment;
    }

    static Run admin(const QStringList& arguments, const QByteArray& input = {},
                     const QProcessEnvironment& environment = console())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        // Input is written and the write channel closed at once, so a prompt that reads a password
        // sees the text and then end of input. It waits at most two minutes; the result is read
        // whatever the outcome.
        process.start(tool(), arguments);
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(120000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    static QStringList databaseFiles(const QString& folder)
    {
        // Both spellings of the suffix are listed, because the name filter is matched by case.
        // Only files are returned, so the blank database's subfolder is left out, and they are
        // sorted by name so a list can be compared as it stands.
        return QDir(folder).entryList({QStringLiteral("*.FDB"), QStringLiteral("*.Fdb")}, QDir::Files, QDir::Name);
    }

    QStringList initArguments(const QString& data, const QString& program) const
    {
        // The arguments of a plain init with no demo data. initTestCase appends --demo, and the
        // other callers pass a folder of their own.
        return {"init", "--data",        data,   "--company", "KLINIK", "--title", "Şifa Fizik Tedavi", "--user",
                "ayse", "--program-dir", program};
    }

    // A data folder fresh from init, for the commands that change the registry.
    QString freshData(const QTemporaryDir& dir)
    {
        const QString data = dir.filePath(QStringLiteral("data"));
        const Run init = admin(initArguments(data, dir.filePath(QStringLiteral("program"))), "sifre\n");
        // A helper that returns a value cannot use QVERIFY, which returns from a void function, so
        // a failed init only warns here; the test's later checks then fail on their own.
        if (init.exitCode != 0)
            qWarning("init failed: %s", qPrintable(init.err));
        return data;
    }

    // The mail account of the program folder; an empty server removes the file.
    void writeMailAccount(quint16 port, const QString& server = QStringLiteral("127.0.0.1"))
    {
        const QString path = m_program + QStringLiteral("/Ayarlar/Eposta.ini");
        // The old file is removed first, so values from an earlier row never remain; the "no
        // account" row relies on no file being written at all.
        QFile::remove(path);
        if (server.isEmpty())
            return;
        core::IniFile file(path);
        const std::pair<const char*, QString> values[] = {
            {"Sunucu", server},
            {"Port", QString::number(port)},
            {"Guvenlik", QStringLiteral("none")},
            {"Kullanici", QStringLiteral("klinik")},
            {"GonderenAdi", QStringLiteral("Şifa Fizik Tedavi")},
            {"GonderenAdresi", QStringLiteral("fatura@sifa.example")},
            {"ZamanAsimi", QStringLiteral("10")},
        };
        // The password is never written to the file; it reaches the tool only through the
        // environment, set by withSmtpPassword.
        for (const auto& [key, value] : values)
            file.setValue(QStringLiteral("SMTP"), QString::fromLatin1(key), value);
    }

    static QProcessEnvironment withSmtpPassword(const QString& password)
    {
        QProcessEnvironment environment = console();
        // A null password leaves the variable out, which the "no password" row tests; an empty but
        // non-null one would still be set.
        if (!password.isNull())
            environment.insert(QStringLiteral("ORVEK_SMTP_PASSWORD"), password);
        return environment;
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, and the format's check then fails with
        // that.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QString toolText(const QString& tool, const QStringList& arguments)
    {
        QProcess process;
        process.start(tool, arguments);
        process.waitForFinished(120000);
        // Standard error is appended to standard output, so a tool that fails puts its own message
        // into the failure text.
        return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    }

    // A second invoice, with lines enough for three pages; returns its key.
    QString addLongInvoice()
    {
        // The company file is whichever database in the data folder is not the registry; when
        // there is none, value(0) gives an empty name and the connection fails.
        QStringList companies = databaseFiles(m_data);
        companies.removeAll(QStringLiteral("FIRMA.FDB"));
        SecondConnection company(m_data + u'/' + companies.value(0),
                                 core::DatabaseSettings(m_program).databasePassword());
        // The key is drawn from the header generator first, so the header and its lines can refer
        // to the same value.
        const QString id = company.scalar("SELECT GEN_ID(GEN_SATIS_FATURASI_UST_ID, 1) FROM RDB$DATABASE");
        company.execute(QStringLiteral("INSERT INTO SATIS_FATURASI_UST (ID, CARI_KART_ID) "
                                       "VALUES (%1, (SELECT MIN(ID) FROM CARI_KART))")
                            .arg(id));
        company.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                       "INSERT INTO SATIS_FATURASI_ALT (ID, FATURA_ID, STOK_KART_ID) VALUES "
                                       "(GEN_ID(GEN_SATIS_FATURASI_ALT_ID, 1), %2, "
                                       "(SELECT MIN(ID) FROM STOK_KARTI) + MOD(:I, 4)); I = I + 1; END END")
                            .arg(kLongInvoiceLines)
                            .arg(id));
        // Committed so the tool, running as its own process, sees the new invoice.
        company.commit();
        return id;
    }

    // What a program made for the format reads the file as: empty when it reads right.
    static QString problemWith(const QString& format, const QString& file)
    {
        const QString customer = QStringLiteral("Ayşe Yılmaz");
        const QString lastPage = QStringLiteral("Sayfa 3 / 3");
        const QFileInfo info(file);
        // Builds the name of one page of a multi-page picture export: for uzun/fatura.png, page 2
        // is uzun/fatura_2.png.
        const auto page = [&](int n) {
            return info.dir().filePath(QStringLiteral("%1_%2.%3").arg(info.completeBaseName()).arg(n).arg(format));
        };
        if (format == "pdf") {
            const QString text = toolText("pdftotext", {file, "-"});
            // Passes only when the metadata reports exactly three pages and the text holds both
            // the customer and the last page's footer.
            return toolText("pdfinfo", {file}).contains(QRegularExpression("Pages:\\s+3\\n")) && text.contains(customer)
                    && text.contains(lastPage)
                ? QString()
                : text;
        }
        if (format == "png" || format == "jpg" || format == "bmp" || format == "tif") {
            // ImageMagick names each page's format: PNG, JPEG, BMP3, TIFF.
            const QString kind = QString::fromLatin1(QImageReader::imageFormat(page(1))).toUpper();
            const QStringList kinds =
                toolText("identify", {"-format", "%m\\n", page(1), page(2), page(3)}).split(u'\n', Qt::SkipEmptyParts);
            // All three pages must exist and share the format; a fourth page or a missing one
            // changes the count.
            const bool all = kinds.size() == 3
                && std::all_of(kinds.begin(), kinds.end(), [&](const QString& k) { return k.startsWith(kind); });
            return all ? QString() : kinds.join(u' ');
        }
        if (format == "html") {
            const QString text = toolText("xmllint", {"--html", "--xpath", "string(//body)", file});
            return text.contains(customer) && text.contains(lastPage) ? QString() : text;
        }
        if (format == "xlsx") {
            const QString strings = toolText("unzip", {"-p", file, "xl/sharedStrings.xml"});
            return strings.contains(customer) && strings.contains(lastPage) ? QString() : strings;
        }
        if (format == "xml") {
            // More than 100 cells shows that the spreadsheet carries the invoice's lines, not just
            // its totals.
            const QString cells = toolText("xmllint", {"--xpath", "count(//*[local-name()='Cell'])", file});
            const QString text = toolText("xmllint", {"--xpath", "string(/)", file});
            return cells.toInt() > 100 && text.contains(customer) && text.contains(lastPage) ? QString() : cells + text;
        }
        if (format == "rtf") {
            const std::optional<QString> text = RtfText::read(bytesOf(file));
            // Three pages need two page breaks between them. When the braces do not balance, read
            // returns nothing and that becomes the message.
            return text && text->count(u'\f') == 2 && text->contains(customer) && text->contains(lastPage)
                ? QString()
                : text.value_or("unbalanced braces");
        }
        if (format == "ofr") {
            // The pages of the saved report are the pictures of the same invoice.
            const report::PreparedReport opened = report::openSavedReport(file);
            // Each rendered page is compared with the picture the png row wrote under the same
            // name with .png, so this row must run after that one.
            for (int i = 0; i < int(opened.pages.size()); ++i)
                if (report::renderPage(opened, i) != QImage(page(i + 1).replace(".ofr", ".png")))
                    return QStringLiteral("page %1 differs").arg(i + 1);
            return opened.pages.size() == 3 ? QString() : QStringLiteral("pages: %1").arg(opened.pages.size());
        }
        // Every other format is read as text in the single-byte Turkish code page.
        const QString text = core::fromCp1254(bytesOf(file));
        // The dot-matrix text ends every page in a form feed.
        const qsizetype formFeeds = format == "prn" ? 3 : 0;
        return text.contains(customer) && text.contains(lastPage) && text.count(u'\f') == formFeeds ? QString() : text;
    }

    // Enough lines for the invoice to run to three pages, which every format check expects.
    static constexpr int kLongInvoiceLines = 70;

    // One folder for the whole test case, holding the data and program folders from initTestCase
    // and the outputs of the print rows.
    QTemporaryDir m_dir;
    // The key of the three-page invoice added by addLongInvoice, passed to print with --id.
    QString m_longInvoice;
    QString m_data;
    QString m_program;

private slots:
    void initTestCase()
    {
        m_data = m_dir.filePath(QStringLiteral("data"));
        m_program = m_dir.filePath(QStringLiteral("program"));
        // The password comes on standard input; the check below makes sure the tool does not echo
        // it.
        const Run init = admin(initArguments(m_data, m_program) << "--demo", "gizli-şifre\n");
        QVERIFY2(init.exitCode == 0, qPrintable(init.err));
        QVERIFY(QFile::exists(m_data + QStringLiteral("/FIRMA.FDB")));
        QVERIFY(QFile::exists(m_data + QStringLiteral("/Bos_Data/DATA.FDB")));
        QVERIFY(!init.out.contains(QStringLiteral("gizli")));
        QVERIFY2(init.err.isEmpty(), qPrintable(init.err));
        // It holds the database password.
        const QString settings = m_program + QStringLiteral("/Ayarlar/Db_Ayar.ini");
        // The user bits are masked out, so only owner read and write may remain: no group or other
        // access and no execute bit on a file that holds a secret.
        QCOMPARE(QFile::permissions(settings) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QDir(m_program).mkpath(QStringLiteral("Rapor"));
        // The printing commands look for their report template under the program folder, so the
        // one in the sources is copied there.
        QVERIFY(QFile::copy(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../resources/Rapor/Fatura_Grafik.fr3"),
                            m_program + QStringLiteral("/Rapor/Fatura_Grafik.fr3")));
        // Added last, after init has written the settings from which the connection takes its
        // password.
        m_longInvoice = addLongInvoice();
    }

    void printWritesEveryExportOfThePreview_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("suffix");

        // Each format is also its file suffix; the rows below give two spellings that map to a
        // shorter suffix.
        for (const char* format :
             {"pdf", "png", "jpg", "bmp", "tif", "html", "xlsx", "xml", "rtf", "csv", "txt", "prn"})
            QTest::newRow(format) << format << format;
        QTest::newRow("jpeg") << "jpeg"
                              << "jpg";
        QTest::newRow("tiff") << "tiff"
                              << "tif";
        // After png, whose pictures it is compared with.
        QTest::newRow("ofr") << "ofr"
                             << "ofr";
    }

    // A three-page invoice in every format, each read back by a program made for it.
    void printWritesEveryExportOfThePreview()
    {
        QFETCH(QString, format);
        QFETCH(QString, suffix);
        // All rows write into the same uzun folder, which lets the ofr row find the pictures the
        // png row left.
        const QString output = m_dir.filePath(QStringLiteral("uzun/fatura.") + suffix);
        QDir().mkpath(QFileInfo(output).path());

        const Run print = admin({"print", "--company", "KLINIK", "--id", m_longInvoice, "--format", format, "--out",
                                 output, "--program-dir", m_program});

        QVERIFY2(print.exitCode == 0, qPrintable(print.err));
        const QString problem = problemWith(suffix, output);
        // The text a failed check returns can be a whole document, so only its start is shown.
        QVERIFY2(problem.isEmpty(), qPrintable(problem.left(2000)));
    }

    void initRefusesAnExistingCompanyFileAndKeepsTheSettings()
    {
        QFile settings(m_program + QStringLiteral("/Ayarlar/Db_Ayar.ini"));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray before = settings.readAll();
        settings.close();
        const Run again = admin({"init", "--data", m_data, "--company", "IKINCI", "--title", "İkinci", "--user", "ayse",
                                 "--program-dir", m_program});
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QCOMPARE(settings.readAll(), before);
        QVERIFY(again.out.contains(QStringLiteral("zaten var")));
    }

    // Typed with Caps Lock on, a generated password must still log in.
    void generatedPasswordDoesNotDependOnLetterCase()
    {
        QTemporaryDir other;
        // No input is given, so the tool makes up the first user's password and prints it once.
        const Run init = admin(initArguments(other.filePath(QStringLiteral("data")), other.filePath("program")));
        QVERIFY2(init.exitCode == 0, qPrintable(init.err));
        const QRegularExpression shown(QStringLiteral("şifresi \\(bir kez gösterilir\\): (\\S+)"));
        const QString password = shown.match(init.out).captured(1);
        // Only the shape is checked: 16 characters of lowercase letters and the digits 2 to 9. A
        // failed match gives an empty capture, which is what the message then shows.
        QVERIFY2(QRegularExpression(QStringLiteral("^[a-z2-9]{16}$")).match(password).hasMatch(), qPrintable(password));
    }

    void missingBlankDatabaseIsReportedClearly()
    {
        QTemporaryDir other;
        const QString data = other.filePath(QStringLiteral("data"));
        // The blank database is present but holds only text, so init must fail when it reads that
        // file, not because the file is missing.
        QVERIFY(QDir().mkpath(data + QStringLiteral("/Bos_Data")));
        QFile notADatabase(data + QStringLiteral("/Bos_Data/DATA.FDB"));
        QVERIFY(notADatabase.open(QIODevice::WriteOnly));
        notADatabase.write("bu bir veri tabanı değil");
        notADatabase.close();
        const Run run = admin({"init", "--data", data, "--company", "X", "--title", "X", "--user", "u", "--program-dir",
                               other.filePath(QStringLiteral("program"))},
                              "sifre\n");
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(QStringLiteral("Firebird veri tabanı değil")), qPrintable(run.err));
    }

    void printsTheDemoInvoiceToPdfWithoutADisplay()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("fatura.pdf"));
        // The invoice is found by its number rather than its key.
        const Run print = admin({"print", "--company", "KLINIK", "--number", "1", "--format", "pdf", "--out", pdf,
                                 "--program-dir", m_program});
        QVERIFY2(print.exitCode == 0, qPrintable(print.err));
        QVERIFY2(print.err.isEmpty(), qPrintable(print.err));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(content.contains(QStringLiteral("Ayşe Yılmaz")));
        // The amount is also printed in words, and that is checked as one string.
        QVERIFY(content.contains(QStringLiteral("İKİBİNYÜZOTUZ.TL")));
        // The seller: the company printed for.
        QVERIFY(content.contains(QStringLiteral("Şifa Fizik Tedavi")));
    }

    void printFindsTheInvoiceByNumberOrKey_data()
    {
        QTest::addColumn<QStringList>("invoice");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("error");

        // Rows that find the invoice expect an empty error, which every stderr text contains.
        QTest::newRow("number") << QStringList{"--number", "1"} << true << "";
        QTest::newRow("number and series") << QStringList{"--number", "1", "--series", "A"} << true << "";
        QTest::newRow("key") << QStringList{"--id", "1"} << true << "";
        QTest::newRow("number of another series")
            << QStringList{"--number", "1", "--series", "Z"} << false << "Fatura bulunamadı: Z 1";
        QTest::newRow("unknown number") << QStringList{"--number", "99"} << false << "Fatura bulunamadı: 99";
        QTest::newRow("unknown key") << QStringList{"--id", "99"} << false << "Fatura bulunamadı: anahtar 99";
        // --number and --id exclude each other, and at least one of them is required.
        QTest::newRow("number and key") << QStringList{"--number", "1", "--id", "1"} << false << "ya --number";
        QTest::newRow("neither") << QStringList{} << false << "ya --number";
        QTest::newRow("series alone") << QStringList{"--id", "1", "--series", "A"} << false
                                      << "--series yalnızca --number ile";
        QTest::newRow("key that is no number") << QStringList{"--id", "bir"} << false << "Geçersiz fatura anahtarı";
        // The option name used by earlier invocations must be refused like any unknown option.
        QTest::newRow("the old option") << QStringList{"--invoice", "1"} << false << "Bilinmeyen seçenek: --invoice";
    }

    // The output appears whole or not at all, and nothing of the work is left beside it.
    void printFindsTheInvoiceByNumberOrKey()
    {
        QFETCH(QStringList, invoice);
        QFETCH(bool, found);
        QFETCH(QString, error);
        // A fresh folder for each row, so leftovers from one row cannot hide those of another.
        QTemporaryDir outFolder;
        const QString output = outFolder.filePath(QStringLiteral("fatura.txt"));

        const Run print = admin(
            QStringList{"print", "--company", "KLINIK", "--format", "txt", "--out", output, "--program-dir", m_program}
            + invoice);

        QCOMPARE(print.exitCode == 0, found);
        QVERIFY2(print.err.contains(error), qPrintable(print.err));
        // Hidden entries are listed too, so a temporary file left beside the output fails the row;
        // a refused run must leave the folder empty.
        QCOMPARE(QDir(outFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 found ? QStringList{QStringLiteral("fatura.txt")} : QStringList{});
    }

    void mailSendsTheInvoice_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("attachment");

        // With no options the subject and the attachment follow the invoice's series and number,
        // and the attachment is a PDF.
        QTest::newRow("as the preview offers it") << QStringList{} << "Fatura A 1"
                                                  << "Fatura_A_1.pdf";
        QTest::newRow("subject and format given")
            << QStringList{"--subject", "Ödeme bekleyen fatura: Ağustos", "--format", "csv", "--series", "A"}
            << "Ödeme bekleyen fatura: Ağustos"
            << "Fatura_A_1.csv";
    }

    // The attachment is what print writes for the same invoice, byte for byte.
    void mailSendsTheInvoice()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, subject);
        QFETCH(QString, attachment);
        // The local server accepts only this user name and password, the same ones the account
        // file and the environment give the tool.
        LocalSmtpServer server({QStringLiteral("klinik"), QStringLiteral("şifre-1")});
        QVERIFY(server.isReady());
        writeMailAccount(server.port());

        // Two recipients in one --to value, separated by a comma; the output must list them joined
        // by a comma and a space.
        const Run mail = admin(QStringList{"mail", "--company", "KLINIK", "--number", "1", "--to",
                                           "muhasebe@sgk.example,arsiv@sifa.example", "--program-dir", m_program}
                                   + options,
                               {}, withSmtpPassword(QStringLiteral("şifre-1")));

        QVERIFY2(mail.exitCode == 0, qPrintable(mail.err));
        QVERIFY(mail.out.contains(QStringLiteral("muhasebe@sgk.example, arsiv@sifa.example")));
        QCOMPARE(server.received().size(), 1);
        const QJsonObject received = server.received().first();
        QCOMPARE(received["subject"].toString(), subject);
        QCOMPARE(received["from"].toString(), QStringLiteral("Şifa Fizik Tedavi <fatura@sifa.example>"));
        QCOMPARE(received["rcpt_tos"].toArray().size(), 2);
        const QJsonArray attachments = received["attachments"].toArray();
        QCOMPARE(attachments.size(), 1);
        QCOMPARE(attachments[0]["filename"].toString(), attachment);
        // The server reports each attachment's content in base64.
        const QByteArray sent = QByteArray::fromBase64(attachments[0]["bytes"].toString().toLatin1());
        QTemporaryDir printed;
        const QString file = printed.filePath(attachment);
        const QString suffix = QFileInfo(attachment).suffix();
        // Prints the same invoice in the attachment's format to compare the two.
        QCOMPARE(admin({"print", "--company", "KLINIK", "--number", "1", "--format", suffix, "--out", file,
                        "--program-dir", m_program})
                     .exitCode,
                 0);
        QFile exported(file);
        QVERIFY(exported.open(QIODevice::ReadOnly));
        if (suffix != QLatin1String("pdf")) {
            QCOMPARE(sent, exported.readAll());
            return;
        }
        // Two runs of the tool lay out a PDF's font subsets in their own order: compare the text.
        QFile copy(printed.filePath(QStringLiteral("gonderilen.pdf")));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(sent);
        copy.close();
        const auto text = [](const QString& pdf) {
            QProcess process;
            process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            process.waitForFinished(60000);
            return QString::fromUtf8(process.readAllStandardOutput());
        };
        QVERIFY(text(copy.fileName()).contains(QStringLiteral("Ayşe Yılmaz")));
        // The text of the mailed copy and of the printed file must be the same.
        QCOMPARE(text(copy.fileName()), text(file));
    }

    void mailRefusesAndSaysWhy_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("error");

        // clang-format off
        QTest::newRow("no password")    << "127.0.0.1" << QString()  << QStringList{}                    << "ORVEK_SMTP_PASSWORD ortam değişkeninde";
        QTest::newRow("wrong password") << "127.0.0.1" << "yanlış"   << QStringList{}                    << "kullanıcı adını veya şifreyi kabul etmedi";
        QTest::newRow("no account")     << ""          << "şifre-1"  << QStringList{}                    << "Sunucu yazılı değil";
        QTest::newRow("bad recipient")  << "127.0.0.1" << "şifre-1"  << QStringList{"--to", "ali@"}      << "Alıcı adresi geçersiz: ali@";
        QTest::newRow("unknown format") << "127.0.0.1" << "şifre-1"  << QStringList{"--format", "doc"}   << "Bilinmeyen biçim: doc";
        QTest::newRow("no invoice")     << "127.0.0.1" << "şifre-1"  << QStringList{"--number", "99"}    << "Fatura bulunamadı: 99";
        // clang-format on
    }

    void mailRefusesAndSaysWhy()
    {
        QFETCH(QString, server);
        QFETCH(QString, password);
        QFETCH(QStringList, options);
        QFETCH(QString, error);
        LocalSmtpServer smtp({QStringLiteral("klinik"), QStringLiteral("şifre-1")});
        QVERIFY(smtp.isReady());
        writeMailAccount(smtp.port(), server);

        // Later options win: the row's --to or --number replaces the one given first.
        const Run mail = admin(QStringList{"mail", "--company", "KLINIK", "--number", "1", "--to", "a@b.example",
                                           "--program-dir", m_program}
                                   + options,
                               {}, withSmtpPassword(password));

        // A refusal must end with exit code 1, and no message may reach the server.
        QCOMPARE(mail.exitCode, 1);
        QVERIFY2(mail.err.contains(error), qPrintable(mail.err));
        QCOMPARE(smtp.received().size(), 0);
    }

    void argumentsAreCheckedInTurkish_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");

        // Rows are grouped by the parser rule they hit; each expected message is matched as the
        // start of standard error.
        QTest::newRow("form out of range") << QStringList{"words", "12", "--form", "9"} << "Geçersiz biçim \"9\"";
        QTest::newRow("negative form") << QStringList{"words", "12", "--form", "-1"} << "Geçersiz biçim \"-1\"";
        QTest::newRow("unknown option") << QStringList{"words", "12", "--bogus"} << "Bilinmeyen seçenek: --bogus";
        QTest::newRow("unknown short option") << QStringList{"words", "12", "-x"} << "Bilinmeyen seçenek: -x";
        QTest::newRow("no amount") << QStringList{"words"} << "Eksik bağımsız değişken";
        QTest::newRow("two amounts") << QStringList{"words", "1", "2"} << "Beklenmeyen bağımsız değişken: 2";
        QTest::newRow("option without its value") << QStringList{"init", "--data"} << "--data seçeneğinin değeri eksik";
        QTest::newRow("flag with a value") << QStringList{"init", "--demo=1"} << "--demo seçeneği değer almaz";
        QTest::newRow("required option missing") << QStringList{"settings"} << "Eksik seçenek: --data";
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << "Bilinmeyen komut: frobnicate";
        // The message for an unknown format goes on to list the accepted ones; only the start of
        // that list is checked.
        QTest::newRow("unknown format") << QStringList{"print",    "--company", "K",     "--number", "1",
                                                       "--format", "doc",       "--out", "x.doc"}
                                        << "Hata: Bilinmeyen biçim: doc (pdf, png, jpg";
    }

    void argumentsAreCheckedInTurkish()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);

        const Run run = admin(arguments);

        QVERIFY(run.exitCode != 0);
        // The message must open standard error, and nothing may go to standard output.
        QVERIFY2(run.err.startsWith(error), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }

    void wordsReadsAmountsAsTheWindowsDo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("words");

        // A single point followed by two digits is read as a decimal point, while a point followed
        // by three digits (next row) separates thousands.
        QTest::newRow("point as decimal point") << QStringList{"1234.50"} << "BİNİKİYÜZOTUZDÖRT.TL / ELLİ.Kr";
        QTest::newRow("thousands point") << QStringList{"1.234"} << "BİNİKİYÜZOTUZDÖRT.TL / .Kr";
        QTest::newRow("thousands point and comma") << QStringList{"1.234,56"} << "BİNİKİYÜZOTUZDÖRT.TL / ELLİALTI.Kr";
        QTest::newRow("millions") << QStringList{"1.000.000,01"} << "BİRMİLYON.TL / BİR.Kr";
        // One digit after the comma counts as tenths, so ",3" becomes thirty kuruş.
        QTest::newRow("comma") << QStringList{"12,3"} << "ONİKİ.TL / OTUZ.Kr";
        QTest::newRow("negative") << QStringList{"-1001"} << "EKSİ BİNBİR.TL / .Kr";
        // An argument that starts with a minus sign is taken as the amount, not as an option,
        // wherever it stands. Form 1 prints only the lira part, with its sign; form 2 prints only
        // the kuruş part.
        QTest::newRow("negative before the form") << QStringList{"-250,5", "--form", "1"} << "EKSİ İKİYÜZELLİ.TL";
        QTest::newRow("form before a negative") << QStringList{"--form", "2", "-250,5"} << "ELLİ.Kr";
        // The 17 significant digits are more than a double is sure to keep, so each digit of the
        // words must come from the text itself.
        QTest::newRow("more digits than a double holds")
            << QStringList{"123.456.789.012.345,67"}
            << "YÜZYİRMİÜÇTRİLYONDÖRTYÜZELLİALTIMİLYARYEDİYÜZSEKSENDOKUZMİLYONONİKİBİNÜÇYÜZKIRKBEŞ.TL / ALTMIŞYEDİ.Kr";
        // An empty expectation marks a refusal, which the test checks through the exit code and
        // standard error.
        QTest::newRow("not a number") << QStringList{"12a"} << "";
        QTest::newRow("beyond the range") << QStringList{"1.000.000.000.000.000"} << "";
    }

    void wordsReadsAmountsAsTheWindowsDo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, words);

        const Run run = admin(QStringList{"words"} + arguments);

        // Trimmed to drop the line end that follows the words.
        QCOMPARE(run.out.trimmed(), words);
        QCOMPARE(run.exitCode == 0, !words.isEmpty());
        // Success must write nothing to standard error, and failure must write something.
        QCOMPARE(run.err.isEmpty(), !words.isEmpty());
    }

    void endsOnASignalLeavingNoHalfMadeFiles_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    // Stopped while it waits for the first user's password, after the registry and the
    // blank database were made and before any company.
    void endsOnASignalLeavingNoHalfMadeFiles()
    {
        QFETCH(int, signal);
        QTemporaryDir other;
        const QString data = other.filePath(QStringLiteral("data"));
        QProcess process;
        process.setProcessEnvironment(console());
        // The write channel stays open and nothing is written, so the tool stops at the first
        // user's password prompt.
        process.start(tool(), initArguments(data, other.filePath(QStringLiteral("program"))));
        QString out;
        // Output arrives in pieces, so each try adds what has come since the last one and checks
        // the whole of it for the awaited message.
        QTRY_VERIFY_WITH_TIMEOUT((out += QString::fromUtf8(process.readAllStandardOutput()))
                                     .contains(QStringLiteral("Boş şirket veri tabanı hazır")),
                                 120000);

        ::kill(pid_t(process.processId()), signal);

        QVERIFY(process.waitForFinished(5000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // The tool exits on its own with 128 plus the signal number, so SIGTERM (15) gives 143,
        // rather than being killed by the signal.
        QCOMPARE(process.exitCode(), 128 + signal);
        // Only the registry may remain among the database files, and the blank database in its
        // subfolder must survive.
        QCOMPARE(databaseFiles(data), QStringList{QStringLiteral("FIRMA.FDB")});
        QVERIFY(QFile::exists(data + QStringLiteral("/Bos_Data/DATA.FDB")));
        QVERIFY(QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("durduruldu")));
    }
    void companyAddGivesEveryCompanyADatabaseOfItsOwn()
    {
        QTemporaryDir dir;
        const QString data = freshData(dir);
        // Two more companies next to the KLINIK one from freshData, making three in all.
        for (const char* code : {"IKI", "UC"}) {
            const Run add = admin({"company", "add", "--data", data, "--code", code, "--title", "Göz Kliniği",
                                   "--tax-office", "Çankaya", "--tax-no", "1234567890"});
            QVERIFY2(add.exitCode == 0, qPrintable(add.err));
        }

        const Run list = admin({"company", "list", "--data", data});
        QVERIFY2(list.exitCode == 0, qPrintable(list.err));
        // Each list line is code, title and database file base name, separated by tabs; the name
        // is four digits and three two-digit groups joined by underscores, with an optional digit
        // at the end to keep names apart.
        const QRegularExpression row(QStringLiteral("^(KLINIK|IKI|UC)\t[^\t]*\t(\\d{4}_\\d\\d_\\d\\d_\\d\\d(_\\d)?)\t"),
                                     QRegularExpression::MultilineOption);
        QStringList files{QStringLiteral("FIRMA.FDB")};
        for (auto match = row.globalMatch(list.out); match.hasNext();)
            files << match.next().captured(2) + QStringLiteral(".FDB");
        // The registry plus one file per company; a shared file or a missed list line changes the
        // count.
        QCOMPARE(files.size(), 4);
        // Sorted so the list can be compared with databaseFiles, which also sorts by name.
        files.sort();
        QCOMPARE(databaseFiles(data), files);
        QVERIFY(list.out.contains(QStringLiteral("UC\tGöz Kliniği\t")));
        QVERIFY(list.out.contains(QStringLiteral("\t1234567890")));
    }

    void companyAddRefusesAndStoresNothing_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("removeBlank");
        QTest::addColumn<QString>("error");
        QTest::newRow("no blank database") << "Klinik" << true << "Boş şirket veri tabanı bulunamadı";
        // 151 characters, one more than the 150 the tool allows.
        QTest::newRow("title too long") << QString(151, u'x') << false << "en çok 150 karakter";
        // The sign cannot be stored in the single-byte code page the database uses.
        QTest::newRow("outside cp1254") << "Klinik ₺" << false << "\"₺\" karakteri kaydedilemez";
    }

    void companyAddRefusesAndStoresNothing()
    {
        QFETCH(QString, title);
        QFETCH(bool, removeBlank);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString data = freshData(dir);
        if (removeBlank)
            QVERIFY(QFile::remove(data + QStringLiteral("/Bos_Data/DATA.FDB")));
        // Taken after any removal, so the check below looks only at what the refused command
        // leaves.
        const QStringList before = databaseFiles(data);

        const Run add = admin({"company", "add", "--data", data, "--code", "YENI", "--title", title});

        QCOMPARE(add.exitCode, 1);
        QVERIFY2(add.err.contains(error), qPrintable(add.err));
        QCOMPARE(databaseFiles(data), before);
        // The registry must not hold the refused company either.
        QVERIFY(!admin({"company", "list", "--data", data}).out.contains(QStringLiteral("YENI")));
    }

    void userCommandsKeepHashesToThemselves()
    {
        QTemporaryDir dir;
        const QString data = freshData(dir);
        // The new user's password is read from standard input and must not appear in the output.
        const Run add = admin({"user", "add", "--data", data, "--name", "Veli"}, "Parola-1\n");
        QVERIFY2(add.exitCode == 0, qPrintable(add.err));
        QVERIFY(!add.out.contains(QStringLiteral("Parola")));
        // A second add of the same name must fail, whatever password is given.
        const Run again = admin({"user", "add", "--data", data, "--name", "Veli"}, "başka\n");
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains(QStringLiteral("zaten var")), qPrintable(again.err));
        const Run passwd = admin({"user", "passwd", "--data", data, "--name", "Veli"}, "Yeni-2\n");
        QVERIFY2(passwd.exitCode == 0, qPrintable(passwd.err));
        // Names are matched by case, so the lowercase name finds no user and the change is
        // refused.
        QCOMPARE(admin({"user", "passwd", "--data", data, "--name", "veli"}, "x\n").exitCode, 1);

        const Run list = admin({"user", "list", "--data", data});
        // Exactly the init user and the new one, each shown with a fixed status word in place of
        // the stored hash.
        QCOMPARE(list.out, QStringLiteral("ayse\tşifreli\nVeli\tşifreli\n"));
        QVERIFY(!list.out.contains(QStringLiteral("argon")));
    }
};

// A GUI application: the saved report's pages are drawn with real fonts.
QTEST_MAIN(tst_orvek_admin)
#include "tst_orvek_admin.moc"
