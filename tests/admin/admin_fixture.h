#pragma once

#include "data/registry_data_module.h"
#include "support/scripted_message_service.h"
#include "support/second_connection.h"
#include "support/shown_window.h"
#include "support/test_databases.h"
#include "support/typing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QtTest>

// A data folder as set-up leaves it (the registry, and the blank company database with
// its definitions row), the company data module connected to it, and message boxes
// answered by script.
struct AdminFixture {
    enum class Blank { Present, Missing };

    ui::ScriptedMessageService messages;
    TestDatabases databases;
    RegistryDataModule registry;

    explicit AdminFixture(Blank blank = Blank::Present)
    {
        databases.createRegistry();
        if (blank == Blank::Present)
            createBlank();
        registry.setLogin(TestDatabases::user(), TestDatabases::password());
        registry.Database.setFileName(registryFile());
        registry.Database.connect();
    }

    [[nodiscard]] QString folder() const { return databases.folder(); }
    [[nodiscard]] QString registryFile() const { return databases.path(QStringLiteral("FIRMA.FDB")); }
    [[nodiscard]] QString blankFile() const { return databases.path(QStringLiteral("Bos_Data/DATA.FDB")); }

    void createBlank() const
    {
        QDir(folder()).mkpath(QStringLiteral("Bos_Data"));
        databases.createCompany(QStringLiteral("Bos_Data/DATA.FDB"));
        SecondConnection blank(blankFile());
        blank.execute(QStringLiteral("INSERT INTO TANIMLAR (FATURA_NO, SERI) VALUES (1, 'A')"));
        blank.commit();
    }

    // The company database files of the data folder, by name.
    [[nodiscard]] QStringList companyFiles() const
    {
        QStringList files = QDir(folder()).entryList({QStringLiteral("*.FDB"), QStringLiteral("*.Fdb")}, QDir::Files);
        files.removeAll(QStringLiteral("FIRMA.FDB"));
        return files;
    }

    // Registry rows as another copy of the program sees them: committed ones only.
    [[nodiscard]] std::vector<fb::Row> committed(const QString& sql) const
    {
        SecondConnection other(registryFile());
        return other.select(sql);
    }

    void commitRows(const QStringList& statements) const
    {
        SecondConnection other(registryFile());
        for (const QString& sql : statements)
            other.execute(sql);
        other.commit();
    }

    template <class Window>
    static QPointer<Window> show()
    {
        return showWindow<Window>();
    }

    template <class Window>
    static void click(const QPointer<Window>& window, const char* button)
    {
        auto* target = window->template findChild<QAbstractButton*>(QLatin1String(button));
        QVERIFY2(target && target->isEnabled(), button);
        QTest::mouseClick(target, Qt::LeftButton);
    }

    template <class Window>
    static bool closed(QPointer<Window>& window)
    {
        return windowClosed(window);
    }

    // Types into the focused row and moves on with Enter.
    static void typeRow(const QString& text)
    {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        typeText(focused, text + QLatin1Char('\n'));
    }

    [[nodiscard]] const ui::Message* lastMessage() const
    {
        return messages.messages().isEmpty() ? nullptr : &messages.messages().constLast();
    }
};
