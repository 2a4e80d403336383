/*
 * Tests the login window over a program folder holding one company and one user. It checks which
 * attempts fail and how, where the focus goes, and what the login settings file holds afterwards.
 * It also checks how a remembered login is filled in at the next start, and how registry or
 * company database errors are reported. Login wraps a ProgramRun, whose scripted message service,
 * Caps Lock and credential store the tests set and read back. The global mainWindow and the data
 * modules show whether a login got through. restart ends the modules and shows a new window, so a
 * second login sees only what the first left in files and in the credential store.
 */
#include "app/application_setup.h"
#include "app/login_dialog.h"
#include "app/program_run.h"
#include "core/ini_file.h"
#include "core/password_codec.h"
#include "core/password_hash.h"
#include "core/program_settings.h"
#include "data/registry_data_module.h"
#include "platform/shell.h"
#include "support/second_connection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

using ui::Message;
using ui::MessageButtons;
using ui::MessageIcon;

namespace {

// The company code, user name and password the Login fixture registers. The password is stored
// hashed unless the constructor is given another value.
const QString kCompany = QStringLiteral("ABC");
const QString kUser = QStringLiteral("ali");
const QString kPassword = QStringLiteral("Sifre1");

// The login window over a registry with one company and one user.
struct Login {
    // Declared before window so that the dialog is destroyed first, while the run's data modules
    // still exist.
    ProgramRun run;
    std::unique_ptr<LoginDialog> window;

    // storedPassword is written to the user row as given, so passing the plain text makes an
    // unhashed legacy row.
    explicit Login(const QString& storedPassword = core::hashPassword(kPassword))
    {
        run.folder.addCompany(kCompany);
        run.folder.addUser(kUser, storedPassword);
    }

    LoginDialog& show()
    {
        // Each call builds a new dialog over the folder, and the assignment destroys any previous
        // one.
        window = std::make_unique<LoginDialog>(run.folder.path());
        window->show();
        // A window that never becomes active only warns here; the focus checks that follow then
        // fail.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("The login window did not become active.");
        return *window;
    }

    // A new start of the program: a new login window over new data modules.
    LoginDialog& restart()
    {
        // Order matters: the old dialog goes first, then the main window, then the data modules,
        // so that the new dialog starts over fresh modules.
        window.reset();
        delete mainWindow;
        ProgramRun::endDataModules();
        return show();
    }

    [[nodiscard]] QComboBox* company() const { return window->findChild<QComboBox*>("companyCombo"); }
    [[nodiscard]] QLineEdit* user() const { return window->findChild<QLineEdit*>("userNameEdit"); }
    [[nodiscard]] QLineEdit* password() const { return window->findChild<QLineEdit*>("passwordEdit"); }
    [[nodiscard]] QCheckBox* remember() const { return window->findChild<QCheckBox*>("rememberCheck"); }
    [[nodiscard]] QPushButton* ok() const { return window->findChild<QPushButton*>("okButton"); }
    [[nodiscard]] QPushButton* cancel() const { return window->findChild<QPushButton*>("cancelButton"); }

    // The company is set as edit text, while the two line edits are cleared and then typed into,
    // so the window receives key events as from a user.
    void fill(const QString& companyCode, const QString& userName, const QString& typedPassword) const
    {
        company()->setEditText(companyCode);
        user()->clear();
        typeText(user(), userName);
        password()->clear();
        typeText(password(), typedPassword);
    }

    // Enter on "&Tamam", which has the focus then.
    void pressEnterOnOk() const
    {
        // The focus is put on OK first so that Return activates it; in the other fields, Return
        // moves to the next field instead.
        ok()->setFocus();
        QTest::keyClick(ok(), Qt::Key_Return);
    }

    // The path LoginSettings uses for this folder; tests check whether that file exists or read it
    // raw.
    [[nodiscard]] QString loginSettingsFile() const { return core::LoginSettings(run.folder.path()).filePath(); }

