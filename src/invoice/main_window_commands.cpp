#include "invoice/main_window.h"

#include "printing/report_data_module.h"
#include "ui/error_guard.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

QIcon toolIcon(const QString& name)
{
    return QIcon::fromTheme(name);
}

} // namespace

QAction* TFRMANAFORM::addCommand(const QString& name, const QString& caption, const std::function<void()>& handler,
                                 const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setToolTip(caption);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setEnabled(bool(handler));
    if (handler)
        connect(action, &QAction::triggered, this, [this, handler] { ui::guarded(this, handler); });
    addAction(action);
    return action;
}

QMenu* TFRMANAFORM::buildMenu(const QString& name, const QList<QAction*>& items)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    for (QAction* item : items) {
        if (item)
            menu->addAction(item);
        else
            menu->addSeparator();
    }
    return menu;
}

QToolButton* TFRMANAFORM::addDropDown(const QString& name, const QString& caption, const QString& icon, QMenu* menu)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(caption);
    button->setIcon(toolIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setMenu(menu);
    // Like the tool bar's own buttons, it is reached by the mouse only: the tab order
    // is the invoice's.
    button->setFocusPolicy(Qt::NoFocus);
    // The arrow drops the menu below; the button itself pops it up at the pointer.
    connect(button, &QToolButton::clicked, menu, [menu] { menu->popup(QCursor::pos()); });
    return button;
}

void TFRMANAFORM::buildToolBar()
{
    QIcon::setThemeName(QStringLiteral("Tango"));
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("dxBarManager1Bar1"));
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
    bar->toggleViewAction()->setVisible(false);

    const auto large = [&](const QString& name, const QString& caption, const QString& icon,
                           const std::function<void()>& handler) {
        QAction* action = addCommand(name, caption, handler);
        action->setIcon(toolIcon(icon));
        bar->addAction(action);
    };
    large("dxBarLargeButton1", "Fatura Ekle", "document-new", [this] { dxBarLargeButton1Click(); });
    large("dxBarLargeButton3", "Fatura Sil", "user-trash", [this] { dxBarLargeButton3Click(); });
    bar->addSeparator();
    large("dxBarLargeButton7", "Kaydet", "document-save", [this] { dxBarLargeButton7Click(); });
    large("dxBarLargeButton10", "Vazgeç", "edit-undo", [this] { dxBarLargeButton10Click(); });
    bar->addSeparator();

    QMenu* header = buildMenu("dxPM_Fatura_Baslik", {addCommand("dxBarButton15", "Müşteri Seç", [this] { dxBarButton15Click(); }),
                                                     addCommand("dxBarButton14", "Müşteri Tanımları", [this] { dxBarButton14Click(); })});
    bar->addWidget(addDropDown("dxBarLargeButton2", "Fatura Başlık", "contact-new", header));
    QMenu* lines = buildMenu(
        "dxPM_Fatura_Satir",
        {addCommand("dxBarButton16", "But Seç", [this] { dxBarButton16Click(); }, QKeySequence(Qt::Key_Insert)),
         addCommand("dxBarButton17", "Fatura Satırı Ekle", [this] { dxBarButton17Click(); },
                    QKeySequence(Qt::SHIFT | Qt::Key_Insert)),
         nullptr,
         addCommand("dxBarButton18", "But Sil", [this] { dxBarButton18Click(); }, QKeySequence(Qt::SHIFT | Qt::Key_Delete)),
         nullptr, addCommand("dxBarButton4", "But Tanımla", [this] { dxBarButton4Click(); })});
    bar->addWidget(addDropDown("dxBarLargeButton11", "Fatura Satır", "format-justify-fill", lines));
    connect(findChild<QWidget*>("cxGrid1"), &QWidget::customContextMenuRequested, lines,
            [lines](const QPoint&) { lines->popup(QCursor::pos()); });
    bar->addSeparator();

    large("dxBarLargeButton8", "Kesilen Faturalar", "system-file-manager", [this] { dxBarLargeButton8Click(); });
    QMenu* print = buildMenu("dxPM_Yazdir", {addCommand("dxBarButton5", "Fatura Yazdır", [this] { dxBarButton5Click(); }),
                                             addCommand("dxBarButton6", "Fatura Tasarla", {})});
    bar->addWidget(addDropDown("dxBarLargeButton9", "Yazdır", "document-print", print));
    bar->addSeparator();
    QMenu* definitions = buildMenu("dxPm_Tanimlar", {addCommand("dxBarButton1", "Sabit Tanımlar", [this] { dxBarButton1Click(); }), nullptr,
                                                     addCommand("dxBarButton2", "Kullanıcı Tanımları", {}),
                                                     addCommand("dxBarButton3", "Firma Tanımları", {})});
    bar->addWidget(addDropDown("dxBarLargeButton4", "Tanımlar", "preferences-system", definitions));

    auto* spring = new QWidget(bar);
    spring->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spring);
    large("dxBarLargeButton6", "Hakkında", "help-browser", [this] { dxBarLargeButton6Click(); });
    bar->addSeparator();
    large("dxBarLargeButton5", "Çıkış", "system-log-out", [this] { dxBarLargeButton5Click(); });
}
