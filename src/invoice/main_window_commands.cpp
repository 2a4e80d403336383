/*
 * Builds the main window's commands from one table. Each table entry becomes a QAction owned by
 * the window and named after the command, and triggering it runs the entry's member handler inside
 * ui::guarded. buildToolBar calls createCommands first, then fetches those actions by name: some
 * go on the bar as large buttons, and the rest are grouped into drop-down menus made by buildMenu
 * and addDropDown. isMainWindowShortcut answers from the same table. The remaining handlers pass
 * the window as parent to windows and services defined elsewhere.
 */
#include "invoice/main_window_commands.h"

#include "admin/admin_windows.h"
#include "admin/backup_commands.h"
#include "invoice/main_window.h"
#include "printing/designer/invoice_designer.h"
#include "printing/report_data_module.h"
#include "ui/error_guard.h"

#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

const QList<MainWindowCommand>& mainWindowCommands()
{
    using W = MainWindow;
    // Built once, on the first call, as a function-local static; createCommands adds the actions
    // in this order. Only three entries carry keys: Insert, Shift+Insert and Shift+Delete. Every
    // entry here has a handler, so every action comes out enabled.
    static const QList<MainWindowCommand> commands{
        // name, caption, shortcut, icon (tool bar buttons), handler
        {"newInvoice", "Fatura Ekle", {}, "document-new", &W::newInvoice},
        {"deleteInvoice", "Fatura Sil", {}, "user-trash", &W::deleteInvoice},
        {"saveInvoice", "Kaydet", {}, "document-save", &W::saveInvoice},
        {"cancelEdits", "Vazgeç", {}, "edit-undo", &W::cancelEdits},
        {"pickCustomer", "Müşteri Seç", {}, {}, &W::pickCustomer},
        {"openCustomers", "Müşteri Tanımları", {}, {}, &W::openCustomers},
        {"pickServiceItem", "But Seç", QKeySequence(Qt::Key_Insert), {}, &W::pickServiceItem},
        {"addLine", "Fatura Satırı Ekle", QKeySequence(Qt::SHIFT | Qt::Key_Insert), {}, &W::addLine},
        {"deleteLine", "But Sil", QKeySequence(Qt::SHIFT | Qt::Key_Delete), {}, &W::deleteLine},
        {"openServiceItems", "But Tanımla", {}, {}, &W::openServiceItems},
        {"pickDiagnosis", "<< Tanı Seç", {}, {}, &W::pickDiagnosis},
        {"openIssuedInvoices", "Kesilen Faturalar", {}, "system-file-manager", &W::openIssuedInvoices},
        {"printInvoice", "Fatura Yazdır", {}, {}, &W::printInvoice},
        {"designInvoice", "Fatura Tasarla", {}, {}, &W::designInvoice},
        {"exportElectronicInvoice", "e-Arşiv / e-Fatura XML", {}, {}, &W::exportElectronicInvoice},
        {"openDefinitions", "Sabit Tanımlar", {}, {}, &W::openDefinitions},
        {"openUsers", "Kullanıcı Tanımları", {}, {}, &W::openUsers},
        {"openCompanies", "Firma Tanımları", {}, {}, &W::openCompanies},
        {"backupData", "Veri Yedekle", {}, {}, &W::backupData},
        {"restoreData", "Yedekten Geri Yükle", {}, {}, &W::restoreData},
        {"showAbout", "Hakkında", {}, "help-browser", &W::showAbout},
        {"exitProgram", "Çıkış", {}, "system-log-out", &W::exitProgram},
    };
    return commands;
}

bool isMainWindowShortcut(const QKeySequence& keys)
{
    const QList<MainWindowCommand>& commands = mainWindowCommands();
    // The isEmpty check matters because most entries have an empty shortcut. Without it, an empty
    // sequence would match the first such entry. For example, Insert matches pickServiceItem,
    // while an empty sequence always gives false.
    return std::any_of(commands.begin(), commands.end(),
                       [&](const MainWindowCommand& command) { return !keys.isEmpty() && command.shortcut == keys; });
}

void MainWindow::designInvoice()
{
    ::designInvoice(*reportDataModule, this);
}

void MainWindow::openCompanies()
{
    openCompanyWindow(this);
}

void MainWindow::openUsers()
{
    openUserWindow(this);
}

void MainWindow::backupData()
{
    backUpLoggedInCompany(this);
}

void MainWindow::restoreData()
{
    restoreLoggedInCompany(this);
}