    // The login settings file line by line, without line endings.
    [[nodiscard]] QStringList loginSettingsLines() const
    {
        QFile file(loginSettingsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The file is read as Latin-1 and split on line feeds with empty lines dropped. Each line
        // is trimmed, so CRLF endings compare the same as LF.
        QStringList lines = QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        for (QString& line : lines)
            line = line.trimmed();
        return lines;
    }

    // A login counts only if the global main window exists and the dialog was accepted.
    [[nodiscard]] bool loggedIn() const { return mainWindow && window->result() == QDialog::Accepted; }
};

// Keeps the links it is asked to open.
class RecordingShell final : public platform::Shell {
public:
    // Installs itself as the system shell for its lifetime. It records each URL and reports
    // success without opening anything.
    RecordingShell() { platform::Shell::setSystem(this); }
    ~RecordingShell() override { platform::Shell::setSystem(nullptr); }
    bool open(const QUrl& url) override
    {
        opened << url;
        return true;
    }
    QList<QUrl> opened;
};

// The message a failed login shows: the given text under the title Uyarı, with an error icon and
// only an OK button.
Message warning(const QString& text)
{
    return {text, QStringLiteral("Uyarı"), MessageIcon::Error, MessageButtons::Ok};
}

} // namespace

// Each slot builds its own Login, and each row of a _data slot runs on a fresh one.
class TestLoginDialog : public QObject {
    Q_OBJECT

private slots:
    void failedLoginChangesNothing_data();
    void failedLoginChangesNothing();
    void keysMoveBetweenTheFields_data();
    void keysMoveBetweenTheFields();
    void uncheckedLoginOpensTheCompanyAndForgetsTheLogin();
    void rememberedLoginTakesOneEnter();
    void rememberedLoginWithoutASecretStore();
    void lowerCaseTrueFillsTheFieldsOnly();
    void legacyPlainPasswordIsHashedAtItsLogin();
    void attemptSeesRowsAddedWhileTheWindowIsOpen();
    void unwritableLoginSettingsIsReportedAfterTheLogin();
    void companyDatabaseThatCannotOpenKeepsTheWindow();
    void unreachableRegistryIsReportedAtShow_data();
    void unreachableRegistryIsReportedAtShow();
    void capsLockNoteFollowsTheKeyboard();
    void titlesCarryNoApplicationName();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void linkLabelsOpenTheSiteAndAMail();
};

void TestLoginDialog::failedLoginChangesNothing_data()
{
    QTest::addColumn<QString>("companyCode");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // An empty message means no message is expected. The focus column names the widget that must
    // hold the focus, by object name.
    const QString none;
    const QString onOk = QStringLiteral("okButton");
    const QString onUser = QStringLiteral("userNameEdit");
    const QString onPassword = QStringLiteral("passwordEdit");
    const QString wrongUser = QStringLiteral("Yanlış Kullanıcı Adı");
    const QString wrongPassword = QStringLiteral("Yanlış Şifre");
    // clang-format off
    QTest::newRow("unknown company") << "XYZ" << kUser << kPassword << none << onOk;
    QTest::newRow("company code in another case") << "abc" << kUser << kPassword << none << onOk;
    QTest::newRow("part of the company code") << "AB" << kUser << kPassword << none << onOk;
    // Empty fields are likewise refused silently, and an unknown company is refused the same way
    // even when both fields are empty.
    QTest::newRow("empty user name") << kCompany << "" << kPassword << none << onOk;
    QTest::newRow("empty password") << kCompany << kUser << "" << none << onOk;
    QTest::newRow("unknown company before empty fields") << "XYZ" << "" << "" << none << onOk;
    // A wrong or differently cased user name warns and moves the focus to the user name.
    QTest::newRow("unknown user") << kCompany << "veli" << kPassword << wrongUser << onUser;
    QTest::newRow("user name in another case") << kCompany << "ALI" << kPassword << wrongUser << onUser;
    // Password checks are exact: another letter case or a trailing blank is wrong, and the focus
    // moves to the password.
    QTest::newRow("wrong password") << kCompany << kUser << "Sifre2" << wrongPassword << onPassword;
    QTest::newRow("password in another case") << kCompany << kUser << "sifre1" << wrongPassword << onPassword;
    QTest::newRow("password with a trailing blank") << kCompany << kUser << "Sifre1 " << wrongPassword << onPassword;
    // clang-format on
}

void TestLoginDialog::failedLoginChangesNothing()
{
    QFETCH(QString, companyCode);
    QFETCH(QString, userName);
    QFETCH(QString, typedPassword);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Login login;
    login.show();
    login.fill(companyCode, userName, typedPassword);

    login.pressEnterOnOk();

    // Either no message at all, or exactly the one warning.
    const QList<Message> expected = message.isEmpty() ? QList<Message>{} : QList<Message>{warning(message)};
    QCOMPARE(login.run.messages.messages(), expected);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(!mainWindow);
    QVERIFY(login.window->isVisible());
    // A failed attempt connects no company database and writes no settings file. The typed text
    // stays in every field.
    QVERIFY(!invoiceDataModule->Database.isConnected());
    QVERIFY(!QFile::exists(login.loginSettingsFile()));
    QCOMPARE(login.company()->currentText(), companyCode);
    QCOMPARE(login.user()->text(), userName);
    QCOMPARE(login.password()->text(), typedPassword);
}

void TestLoginDialog::keysMoveBetweenTheFields_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");

