/*
 * Drives the company window through the admin fixture and checks what reaches the registry's
 * FIRMA_TANIM table and the databases folder. Each test builds a fresh AdminFixture, shows the
 * window, clicks buttons by object name and types values row by row into the form. It then reads
 * committed rows with a query and lists the company files. A successful add must store the row and
 * create one company database named after DATA_YOL. A refused OK, Cancel, Change or Close must
 * leave the table and the files as checked in each test. Tests that leave an add or change pending
 * click Cancel before closing the window.
 */
#include "admin_fixture.h"

#include "admin/company_window.h"
#include "ui/dataset_grid.h"
#include "ui/property_grid.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// The tests read these columns by index: 0 ID, 1 FIRMA_KODU, 2 UNVANI, 3 DATA_YOL, 4 VERGI_NO.
// Ordering by ID makes row 0 the first company stored.
const QString kCompanies =
    QStringLiteral("SELECT ID, FIRMA_KODU, UNVANI, DATA_YOL, VERGI_NO FROM FIRMA_TANIM ORDER BY ID");

// Hashes the whole content of the file with SHA-256. If the file cannot be opened it returns an
// empty array, which never equals a real 32-byte digest.
QByteArray checksum(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// "Firma Ekle", then the code, the title and the tax number typed row by row.
void addCompany(QPointer<admin::CompanyWindow>& window, const QString& code, const QString& title)
{
    // Only two rows are typed here, the code and then the title. Callers type any later rows, such
    // as the tax number, themselves.
    AdminFixture::click(window, "addButton");
    AdminFixture::typeRow(code);
    AdminFixture::typeRow(title);
}

} // namespace

// QTEST_MAIN runs each private slot as one test case. A slot ending in _data feeds its namesake
// one row at a time.
class TestCompanyWindow : public QObject {
    Q_OBJECT

private slots:
    void addingStoresTheCompanyWithADatabaseOfItsOwn();
    void issuerDetailsAreTypedBelowTheCompanyRows();
    void cancelAfterAddLeavesTheTableAndUsesNoKeyAgain();
    void changingKeepsTheDatabaseNameAndFile();
    void okWithoutCodeStoresNothing_data();
    void okWithoutCodeStoresNothing();
    void missingBlankDatabaseStoresNoCompany();
    void textOutsideTheCodePageIsRefused();
    void theCompanyBeingAddedKeepsTheList();
    void closeWhileAddingAsksAndCreatesNoFile();
};

void TestCompanyWindow::addingStoresTheCompanyWithADatabaseOfItsOwn()
{
    AdminFixture f;
    auto window = f.show<admin::CompanyWindow>();
    // Before Add, both OK and the form are disabled, so nothing can be stored from the browsing
    // state.
    QVERIFY(!window->findChild<QAbstractButton*>(QStringLiteral("okButton"))->isEnabled());
    QVERIFY(!window->form()->isEnabled());
    addCompany(window, QStringLiteral("A"), QStringLiteral("B"));
    f.click(window, "okButton");

    const auto rows = f.committed(kCompanies);
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0][1].asString(), QStringLiteral("A"));
    QCOMPARE(rows[0][2].asString(), QStringLiteral("B"));
    const QString dataYol = rows[0][3].asString();
    // DATA_YOL must be four digits followed by three two-digit groups, all joined by underscores,
    // for example 1234_56_78_90. The actual value is printed if the match fails.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}_\\d\\d_\\d\\d_\\d\\d$")).match(dataYol).hasMatch(),
             qPrintable(dataYol));
    // Exactly one company file exists, and its name is DATA_YOL plus .FDB.
    QCOMPARE(f.companyFiles(), QStringList{dataYol + QStringLiteral(".FDB")});
    // A whole company database, ready for a login at once.
    SecondConnection company(f.databases.path(dataYol + QStringLiteral(".FDB")));
    // The new database is opened through a separate connection. Its TANIMLAR row already carries
    // the company code in SERI.
    QCOMPARE(company.scalar(QStringLiteral("SELECT SERI FROM TANIMLAR")), QStringLiteral("A"));
    // After OK the window is back in browsing: the first tab is shown and the form is disabled.
    QCOMPARE(window->mode(), admin::CompanyWindow::Mode::Browsing);
    QCOMPARE(window->tabs()->currentIndex(), 0);
    QVERIFY(!window->form()->isEnabled());
    window->close();
}

