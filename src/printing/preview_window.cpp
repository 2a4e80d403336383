/*
 * Shows one prepared page at a time as an image rendered at 96 dpi times the zoom. A toolbar and
 * keys cover page moves, zoom, printing, page setup, export, saving, opening and mail. Each
 * toolbar and menu action runs inside ui::guarded. Every change of paper goes through
 * applyPageSettings, which lays the report out again when a Relayout was given, keeps the page
 * index in range and renders again. Opening a saved report drops the Relayout, so later paper
 * changes only swap the settings.
 */
#include "printing/preview_window.h"

#include "printing/image_export.h"
#include "printing/mail/invoice_mail.h"
#include "printing/mail/mail_dialog.h"
#include "printing/page_layout.h"
#include "printing/printer_output.h"
#include "printing/report_error.h"
#include "printing/report_export.h"
#include "printing/saved_report.h"
#include "printing/units.h"
#include "ui/error_guard.h"
#include "ui/message_service.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Kept outside any namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initPrintingResources()
{
    Q_INIT_RESOURCE(printing);
}

namespace {

// render passes int(kScreenDpi × zoom) as the resolution, so zoom 1.25 renders at 120 dpi.
constexpr double kScreenDpi = 96.0;
// setZoom clamps to these bounds. Starting from 1.0, six steps of 1.25 reach about 3.81, and a
// seventh is clamped to 4.0.
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4.0;

// The desktop theme's printer picture where it has one.
QIcon printIcon()
{
    initPrintingResources();
    // The bundled picture is used when the theme has no printer icon.
    return QIcon::fromTheme(QStringLiteral("document-print"), QIcon(QStringLiteral(":/printing/print.svg")));
}

} // namespace

PreviewWindow::PreviewWindow(report::PreparedReport prepared, Relayout relayout, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_report(std::move(prepared))
    , m_relayout(std::move(relayout))
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_programFolder(QCoreApplication::applicationDirPath())
    , m_mailSubject(mail::invoiceSubject({}, {}))
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Önizleme"));
    resize(1000, 800);
    // The layout must exist before buildToolBar, which adds the bar through layout(). The bar
    // therefore sits above the scroll area.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buildToolBar();
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_pageView = new QLabel(m_scroll);
    m_pageView->setObjectName(QStringLiteral("pageView"));
    m_scroll->setWidget(m_pageView);
    layout->addWidget(m_scroll);
    // render needs both m_pageLabel, made in buildToolBar, and m_pageView, so it comes last.
    render();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::buildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout()->addWidget(bar);
    const auto icon = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };
    // Each handler is copied into its connection and run under ui::guarded, so a failure in an
    // action is caught there rather than escaping the event loop.
    const auto add = [&](const QString& caption, const QIcon& picture, const std::function<void()>& handler) {
        QAction* action = bar->addAction(picture, caption);
        action->setToolTip(caption);
        connect(action, &QAction::triggered, this, [this, handler] { ui::guarded(this, handler); });
        return action;
    };
    add(QStringLiteral("Yazdır"), printIcon(), [this] { print(); })->setShortcut(QKeySequence::Print);
    add(QStringLiteral("Aç"), icon(QStyle::SP_DialogOpenButton), [this] {
        openWithDialog();
    })->setShortcut(QKeySequence::Open);
    add(QStringLiteral("Kaydet"), icon(QStyle::SP_DialogSaveButton), [this] {
        saveWithDialog();
    })->setShortcut(QKeySequence::Save);
    add(QStringLiteral("Sayfa Yapısı"), icon(QStyle::SP_FileDialogDetailedView), [this] { pageSetup(); });
    auto* exportMenu = m_exportMenu = new QMenu(this);
    const auto& filters = report::exportFilters();
    // Each entry keeps only the filter's index. exportWithDialog looks the filter up again, so the
    // menu follows the order of exportFilters().
    for (int i = 0; i < int(filters.size()); ++i)
        connect(exportMenu->addAction(filters[size_t(i)].caption), &QAction::triggered, this,
                [this, i] { ui::guarded(this, [this, i] { exportWithDialog(i); }); });
    exportMenu->addSeparator();
    connect(exportMenu->addAction(QStringLiteral("E-posta ile Gönder")), &QAction::triggered, this,
            [this] { ui::guarded(this, [this] { sendByMail(); }); });
    auto* exportButton = new QToolButton(bar);
    exportButton->setText(QStringLiteral("Dışa Aktar"));
    exportButton->setIcon(icon(QStyle::SP_DriveFDIcon));
    exportButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // InstantPopup opens the menu on any click, since the button has no action of its own.
    exportButton->setPopupMode(QToolButton::InstantPopup);
    exportButton->setMenu(exportMenu);
    bar->addWidget(exportButton);
    bar->addSeparator();
    // Zooming in and out by the same factor returns to the earlier zoom unless a bound clamped it.
    add(QStringLiteral("Yakınlaştır"), icon(QStyle::SP_ArrowUp), [this] { setZoom(m_zoom * 1.25); });
    add(QStringLiteral("Uzaklaştır"), icon(QStyle::SP_ArrowDown), [this] { setZoom(m_zoom / 1.25); });
    add(QStringLiteral("Sayfa Genişliği"), icon(QStyle::SP_TitleBarMaxButton), [this] { fitWidth(); });
    bar->addSeparator();
    // Page moves are known by their pictures; their captions stay as tool tips.
    const auto iconOnly = [bar](QAction* action) {
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    };
    iconOnly(add(QStringLiteral("İlk"), icon(QStyle::SP_MediaSkipBackward), [this] { showPage(0); }));
    // showPage ignores indices out of range, so Previous on the first page and Next on the last
    // page do nothing.
    iconOnly(add(QStringLiteral("Önceki"), icon(QStyle::SP_MediaSeekBackward), [this] { showPage(m_page - 1); }));
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setMargin(6);
    bar->addWidget(m_pageLabel);
    iconOnly(add(QStringLiteral("Sonraki"), icon(QStyle::SP_MediaSeekForward), [this] { showPage(m_page + 1); }));
    iconOnly(add(QStringLiteral("Son"), icon(QStyle::SP_MediaSkipForward), [this] { showPage(pageCount() - 1); }));
    bar->addSeparator();
    add(QStringLiteral("Kapat"), icon(QStyle::SP_DialogCloseButton), [this] { accept(); });
}