    // Enter and the arrow keys move between company, user name and password. Escape must neither
    // close the window nor move the focus.
    QTest::newRow("Enter in the company box") << "companyCombo" << int(Qt::Key_Return) << "userNameEdit";
    QTest::newRow("Enter in the user name") << "userNameEdit" << int(Qt::Key_Return) << "passwordEdit";
    QTest::newRow("Down in the user name") << "userNameEdit" << int(Qt::Key_Down) << "passwordEdit";
    QTest::newRow("Up in the user name") << "userNameEdit" << int(Qt::Key_Up) << "companyCombo";
    QTest::newRow("Up in the password") << "passwordEdit" << int(Qt::Key_Up) << "userNameEdit";
    QTest::newRow("Esc keeps the window") << "userNameEdit" << int(Qt::Key_Escape) << "userNameEdit";
}

void TestLoginDialog::keysMoveBetweenTheFields()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    Login login;
    login.show();
    auto* field = login.window->findChild<QWidget*>(from);
    field->setFocus();

    // The key is kept as int in the data table and cast back to Qt::Key here.
    QTest::keyClick(field, Qt::Key(key));

    QCOMPARE(QApplication::focusWidget()->objectName(), to);
    QVERIFY(login.window->isVisible());
    QVERIFY(login.run.messages.messages().isEmpty());
}

