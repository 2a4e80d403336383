/*
 * Drives the user window over the registry's KULLANICI table. It checks that passwords are stored
 * only as hashes and never shown, that a new user needs a password, that a deletion is undone by a
 * later Cancel, and that the window will not close with no user left. Users are committed
 * beforehand through commitUser, and each test reads back committed rows by the column order of
 * kUsers. Confirmation questions are answered through the fixture's scripted message service
 * before the button that asks them is clicked.
 */
#include "admin_fixture.h"

#include "admin/company_window.h"
#include "admin/password_edit.h"
#include "admin/user_password.h"
#include "admin/user_window.h"
#include "core/password_hash.h"
#include "ui/dataset_grid.h"
#include "ui/property_grid.h"

#include <QTabWidget>

namespace {

// Columns by index: 0 user name, 1 stored password, 2 EKLE, 3 YONETICI.
const QString kUsers = QStringLiteral("SELECT KULLANICI_ADI, SIFRE, EKLE, YONETICI FROM KULLANICI ORDER BY ID");

void commitUser(const AdminFixture& f, const QString& name, const QString& password)
{
    // The password is hashed with core::hashPassword before it is written, the same form the
    // window itself is shown to store.
    f.commitRows({QStringLiteral("INSERT INTO KULLANICI (KULLANICI_ADI, SIFRE) VALUES ('%1', '%2')")
                      .arg(name, core::hashPassword(password))});
}

// Returns the text the list's model gives for one cell, which is what the grid displays.
QString shownInList(const QPointer<admin::UserWindow>& window, int row, int column)
{
    const QAbstractItemModel* model = window->list()->model();
    return model->data(model->index(row, column)).toString();
}

} // namespace

class TestUserWindow : public QObject {
    Q_OBJECT

private slots:
    void addedUserIsStoredWithAHashOfThePassword();
    void changingOnlyTheNameKeepsTheHash();
    void newUserWithoutPasswordIsRefused();
    void deletedUserComesBackOnCancel_data();
    void deletedUserComesBackOnCancel();
    void windowStaysOpenWithoutUsers();
};

void TestUserWindow::addedUserIsStoredWithAHashOfThePassword()
{
    AdminFixture f;
    auto window = f.show<admin::UserWindow>();
    // With nothing to confirm or undo, OK and Cancel both start disabled.
    QVERIFY(!window->findChild<QAbstractButton*>(QStringLiteral("okButton"))->isEnabled());
    QVERIFY(!window->findChild<QAbstractButton*>(QStringLiteral("cancelButton"))->isEnabled());
    QVERIFY(!window->form()->isEnabled());
    f.click(window, "addButton");
    f.typeRow(QStringLiteral("Ayşe"));
    // After the name row, focus moves to the password editor, so the password is typed there
    // directly rather than through typeRow.
    QCOMPARE(QApplication::focusWidget(), window->passwordEdit());
    typeText(window->passwordEdit(), QStringLiteral("Gizli-Şifre"));
    f.click(window, "okButton");

    const auto rows = f.committed(kUsers);
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0][0].asString(), QStringLiteral("Ayşe"));
    const QString stored = rows[0][1].asString();
    QVERIFY(core::isPasswordHash(stored));
    QVERIFY(core::verifyPassword(stored, QStringLiteral("Gizli-Şifre")));
    // Letter case still matters at login.
    QVERIFY(!core::verifyPassword(stored, QStringLiteral("gizli-şifre")));
    // EKLE and YONETICI stay null when they are not set.
    QVERIFY(rows[0][2].isNull() && rows[0][3].isNull());
    // Neither the list nor the row shows the hash or the password's length.
    QCOMPARE(shownInList(window, 0, 2), admin::passwordMarks());
    QVERIFY(window->passwordEdit()->text().isEmpty());
    // After OK the editor is empty and shows the marks only as placeholder text.
    QCOMPARE(window->passwordEdit()->placeholderText(), admin::passwordMarks());
    window->close();
}

