#include "invoice/main_window.h"
#include "ui_main_window.h"

#include "data/invoice_data_module.h"
#include "invoice/enter_rule.h"
#include "platform/caps_lock.h"
#include "ui/bound_line_edit.h"
#include "ui/bound_masked_edit.h"
#include "ui/dataset_model.h"
#include "ui/error_guard.h"
#include "ui/key_preview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>

TFRMANAFORM* FRMANAFORM = nullptr;

namespace {

QList<ui::GridColumn> lineColumns()
{
    const core::DisplayFormat amount(QStringLiteral(",0.00 ;-,0.00 "));
    return {
        ui::GridColumn(QStringLiteral("STOK_KODU"), QStringLiteral("But Kodu")),
        ui::GridColumn(QStringLiteral("STOK_ADI"), QStringLiteral("İşlemin But Adı")),
        ui::GridColumn(QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), amount),
        ui::GridColumn(QStringLiteral("KDV_ORANI"), QStringLiteral("Kdv %")),
        ui::GridColumn(QStringLiteral("ISKONTO_ORANI"), QStringLiteral("İsk. %")),
        ui::GridColumn(QStringLiteral("BIRIM_FIYAT"), QStringLiteral("Birim Fiyat"),
                       core::DisplayFormat(QStringLiteral(",0.00;-,0.00"))),
        ui::GridColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), amount).readOnly(),
        ui::GridColumn(QStringLiteral("INDIRIM_TUTARI"), QStringLiteral("İndirim Tutarı")).readOnly().hidden(),
        ui::GridColumn(QStringLiteral("MATRAH"), QStringLiteral("Matrah"),
                       core::DisplayFormat(QStringLiteral(",0.0000 ;-,0.0000 ")))
            .readOnly()
            .hidden(),
        ui::GridColumn(QStringLiteral("KDV_TUTARI"), QStringLiteral("Kdv Tutari")).readOnly().hidden(),
        ui::GridColumn(QStringLiteral("KDVLI_MATRAH"), QStringLiteral("Satır Toplamı")).readOnly().hidden(),
    };
}

// Enter first takes what was typed into the field, as the field itself would.
bool commitTyped(QObject* field)
{
    if (auto* line = qobject_cast<ui::BoundLineEdit*>(field); line && line->isModified())
        return line->commit();
    if (auto* masked = qobject_cast<ui::BoundMaskedEdit*>(field); masked && masked->isModified())
        return masked->commit();
    return true;
}

bool isLineShortcut(const QKeyEvent& key)
{
    const QKeySequence pressed(key.keyCombination());
    return pressed == QKeySequence(Qt::Key_Insert) || pressed == QKeySequence(Qt::SHIFT | Qt::Key_Insert)
        || pressed == QKeySequence(Qt::SHIFT | Qt::Key_Delete);
}

} // namespace

TFRMANAFORM::TFRMANAFORM(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TFRMANAFORM>())
{
    FRMANAFORM = this;
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    buildToolBar();
    bindFields();
    setUpLinesGrid();
    setUpTabOrder();
    m_enterRule = new EnterRule(*this);
    new ui::KeyPreview(*this, [this](const QKeyEvent& key) { return FormKeyPress(key); });
    // Sees the focus changes of the fields that store the header, and the line keys
    // before a field claims them.
    qApp->installEventFilter(this);
    connect(ui->cxButton1, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { cxButton1Click(); }); });
    ui::guarded(this, [this] { FormCreate(); });
    const QSize client(833, 604);
    setFixedSize(client);
}

TFRMANAFORM::~TFRMANAFORM()
{
    qApp->removeEventFilter(this);
    if (FRMANAFORM == this)
        FRMANAFORM = nullptr;
}

void TFRMANAFORM::FormCreate()
{
    platform::CapsLock::system().turnOn();
    TFrm_DataModule& dm = *Frm_DataModule;
    dm.Tbl_Fatura_Ust.open();
    dm.Tbl_Fatura_Alt.open();
    dm.Tbl_Tanimlar.open();
    dm.Tbl_Stok_Kart.open();
}

void TFRMANAFORM::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Restoring a minimized window is no new showing: the flag and the focus stay.
    if (!event->spontaneous())
        FormShow();
}

void TFRMANAFORM::closeEvent(QCloseEvent* event)
{
    // "Çıkış" has rolled back and disconnected by now; any other way out (the title bar,
    // the end of the session) ends the run with a commit, which must find what was typed.
    if (Frm_DataModule && Frm_DataModule->Database.isConnected())
        storeBeforeClosing();
    QMainWindow::closeEvent(event);
}

// A store that fails is shown and the window still closes: the rest is stored and the
// end of the run commits it.
void TFRMANAFORM::storeBeforeClosing()
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && ui->cxGrid1->isAncestorOf(focused))
        ui->cxGrid1->commitEditor();
    else if (focused)
        commitTyped(focused);
    TFrm_DataModule& dm = *Frm_DataModule;
    for (fb::Dataset* dataset : {&dm.Tbl_Tanimlar, &dm.Tbl_Fatura_Ust, &dm.Tbl_Fatura_Alt})
        ui::guarded(this, [dataset] { dataset->applyPending(); });
}