void TestLoginDialog::uncheckedLoginOpensTheCompanyAndForgetsTheLogin()
{
    // A Turkish upper-case name and password carry non-ASCII characters through hashing and
    // comparison.
    const QString turkishUser = QStringLiteral("ŞÜKRÜ ÇAĞLAR");
    Login login;
    login.run.folder.addUser(turkishUser, core::hashPassword(QStringLiteral("Gizli-ğüşıöç")));
    login.show();
    // The combo lists exactly the one registered company, and it has the focus at start.
    QCOMPARE(login.company()->count(), 1);
    QCOMPARE(login.company()->itemText(0), kCompany);
    QCOMPARE(QApplication::focusWidget(), login.company());
    login.fill(kCompany, turkishUser, QStringLiteral("Gizli-ğüşıöç"));

    // Return in the password field logs in directly, without going through OK.
    QTest::keyClick(login.password(), Qt::Key_Return);

    QVERIFY(login.run.messages.messages().isEmpty());
    QVERIFY(login.loggedIn());
    QVERIFY(!login.window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
    // The invoice module's database is connected to the folder's company file.
    QVERIFY(invoiceDataModule->Database.isConnected());
    QCOMPARE(invoiceDataModule->Database.fileName(), login.run.folder.companyFile());
    // Without remember, the file still gets its ACILIS section, with ANIMSA=False and empty FIRMA,
    // KULLANICI and SIFRE.
    const QStringList expected{QStringLiteral("[ACILIS]"), QStringLiteral("ANIMSA=False"), QStringLiteral("FIRMA="),
                               QStringLiteral("KULLANICI="), QStringLiteral("SIFRE=")};
    QCOMPARE(login.loginSettingsLines(), expected);
}

void TestLoginDialog::rememberedLoginTakesOneEnter()
{
    Login login;
    login.show();
    login.fill(kCompany, kUser, kPassword);
    login.remember()->setChecked(true);
    login.pressEnterOnOk();
    QVERIFY(login.loggedIn());
    const QStringList kept{QStringLiteral("[ACILIS]"), QStringLiteral("ANIMSA=True"), QStringLiteral("FIRMA=ABC"),
                           QStringLiteral("KULLANICI=ali"), QStringLiteral("SIFRE=")};
    // With remember checked, the file keeps the company and the user, but SIFRE stays empty; the
    // password comes back from the credential store.
    QCOMPARE(login.loginSettingsLines(), kept);

    // After restart, the check box and all three fields are refilled and the focus sits on OK, so
    // a single Return logs in.
    login.restart();
    QVERIFY(login.remember()->isChecked());
    QCOMPARE(login.company()->currentText(), kCompany);
    QCOMPARE(login.user()->text(), kUser);
    QCOMPARE(login.password()->text(), kPassword);
    QCOMPARE(QApplication::focusWidget(), login.ok());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QVERIFY(login.loggedIn());
    QVERIFY(login.run.messages.messages().isEmpty());
    // The second login leaves the file exactly as the first wrote it.
    QCOMPARE(login.loginSettingsLines(), kept);
}

void TestLoginDialog::rememberedLoginWithoutASecretStore()
{
    Login login;
    // With the credential store unavailable, remember keeps only the company code and the user
    // name.
    login.run.credentials.available = false;
    const Message notKept{QStringLiteral("Bu bilgisayarda şifre deposu bulunamadı. Firma kodu ve kullanıcı adı "
                                         "hatırlanacak, şifre hatırlanmayacak."),
                          QStringLiteral("Bilgi"), MessageIcon::Information, MessageButtons::Ok};
    // Run 0 shows the first window and run 1 restarts it; both log in with remember checked.
    for (int run = 0; run < 2; ++run) {
        run == 0 ? login.show() : login.restart();
        login.fill(kCompany, kUser, kPassword);
        login.remember()->setChecked(true);
        login.pressEnterOnOk();
        QVERIFY(login.loggedIn());
    }
    // The information message appears once over both runs, not at every login.
    QCOMPARE(login.run.messages.messages(), QList<Message>{notKept});

    login.restart();
    QVERIFY(login.remember()->isChecked());
    QCOMPARE(login.user()->text(), kUser);
    // The user name comes back, but the password is empty, with nothing in SIFRE either.
    QCOMPARE(login.password()->text(), QString());
    QCOMPARE(core::IniFile(login.loginSettingsFile()).value(QStringLiteral("ACILIS"), QStringLiteral("SIFRE")),
             QString());
}

void TestLoginDialog::lowerCaseTrueFillsTheFieldsOnly()
{
    Login login;
    // The file is written by hand: ANIMSA in lower case, and an encoded password in SIFRE.
    core::IniFile file(login.loginSettingsFile());
    file.setValue(QStringLiteral("ACILIS"), QStringLiteral("ANIMSA"), QStringLiteral("true"));
    file.setValue(QStringLiteral("ACILIS"), QStringLiteral("FIRMA"), kCompany);
    file.setValue(QStringLiteral("ACILIS"), QStringLiteral("KULLANICI"), kUser);
    file.setValue(QStringLiteral("ACILIS"), QStringLiteral("SIFRE"), core::encodePassword(kPassword));

    login.show();

    // Lower-case true does not tick remember, yet all three fields are filled, with the password
    // decoded. The focus stays on the company rather than on OK.
    QVERIFY(!login.remember()->isChecked());
    QCOMPARE(login.company()->currentText(), kCompany);
    QCOMPARE(login.user()->text(), kUser);
    QCOMPARE(login.password()->text(), kPassword);
    QCOMPARE(QApplication::focusWidget(), login.company());
}

void TestLoginDialog::legacyPlainPasswordIsHashedAtItsLogin()
{
    // The user row holds the plain password, not a hash.
    Login login(kPassword);
    login.show();
    login.fill(kCompany, kUser, kPassword);

    login.pressEnterOnOk();

    QVERIFY(login.loggedIn());
    // A second connection reads the registry file directly and sees that the stored value is now a
    // hash of the same password.
    SecondConnection registry(login.run.folder.registryFile());
    const QString stored = registry.scalar(QStringLiteral("SELECT SIFRE FROM KULLANICI"));
    QVERIFY(core::isPasswordHash(stored));
    QVERIFY(core::verifyPassword(stored, kPassword));

    // At the next start, the rehashed row still accepts the password.
    login.restart();
    login.fill(kCompany, kUser, kPassword);
    login.pressEnterOnOk();
    QVERIFY(login.loggedIn());
}

void TestLoginDialog::attemptSeesRowsAddedWhileTheWindowIsOpen()
{
    Login login;
    login.show();
    // The company and the user are added after show, and the attempt still finds them.
    login.run.folder.addCompany(QStringLiteral("YENİ"));
    login.run.folder.addUser(QStringLiteral("veli"), core::hashPassword(kPassword));
    login.fill(QStringLiteral("YENİ"), QStringLiteral("veli"), kPassword);

    login.pressEnterOnOk();

    QVERIFY(login.loggedIn());
    // The combo, filled at show, still lists only the first company.
    QCOMPARE(login.company()->count(), 1);
}

void TestLoginDialog::unwritableLoginSettingsIsReportedAfterTheLogin()
{
    Login login;
    // A directory at the settings file's path makes writing that file fail.
    QVERIFY(QDir().mkpath(login.loginSettingsFile()));
    login.show();
    login.fill(kCompany, kUser, kPassword);

    login.pressEnterOnOk();

    // The write error comes under the application title with an error icon. The login still
    // completes and the company database stays connected.
    const QList<Message> expected{{QStringLiteral("Unable to write to %1").arg(login.loginSettingsFile()),
                                   QStringLiteral("ORVEK Fatura 8.0.0"), MessageIcon::Error, MessageButtons::Ok}};
    QCOMPARE(login.run.messages.messages(), expected);
    QVERIFY(login.loggedIn());
    QVERIFY(!login.window->isVisible());
    QVERIFY(invoiceDataModule->Database.isConnected());
}

void TestLoginDialog::companyDatabaseThatCannotOpenKeepsTheWindow()
{
    Login login;
    // This company is added with an empty second argument, and its database then fails to open.
    login.run.folder.addCompany(QStringLiteral("BOS"), QString());
    login.show();
    login.fill(QStringLiteral("BOS"), kUser, kPassword);

    login.pressEnterOnOk();

    QCOMPARE(login.run.messages.messages().size(), 1);
    const Message shown = login.run.messages.messages().first();
    QCOMPARE(shown.title, QStringLiteral("ORVEK Fatura 8.0.0"));
    QCOMPARE(shown.icon, MessageIcon::Error);
    // The error names a .Fdb file. No main window opens, no settings file is written, and the
    // company and password are kept.
    QVERIFY2(shown.text.contains(QStringLiteral(".Fdb")), qPrintable(shown.text));
    QVERIFY(!mainWindow);
    QVERIFY(login.window->isVisible());
    QVERIFY(!QFile::exists(login.loginSettingsFile()));
    QCOMPARE(login.company()->currentText(), QStringLiteral("BOS"));
    QCOMPARE(login.password()->text(), kPassword);

    // The user may pick another company and try again.
    login.fill(kCompany, kUser, kPassword);
    login.pressEnterOnOk();
    QVERIFY(login.loggedIn());
}

void TestLoginDialog::unreachableRegistryIsReportedAtShow_data()
{
    // {program} is replaced with the folder path before use. named holds the text the first
    // message line must contain for each data folder value.
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<QString>("named");

    // clang-format off
    QTest::newRow("missing folder") << "{program}/yok" << "\"{program}/yok\" klasöründe kayıt veri tabanı FIRMA.FDB yok";
    QTest::newRow("garbage") << "\x7f\x01 çöp %1" << "\"\x7f\x01 çöp %1\" klasöründe";
    QTest::newRow("empty") << "" << "veri klasörü (Veri Tabanı Yol) boş";
    // clang-format on
}

// The first line says which settings file holds what, the engine's own words follow.
void TestLoginDialog::unreachableRegistryIsReportedAtShow()
{
    QFETCH(QString, dataFolder);
    QFETCH(QString, named);
    Login login;
    // The placeholders are filled here, where the fixture's folder path is known.
    dataFolder.replace(QStringLiteral("{program}"), login.run.folder.path());
    named.replace(QStringLiteral("{program}"), login.run.folder.path());
    core::DatabaseSettings settings(login.run.folder.path());
    // writeDataFolder puts the value into the database settings before show reads them.
    settings.writeDataFolder(dataFolder);

    login.show();

    QCOMPARE(login.run.messages.messages().size(), 1);
    const Message shown = login.run.messages.messages().first();
    QCOMPARE(shown.title, QStringLiteral("ORVEK Fatura 8.0.0"));
    const QStringList lines = shown.text.split(u'\n');
    QVERIFY2(lines.size() >= 2, qPrintable(shown.text));
    // The first line begins with the quoted settings file path and names the problem; the second
    // mentions FIRMA.FDB.
    QVERIFY2(lines.first().startsWith(u'"' + settings.filePath() + u'"'), qPrintable(shown.text));
    QVERIFY2(lines.first().contains(named), qPrintable(shown.text));
    QVERIFY2(lines.at(1).contains(QStringLiteral("FIRMA.FDB")), qPrintable(shown.text));
    // With no reachable registry the company list is empty, yet the window stays open.
    QCOMPARE(login.company()->count(), 0);
    QVERIFY(login.window->isVisible());

    login.fill(kCompany, kUser, kPassword);
    // Trying anyway adds a second message under the same title and opens no main window.
    login.pressEnterOnOk();
    QCOMPARE(login.run.messages.messages().size(), 2);
    QCOMPARE(login.run.messages.messages().last().title, QStringLiteral("ORVEK Fatura 8.0.0"));
    QVERIFY(!mainWindow);
}

// The main window turns Caps Lock on; the next login says so beside the password.
void TestLoginDialog::capsLockNoteFollowsTheKeyboard()
{
    Login login;
    // Caps Lock is on at show, so the note is visible from the start.
    login.run.capsLock.on = true;
    login.show();
    auto* note = login.window->findChild<QLabel*>(QStringLiteral("capsLockNote"));
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("Caps Lock açık"));
    // The height is recorded so that hiding and showing the note can be shown not to resize the
    // window.
    const int height = login.window->height();

    login.run.capsLock.on = false;
    // QTRY_VERIFY polls until the condition holds, since the note changes on its own after the key
    // state changes.
    QTRY_VERIFY(!note->isVisible());
    login.run.capsLock.on = true;
    QTRY_VERIFY(note->isVisible());
    QCOMPARE(login.window->height(), height);
}