void MainWindow::createCommands()
{
    for (const MainWindowCommand& command : mainWindowCommands()) {
        // Parented to the window, so each action is deleted with it.
        auto* action = new QAction(command.caption, this);
        action->setObjectName(command.name);
        action->setToolTip(command.caption);
        action->setShortcut(command.shortcut);
        // With WindowShortcut the key works wherever the focus is inside this window, the lines
        // grid included.
        action->setShortcutContext(Qt::WindowShortcut);
        if (!command.icon.isEmpty())
            action->setIcon(QIcon::fromTheme(command.icon));
        // A null handler would leave the action disabled and unconnected, though still shown in
        // menus.
        action->setEnabled(command.handler != nullptr);
        if (const auto handler = command.handler)
            connect(action, &QAction::triggered, this,
                    [this, handler] { ui::guarded(this, [this, handler] { (this->*handler)(); }); });
        // An action needs to be added to a widget for its shortcut to work; adding it to the
        // window makes the key active even when the action sits only in a closed menu.
        addAction(action);
    }
}

QMenu* MainWindow::buildMenu(const QString& name, const QStringList& commands)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    for (const QString& command : commands) {
        // An empty name stands for a separator, as the {} entries in buildToolBar show.
        if (command.isEmpty())
            menu->addSeparator();
        else
            menu->addAction(action(command));
    }
    return menu;
}

QToolButton* MainWindow::addDropDown(const QString& name, const QString& caption, const QString& icon, QMenu* menu)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(caption);
    button->setIcon(QIcon::fromTheme(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // MenuButtonPopup splits the button into a main part and a separate arrow part.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setMenu(menu);
    // Like the tool bar's own buttons, it is reached by the mouse only: the tab order
    // is the invoice's.
    button->setFocusPolicy(Qt::NoFocus);
    // The arrow drops the menu below; the button itself pops it up at the pointer.
    connect(button, &QToolButton::clicked, menu, [menu] { menu->popup(QCursor::pos()); });
    return button;
}

void MainWindow::buildToolBar()
{
    // Set before createCommands, because QIcon::fromTheme resolves icons against the current
    // theme.
    QIcon::setThemeName(QStringLiteral("Tango"));
    // Must run before any large() or buildMenu call, since both look actions up by their object
    // names.
    createCommands();
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("commandBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setIconSize(QSize(32, 32));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Eleven large buttons share 833 pixels: keep the padding tight.
    bar->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 0px; }"
                                      "QToolButton { padding: 1px 1px; margin: 0px; font-size: 8pt; }"
                                      "QToolButton[popupMode=\"1\"] { padding-right: 12px; }"
                                      "QToolButton::menu-button { width: 10px; }"));
    addToolBar(Qt::TopToolBarArea, bar);
    // Hiding the toggle action keeps the bar out of the window's tool bar menu. Together with
    // disabling move and float, this means the user cannot hide or detach the bar.
    bar->toggleViewAction()->setVisible(false);

    // Adds the named action as an ordinary bar button, showing its theme icon above its caption.
    const auto large = [&](const char* command) { bar->addAction(action(QString::fromLatin1(command))); };
    large("newInvoice");
    large("deleteInvoice");
    bar->addSeparator();
    large("saveInvoice");
    large("cancelEdits");
    bar->addSeparator();

    QMenu* header = buildMenu("invoiceHeaderMenu", {"pickCustomer", "openCustomers"});
    bar->addWidget(addDropDown("invoiceHeaderButton", "Fatura Başlık", "contact-new", header));
    QMenu* lines =
        buildMenu("invoiceLinesMenu", {"pickServiceItem", "addLine", {}, "deleteLine", {}, "openServiceItems"});
    bar->addWidget(addDropDown("invoiceLinesButton", "Fatura Satır", "format-justify-fill", lines));
    // Right-clicking the lines grid pops up the same lines menu at the pointer. The grid must use
    // Qt::CustomContextMenu for this signal to be sent.
    connect(findChild<QWidget*>("linesGrid"), &QWidget::customContextMenuRequested, lines,
            [lines](const QPoint&) { lines->popup(QCursor::pos()); });
    bar->addSeparator();

    large("openIssuedInvoices");
    QMenu* print = buildMenu("printMenu", {"printInvoice", "designInvoice", "exportElectronicInvoice"});
    bar->addWidget(addDropDown("printButton", "Yazdır", "document-print", print));
    bar->addSeparator();
    QMenu* definitions = buildMenu(
        "definitionsMenu", {"openDefinitions", {}, "openUsers", "openCompanies", {}, "backupData", "restoreData"});
    bar->addWidget(addDropDown("definitionsButton", "Tanımlar", "preferences-system", definitions));

    // This expanding empty widget takes all spare width, pushing showAbout and exitProgram to the
    // right end of the bar.
    auto* spring = new QWidget(bar);
    spring->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spring);
    large("showAbout");
    bar->addSeparator();
    large("exitProgram");
}