void TFRMANAFORM::FormShow()
{
    ui->cxDBTextEdit1->setFocus();
    m_modified = 0;
}

void TFRMANAFORM::bindFields()
{
    fb::DataSource* header = &Frm_DataModule->Ds_Fatura_Ust;
    const std::pair<ui::BoundLineEdit*, const char*> lines[] = {
        {ui->cxDBTextEdit1, "UNVANI"},    {ui->cxDBTextEdit2, "ADRES_1"},     {ui->cxDBTextEdit3, "ADRES_2"},
        {ui->cxDBTextEdit6, "SICIL_NO"},  {ui->cxDBTextEdit7, "DOSYA_NO"},    {ui->cxDBTextEdit4, "SERI"},
        {ui->cxDBTextEdit5, "EVRAK_NO"},  {ui->cxDBTextEdit13, "SEVK_NO"},    {ui->cxDBTextEdit10, "VADE"},
        {ui->cxDBTextEdit8, "TESLIM_EDEN"}, {ui->cxDBTextEdit9, "TESLIM_ALAN"},
    };
    for (const auto& [editor, field] : lines)
        editor->bind(header, QString::fromLatin1(field));
    ui->cxDBTextEdit10->setAlignment(Qt::AlignLeft);
    ui->cxDBDateEdit1->bind(header, QStringLiteral("TARIH"));
    ui->cxDBDateEdit2->bind(header, QStringLiteral("VADE_TARIHI"));
    ui->cxDBDateEdit3->bind(header, QStringLiteral("SEVK_TARIHI"));
    ui->cxDBTimeEdit1->bind(header, QStringLiteral("SAAT"));
    ui->cxDBMemo1->bind(header, QStringLiteral("TANI_ADI"));
    ui->cxDBNavigator1->bind(header);
    ui->cxDBVerticalGrid1->bind(header);
}

void TFRMANAFORM::setUpLinesGrid()
{
    m_linesModel = new ui::DatasetModel(Frm_DataModule->Tbl_Fatura_Alt, lineColumns(), this);
    ui->cxGrid1->setDatasetModel(m_linesModel);
    ui->cxGrid1->setAlwaysShowEditor(true);
    // A header click sorts the shown lines; the grid starts in the order they were added.
    ui->cxGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    ui->cxGrid1->setSortingEnabled(true);
    ui->cxGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->cxGrid1, &ui::DatasetGrid::editValueChanged, this,
            [this] { ui::guarded(this, [this] { cxGrid1DBBandedTableView1EditValueChanged(); }); });
}

void TFRMANAFORM::setUpTabOrder()
{
    QWidget* previous = ui->cxDBTextEdit7;
    for (auto which : {ui::Navigator::Button::First, ui::Navigator::Button::PriorPage, ui::Navigator::Button::Prior,
                       ui::Navigator::Button::Next, ui::Navigator::Button::NextPage, ui::Navigator::Button::Last}) {
        QWidget* button = ui->cxDBNavigator1->button(which);
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, ui->cxDBTextEdit4);
}

QAction* TFRMANAFORM::action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

void TFRMANAFORM::storeHeaderOnFocusChange(QLineEdit* editor)
{
    // What has been typed so far goes into the header first.
    if (editor->isModified()) {
        auto* date = qobject_cast<ui::BoundDateEdit*>(editor);
        const bool typedIsValid = date ? date->commit() : ui->cxDBTextEdit10->commit();
        if (!typedIsValid) {
            // Reported once, here: the field would say it again as it loses the focus.
            editor->setModified(false);
            return;
        }
    }
    fb::Dataset& header = Frm_DataModule->Tbl_Fatura_Ust;
    header.edit();
    header.post();
}

bool TFRMANAFORM::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::FocusIn || type == QEvent::FocusOut)
        && (watched == ui->cxDBTextEdit10 || watched == ui->cxDBDateEdit2 || watched == ui->cxDBDateEdit3)) {
        // Only a move within the window counts: another window taking the activation (an
        // error box among them) or giving it back leaves the field where it was.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ui::guarded(this, [&] { storeHeaderOnFocusChange(static_cast<QLineEdit*>(watched)); });
        return false;
    }
    if (type == QEvent::ShortcutOverride && watched == QApplication::focusWidget()
        && static_cast<QWidget*>(watched)->window() == this && isLineShortcut(*static_cast<QKeyEvent*>(event))) {
        // The window's line commands win over a field's own use of these keys.
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TFRMANAFORM::FormKeyPress(const QKeyEvent& key)
{
    QWidget* field = QApplication::focusWidget();
    if (!field || (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter))
        return false;
    // Text that makes no value has been reported: the field keeps the focus and the Enter.
    if (!commitTyped(field))
        return true;
    if (field == ui->cxDBTextEdit9)
        cxDBTextEdit9KeyDown();
    ui::guarded(this, [this] { m_enterRule->apply(); });
    return false;
}

void showMainWindow()
{
    auto* window = new TFRMANAFORM;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
}