// Qt appends a display name, once set, to every title on X11: "Uyarı — ORVEK Fatura 8.0.0".
void TestLoginDialog::titlesCarryNoApplicationName()
{
    ui::ScriptedMessageService messages;
    // prepareApplication must set the application name. Setting another name must then change the
    // display name too, which holds only while no separate display name has been set.
    prepareApplication();
    const QString name = QApplication::applicationName();
    QCOMPARE(name, QStringLiteral("ORVEK Fatura 8.0.0"));
    QApplication::setApplicationName(QStringLiteral("başka"));
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("başka"));
    // The name is restored so that later tests in the same run see it.
    QApplication::setApplicationName(name);
}

void TestLoginDialog::cancelWritesNothing_data()
{
    // Cancel is tried both by mouse and by Return on the focused button.
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << "click";
    QTest::newRow("Enter on İptal") << "Enter";
}

void TestLoginDialog::cancelWritesNothing()
{
    QFETCH(QString, how);
    Login login;
    login.show();
    login.fill(kCompany, kUser, kPassword);

    if (how == QLatin1String("click")) {
        QTest::mouseClick(login.cancel(), Qt::LeftButton);
    } else {
        login.cancel()->setFocus();
        QTest::keyClick(login.cancel(), Qt::Key_Return);
    }

    // Both ways reject the dialog, hide it, open no main window and write no settings file, while
    // the registry stays connected.
    QCOMPARE(login.window->result(), int(QDialog::Rejected));
    QVERIFY(!login.window->isVisible());
    QVERIFY(!mainWindow);
    QVERIFY(!QFile::exists(login.loginSettingsFile()));
    QVERIFY(registryDataModule->Database.isConnected());
}