void TestUserWindow::changingOnlyTheNameKeepsTheHash()
{
    AdminFixture f;
    commitUser(f, QStringLiteral("ali"), QStringLiteral("parola"));
    // The hash is read before the change so it can be compared exactly afterwards.
    const QString before = f.committed(kUsers)[0][1].asString();
    auto window = f.show<admin::UserWindow>();
    f.click(window, "changeButton");
    f.typeRow(QStringLiteral("Ali"));
    f.click(window, "okButton");

    const auto rows = f.committed(kUsers);
    QCOMPARE(rows[0][0].asString(), QStringLiteral("Ali"));
    // With no new password typed, the stored hash is kept unchanged.
    QCOMPARE(rows[0][1].asString(), before);
    window->close();
}

void TestUserWindow::newUserWithoutPasswordIsRefused()
{
    AdminFixture f;
    commitUser(f, QStringLiteral("ali"), QStringLiteral("parola"));
    auto window = f.show<admin::UserWindow>();
    f.click(window, "addButton");
    f.typeRow(QStringLiteral("veli"));
    // OK with a name but no password is refused with a single message. The form stays editable and
    // only the first user is stored.
    f.click(window, "okButton");

    QVERIFY(f.lastMessage());
    QCOMPARE(*f.lastMessage(),
             (ui::Message{QStringLiteral("Kullanıcı Adı ve Şifre  Boş Bırakılamaz"),
                          ui::MessageService::applicationTitle()}));
    QVERIFY(window->form()->isEnabled());
    QCOMPARE(f.committed(kUsers).size(), size_t(1));
    f.click(window, "cancelButton");
    window->close();
}

void TestUserWindow::deletedUserComesBackOnCancel_data()
{
    // The undo comes either from the user window's own Change and Cancel, or from closing it and
    // running an add and cancel in the company window.
    QTest::addColumn<bool>("inCompanyWindow");
    QTest::newRow("user window") << false;
    QTest::newRow("company window") << true;
}

void TestUserWindow::deletedUserComesBackOnCancel()
{
    QFETCH(bool, inCompanyWindow);
    AdminFixture f;
    commitUser(f, QStringLiteral("ali"), QStringLiteral("parola"));
    commitUser(f, QStringLiteral("veli"), QStringLiteral("parola"));
    auto window = f.show<admin::UserWindow>();
    // The delete confirmation is answered yes. The count falls to 1 in the dataset, while the
    // deletion is not yet committed.
    f.messages.answer(true);
    f.click(window, "deleteButton");
    QCOMPARE(f.registry.Tbl_Kullanici.recordCount(), 1);
    if (inCompanyWindow) {
        f.click(window, "closeButton");
        QVERIFY(f.closed(window));
        auto companies = f.show<admin::CompanyWindow>();
        f.click(companies, "addButton");
        f.click(companies, "cancelButton");
        companies->close();
        window = f.show<admin::UserWindow>();
    } else {
        f.click(window, "changeButton");
        f.click(window, "cancelButton");
    }

    // Both paths bring the deleted row back, in the dataset and in the committed table.
    QCOMPARE(f.registry.Tbl_Kullanici.recordCount(), 2);
    QCOMPARE(f.committed(kUsers).size(), size_t(2));
    window->close();
}

void TestUserWindow::windowStaysOpenWithoutUsers()
{
    AdminFixture f;
    commitUser(f, QStringLiteral("ali"), QStringLiteral("parola"));
    auto window = f.show<admin::UserWindow>();
    f.messages.answer(true);
    f.click(window, "deleteButton");
    f.click(window, "closeButton");

    // With no user left, Close is refused with a message asking for one. After a user is added and
    // confirmed, the same Close succeeds.
    QVERIFY(!f.closed(window));
    QCOMPARE(f.lastMessage()->text, QStringLiteral("Kullanıcı ekleyiniz"));
    f.click(window, "addButton");
    f.typeRow(QStringLiteral("yeni"));
    typeText(window->passwordEdit(), QStringLiteral("parola"));
    f.click(window, "okButton");
    f.click(window, "closeButton");
    QVERIFY(f.closed(window));
    QCOMPARE(f.committed(kUsers).size(), size_t(1));
    QCOMPARE(f.committed(kUsers)[0][0].asString(), QStringLiteral("yeni"));
}

QTEST_MAIN(TestUserWindow)
#include "tst_user_window.moc"