void PreviewWindow::render()
{
    // Pages are counted from one, and an empty report shows "0 / 0".
    m_pageLabel->setText(QStringLiteral("Sayfa %1 / %2").arg(pageCount() ? m_page + 1 : 0).arg(pageCount()));
    if (pageCount() == 0) {
        m_pageView->clear();
        return;
    }
    // The label is resized to the image so the scroll area can scroll over a page larger than the
    // view.
    const QImage page = report::renderPage(m_report, m_page, int(kScreenDpi * m_zoom));
    m_pageView->setPixmap(QPixmap::fromImage(page));
    m_pageView->resize(page.size());
}

void PreviewWindow::showPage(int index)
{
    // Also returns for the page already shown, which skips a needless render.
    if (index < 0 || index >= pageCount() || index == m_page)
        return;
    m_page = index;
    render();
}

void PreviewWindow::setZoom(double zoom)
{
    m_zoom = qBound(kMinZoom, zoom, kMaxZoom);
    render();
}

void PreviewWindow::fitWidth()
{
    if (pageCount() == 0)
        return;
    const double pageWidthInches = m_report.pageSize().width() / report::mmPerInch;
    // Example: a page 8.27 inches wide is about 794 pixels at zoom 1. In a 1000-pixel viewport
    // this gives (1000 − 20) / 794 ≈ 1.23.
    setZoom((m_scroll->viewport()->width() - 20) / (pageWidthInches * kScreenDpi));
}

