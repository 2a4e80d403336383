#pragma once

#include <QDialog>
#include <QTimer>

#include <memory>

namespace Ui {
class LoginDialog;
}

// The login window: picks the company, checks the user, connects the company's
// database and opens the main window.
class LoginDialog : public QDialog {
    Q_OBJECT
public:
    // Also creates the program's long-lived data modules, owned by the application.
    explicit LoginDialog(const QString& programFolder, QWidget* parent = nullptr);
    ~LoginDialog() override;

    // Checks the user, connects the company and opens the main window.
    void logIn();
    void cancelLogin();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void prepareLogin();
    void connectRegistry();
    void restoreRememberedLogin();
    [[nodiscard]] bool passwordMatches();
    void connectCompany();
    void storeRememberedLogin();
    void openLink(const QString& link);
    void showCapsLockState();

    std::unique_ptr<Ui::LoginDialog> ui;
    QString m_programFolder;
    QString m_dataFolder;
    bool m_shown = false;
    QTimer* m_capsLockWatch = nullptr;
};

extern LoginDialog* loginDialog;