void TestCompanyWindow::issuerDetailsAreTypedBelowTheCompanyRows()
{
    AdminFixture f;
    auto window = f.show<admin::CompanyWindow>();
    addCompany(window, QStringLiteral("K"), QStringLiteral("Klinik"));
    // Enter passes over the database name, which is only shown.
    for (const char* text : {"Atatürk Cad. 1", "", "06100", "Çankaya", "Ankara", "", "", "", "", "Kavaklıdere"})
        f.typeRow(QString::fromUtf8(text));
    // The tax number follows the ten rows typed above. The rows typed empty are not stored as
    // text, as the ADRES_2 check below shows.
    f.typeRow(QStringLiteral("1234567890"));
    f.click(window, "okButton");

    const auto rows =
        f.committed(QStringLiteral("SELECT ADRES_1, ILCE, IL, VERGI_DAIRESI, VERGI_NO, ADRES_2 FROM FIRMA_TANIM"));
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0][0].asString(), QStringLiteral("Atatürk Cad. 1"));
    QCOMPARE(rows[0][1].asString(), QStringLiteral("Çankaya"));
    QCOMPARE(rows[0][2].asString(), QStringLiteral("Ankara"));
    QCOMPARE(rows[0][3].asString(), QStringLiteral("Kavaklıdere"));
    QCOMPARE(rows[0][4].asString(), QStringLiteral("1234567890"));
    // The empty second row lands in ADRES_2 as null rather than as an empty string.
    QVERIFY(rows[0][5].isNull());
    window->close();
}

void TestCompanyWindow::cancelAfterAddLeavesTheTableAndUsesNoKeyAgain()
{
    AdminFixture f;
    // One company is committed first, so the cancelled add has an existing row to leave untouched.
    f.commitRows({QStringLiteral("INSERT INTO FIRMA_TANIM (FIRMA_KODU, DATA_YOL) VALUES ('X', 'DATA')")});
    auto window = f.show<admin::CompanyWindow>();
    addCompany(window, QStringLiteral("Y"), QStringLiteral("Vazgeçilen"));
    // The key given to the appended row is read before Cancel and compared with the key of the
    // next add.
    const qint64 dropped = f.registry.Tbl_Firma_Tanim.fieldByName(QStringLiteral("ID")).asInteger();
    f.click(window, "cancelButton");

    const auto rows = f.committed(kCompanies);
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0][1].asString(), QStringLiteral("X"));
    // Both the committed table and the dataset itself are back to the single pre-existing row.
    QCOMPARE(f.registry.Tbl_Firma_Tanim.recordCount(), 1);
    QVERIFY(f.companyFiles().isEmpty());
    f.click(window, "addButton");
    // The second add gets a higher ID than the cancelled one, so a key handed out once is not used
    // again.
    QVERIFY(f.registry.Tbl_Firma_Tanim.fieldByName(QStringLiteral("ID")).asInteger() > dropped);
    f.click(window, "cancelButton");
    window->close();
}

void TestCompanyWindow::changingKeepsTheDatabaseNameAndFile()
{
    AdminFixture f;
    f.commitRows({QStringLiteral("INSERT INTO FIRMA_TANIM (FIRMA_KODU, UNVANI, DATA_YOL) VALUES ('A', 'B', 'ESKI')")});
    // The blank database is copied into place as ESKI.FDB. The row's DATA_YOL then names a real
    // file whose bytes can be compared afterwards.
    QVERIFY(QFile::copy(f.blankFile(), f.databases.path(QStringLiteral("ESKI.FDB"))));
    const QByteArray before = checksum(f.databases.path(QStringLiteral("ESKI.FDB")));
    auto window = f.show<admin::CompanyWindow>();
    f.click(window, "changeButton");
    QCOMPARE(window->mode(), admin::CompanyWindow::Mode::Changing);
    // In changing mode, the first two rows typed overwrite the code and the title.
    f.typeRow(QStringLiteral("YENİ"));
    f.typeRow(QStringLiteral("Yeni Ünvan"));
    f.click(window, "okButton");

    const auto rows = f.committed(kCompanies);
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0][1].asString(), QStringLiteral("YENİ"));
    QCOMPARE(rows[0][2].asString(), QStringLiteral("Yeni Ünvan"));
    // DATA_YOL stays ESKI, no further file appears and the digest is unchanged. Changing therefore
    // neither renames nor rewrites the company database.
    QCOMPARE(rows[0][3].asString(), QStringLiteral("ESKI"));
    QCOMPARE(f.companyFiles(), QStringList{QStringLiteral("ESKI.FDB")});
    QCOMPARE(checksum(f.databases.path(QStringLiteral("ESKI.FDB"))), before);
    window->close();
}

void TestCompanyWindow::okWithoutCodeStoresNothing_data()
{
    // There are two cases: a new company typed with an empty code, and an existing company whose
    // code is deleted after Change.
    QTest::addColumn<bool>("adding");
    QTest::newRow("adding") << true;
    QTest::newRow("changing a company whose code was cleared") << false;
}