// The print dialog offers paper and orientation too: what is chosen there counts as well.
void PreviewWindow::print()
{
    // The printer is given the report's paper first, so the dialog opens on it.
    m_printer->setPageLayout(report::pageSetupOf(m_report.page));
    QPrintDialog dialog(m_printer.get(), this);
    // The upper bound stays at least 1 even when there are no pages.
    dialog.setMinMax(1, qMax(1, pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const report::PageSettings chosen = report::pageSettingsOf(m_printer->pageLayout());
    // The report is laid out again only when the dialog's paper differs from the report's, so
    // printing does not rebuild pages for nothing.
    if (!(chosen == m_report.page))
        applyPageSettings(chosen);
    // Prints after any relayout, so the pages match the paper just chosen.
    report::printReport(m_report, *m_printer);
}

void PreviewWindow::pageSetup()
{
    m_printer->setPageLayout(report::pageSetupOf(m_report.page));
    QPageSetupDialog dialog(m_printer.get(), this);
    if (dialog.exec() == QDialog::Accepted)
        applyPageSettings(report::pageSettingsOf(m_printer->pageLayout()));
}

void PreviewWindow::applyPageSettings(const report::PageSettings& page)
{
    if (m_relayout) {
        // A relayout replaces the whole report and its page count. Without one, only the settings
        // change and the items keep their positions.
        m_report = m_relayout(page);
    } else {
        m_report.page = page;
    }
    // A relayout may yield fewer pages. The std::max keeps the bounds valid when there are none.
    m_page = std::clamp(m_page, 0, std::max(0, pageCount() - 1));
    render();
}

void PreviewWindow::exportWithDialog(int filterIndex)
{
    // at() throws for an index outside exportFilters().
    const report::ExportFilter& filter = report::exportFilters().at(size_t(filterIndex));
    const QString path = QFileDialog::getSaveFileName(this, filter.caption, QStringLiteral("Fatura.") + filter.suffix,
                                                      filter.dialogFilter());
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        exportTo(filterIndex, path);
}

void PreviewWindow::addExport(const QString& caption, const std::function<void()>& handler)
{
    // A separator goes before every added entry, so each added export stands in its own group.
    m_exportMenu->addSeparator();
    connect(m_exportMenu->addAction(caption), &QAction::triggered, this,
            [this, handler] { ui::guarded(this, handler); });
}

void PreviewWindow::exportTo(int filterIndex, const QString& path)
{
    report::exportReport(m_report, report::exportFilters().at(size_t(filterIndex)).format, path);
}

namespace {

const QString kSavedReportFilter = QStringLiteral("ORVEK hazır rapor (*.ofr)");

} // namespace

void PreviewWindow::saveWithDialog()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Hazır Raporu Kaydet"),
                                                      QStringLiteral("Fatura.ofr"), kSavedReportFilter);
    if (!path.isEmpty())
        saveTo(path);
}

void PreviewWindow::openWithDialog()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Hazır Rapor Aç"), {}, kSavedReportFilter);
    if (!path.isEmpty())
        openSaved(path);
}

void PreviewWindow::saveTo(const QString& path)
{
    report::saveReport(m_report, path);
}

// The pages opened stand alone: other paper can no longer lay them out again.
void PreviewWindow::openSaved(const QString& path)
{
    m_report = report::openSavedReport(path);
    // With no Relayout, applyPageSettings takes its second branch for these pages.
    m_relayout = {};
    // The opened report may have fewer pages than the one before.
    m_page = 0;
    render();
}

void PreviewWindow::setMailDefaults(const QString& programFolder, const QString& subject)
{
    m_programFolder = programFolder;
    m_mailSubject = subject;
}

void PreviewWindow::sendByMail()
{
    mail::MailDialog dialog(m_report, m_programFolder, m_mailSubject, this);
    // The notice is shown only when the dialog is accepted.
    if (dialog.exec() == QDialog::Accepted)
        ui::MessageService::instance().information(QStringLiteral("E-posta gönderildi."), QStringLiteral("Bilgi"),
                                                   this);
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: showPage(m_page + 1); return;
    case Qt::Key_PageUp: showPage(m_page - 1); return;
    case Qt::Key_Home: showPage(0); return;
    case Qt::Key_End: showPage(pageCount() - 1); return;
    // Other keys, Escape among them, keep QDialog's handling.
    default: QDialog::keyPressEvent(event);
    }
}