void TestLoginDialog::linkLabelsOpenTheSiteAndAMail()
{
    // Constructed before the window, so every link the window opens is recorded.
    RecordingShell shell;
    Login login;
    login.show();
    auto* web = login.window->findChild<QLabel*>("webLink");
    auto* mail = login.window->findChild<QLabel*>("mailLink");

    QTest::mouseClick(web, Qt::LeftButton);
    QTest::mouseClick(mail, Qt::LeftButton);

    QCOMPARE(shell.opened.size(), 2);
    // The site link's host equals the label text. The mail link is a mailto URL whose path is the
    // label text.
    QCOMPARE(shell.opened[0].host(), web->text());
    QCOMPARE(shell.opened[1].scheme(), QStringLiteral("mailto"));
    QCOMPARE(shell.opened[1].path(), mail->text());
    const QUrlQuery query(shell.opened[1]);
    // The subject is compared fully decoded. The body item must be present but empty.
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("ORVEK Fatura Yazdırma Programı 8.0.0"));
    QVERIFY(query.hasQueryItem(QStringLiteral("body")));
    QVERIFY(query.queryItemValue(QStringLiteral("body")).isEmpty());
    // Clicking the links leaves the login window open.
    QVERIFY(login.window->isVisible());
}

QTEST_MAIN(TestLoginDialog)
#include "tst_login_dialog.moc"