void TestCompanyWindow::okWithoutCodeStoresNothing()
{
    QFETCH(bool, adding);
    AdminFixture f;
    f.commitRows({QStringLiteral("INSERT INTO FIRMA_TANIM (FIRMA_KODU, DATA_YOL) VALUES ('A', 'DATA')")});
    auto window = f.show<admin::CompanyWindow>();
    if (adding) {
        addCompany(window, QString(), QStringLiteral("Kodsuz"));
    } else {
        f.click(window, "changeButton");
        // After Change the focus is expected on the code field, so Delete clears it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    }
    f.click(window, "okButton");

    QVERIFY(f.lastMessage());
    // The refusal is shown as a message under the application title. Afterwards the form stays
    // enabled on tab 1, so the code can still be filled in.
    QCOMPARE(*f.lastMessage(),
             (ui::Message{QStringLiteral("Firma kodu boş bırakılamaz"), ui::MessageService::applicationTitle()}));
    QVERIFY(window->form()->isEnabled());
    QCOMPARE(window->tabs()->currentIndex(), 1);
    // Only the pre-existing row is stored, and no company file is created in either case.
    QCOMPARE(f.committed(kCompanies).size(), size_t(1));
    QVERIFY(f.companyFiles().isEmpty());
    f.click(window, "cancelButton");
    window->close();
}

void TestCompanyWindow::missingBlankDatabaseStoresNoCompany()
{
    // The fixture is built without the blank database that company files are copied from.
    AdminFixture f(AdminFixture::Blank::Missing);
    auto window = f.show<admin::CompanyWindow>();
    addCompany(window, QStringLiteral("A"), QStringLiteral("B"));
    f.click(window, "okButton");

    QVERIFY(f.lastMessage());
    QCOMPARE(f.lastMessage()->icon, ui::MessageIcon::Error);
    // Only the start of the error text is checked; the whole text is printed on failure.
    QVERIFY2(f.lastMessage()->text.startsWith(QStringLiteral("Boş şirket veri tabanı bulunamadı")),
             qPrintable(f.lastMessage()->text));
    QVERIFY(f.committed(kCompanies).empty());
    QVERIFY(f.companyFiles().isEmpty());
    // Still adding: the user may put the blank database in place and try again.
    QCOMPARE(window->mode(), admin::CompanyWindow::Mode::Adding);
    // The pending row's DATA_YOL is still null, so no name was fixed for a file that was never
    // made.
    QVERIFY(f.registry.Tbl_Firma_Tanim.fieldByName(QStringLiteral("DATA_YOL")).isNull());
    // Once the blank exists, a second OK within the same add stores the row and creates its file.
    f.createBlank();
    f.click(window, "okButton");
    QCOMPARE(f.committed(kCompanies).size(), size_t(1));
    QCOMPARE(f.companyFiles().size(), 1);
    window->close();
}

void TestCompanyWindow::textOutsideTheCodePageIsRefused()
{
    AdminFixture f;
    auto window = f.show<admin::CompanyWindow>();
    // The title contains ₺, a character outside the database's code page.
    addCompany(window, QStringLiteral("A"), QStringLiteral("Fiyat ₺"));
    f.click(window, "okButton");

    QVERIFY(f.lastMessage());
    // The message names the character that cannot be stored, and neither a row nor a file results.
    QVERIFY2(f.lastMessage()->text.contains(QStringLiteral("₺")), qPrintable(f.lastMessage()->text));
    QVERIFY(f.committed(kCompanies).empty());
    QVERIFY(f.companyFiles().isEmpty());
    f.click(window, "cancelButton");
    window->close();
}

void TestCompanyWindow::theCompanyBeingAddedKeepsTheList()
{
    AdminFixture f;
    f.commitRows({QStringLiteral("INSERT INTO FIRMA_TANIM (FIRMA_KODU, DATA_YOL) VALUES ('ESKI', 'DATA')")});
    auto window = f.show<admin::CompanyWindow>();
    addCompany(window, QStringLiteral("YENI"), QStringLiteral("B"));
    // While a company is being added, the company list is disabled.
    QVERIFY(!window->list()->isEnabled());
    // Even moved from code, the row that already has a database gets no second one.
    f.registry.Tbl_Firma_Tanim.first();
    // The dataset cursor now sits on the ESKI row. Even so, OK must not give that row a new
    // DATA_YOL or create a file.
    f.click(window, "okButton");

    QCOMPARE(f.committed(QStringLiteral("SELECT DATA_YOL FROM FIRMA_TANIM WHERE FIRMA_KODU = 'ESKI'"))[0][0].asString(),
             QStringLiteral("DATA"));
    QVERIFY(f.companyFiles().isEmpty());
    // The pending add is cancelled before the window closes.
    f.click(window, "cancelButton");
    window->close();
}

void TestCompanyWindow::closeWhileAddingAsksAndCreatesNoFile()
{
    AdminFixture f;
    auto window = f.show<admin::CompanyWindow>();
    addCompany(window, QStringLiteral("A"), QStringLiteral("B"));
    // The next question is answered yes, which accepts the close while the add is pending.
    f.messages.answer(true);
    window->tabs()->setCurrentIndex(0);
    f.click(window, "closeButton");

    QVERIFY(f.closed(window));
    const auto rows = f.committed(kCompanies);
    QCOMPARE(rows.size(), size_t(1));
    // Close keeps the typed row but leaves DATA_YOL null, and no database file is created.
    QVERIFY(rows[0][3].isNull());
    QVERIFY(f.companyFiles().isEmpty());
}

QTEST_MAIN(TestCompanyWindow)
#include "tst_company_window.moc"
