/*
 * Builds the invoice designer dialog: a data tree, the page view framed by two rulers, and a
 * scrolled property panel sit in a splitter under three tool bars, all working on one
 * TemplateDocument and its scene. Template changes here go through m_document->edit with a caption
 * and a callback that gets the template and the selection, so each tool bar handler only builds
 * that callback. Commands on the selection pass through editSelection. New objects, pastes and
 * pictures land in the band chosen by targetBand. The title follows the document's modified flag,
 * and closing with unsaved changes asks from the event loop whether to save first.
 */
#include "printing/designer/designer_window.h"

#include "printing/designer/design_scene.h"
#include "printing/designer/design_view.h"
#include "printing/designer/property_panel.h"
#include "printing/designer/ruler.h"
#include "printing/designer/template_document.h"
#include "printing/page_layout.h"
#include "printing/report_error.h"
#include "ui/error_guard.h"
#include "ui/message_service.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMenu>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace designer {

namespace {

// Clipboard format known only to the designer: paste ignores any clipboard content without it, so
// text copied in other programs never reaches pasteObjects.
constexpr char objectsMimeType[] = "application/x-orvek-report-objects";
// Width of a newly added picture in millimetres; addPicture derives its height from the image's
// aspect ratio.
constexpr double pictureWidth = 30;
// Zoom choices for buildZoom; each is stored as a factor, so 150 becomes 1.5.
constexpr int zoomPercents[] = {50, 75, 100, 150, 200, 300};
const QString closeQuestion = QStringLiteral("Yaptığınız değişiklikleri kaydetmek istiyor musunuz?");
const QString templateFilter = QStringLiteral("Rapor şablonları (*.fr3)");
// Both letter cases: files from cameras and Windows often carry upper-case extensions.
const QString pictureFilter =
    QStringLiteral("Resimler (*.png *.jpg *.jpeg *.bmp *.gif *.PNG *.JPG *.JPEG *.BMP *.GIF)");

} // namespace

DesignerWindow::DesignerWindow(const QString& templatePath, std::vector<DatasetFields> datasets, Preview preview,
                               QWidget* parent)
    : QDialog(parent)
    , m_document(std::make_unique<TemplateDocument>(templatePath))
    , m_datasets(std::move(datasets))
    , m_preview(std::move(preview))
{
    setObjectName(QStringLiteral("DesignerWindow"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The scene, the view and the panel hold references to the document (the panel to the scene
    // too), so they are made only after m_document exists; the scene is owned by the dialog, the
    // widgets by the layouts they are added to.
    m_scene = new DesignScene(*m_document, this);
    m_view = new DesignView(*m_scene);
    m_properties = new PropertyPanel(*m_document, *m_scene);
    // The property panel gets only the dataset names, in the order they were passed in.
    QStringList names;
    for (const DatasetFields& dataset : m_datasets)
        names << dataset.name;
    m_properties->setDatasets(names);

    auto* fileBar = new QToolBar;
    auto* editBar = new QToolBar;
    auto* layoutBar = new QToolBar;
    buildActions(fileBar, editBar, layoutBar);

    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // The rulers sit above and left of the view in a grid with no margins or spacing, so nothing
    // separates them from the view's edges.
    grid->addWidget(new Ruler(Qt::Horizontal, *m_view), 0, 1);
    grid->addWidget(new Ruler(Qt::Vertical, *m_view), 1, 0);
    grid->addWidget(m_view, 1, 1);

    auto* propertyScroll = new QScrollArea;
    propertyScroll->setWidget(m_properties);
    propertyScroll->setWidgetResizable(true);
    auto* splitter = new QSplitter;
    splitter->addWidget(new DataTree(m_datasets));
    splitter->addWidget(page);
    splitter->addWidget(propertyScroll);
    // Only the page column takes extra width when the dialog grows; the tree and the property
    // panel keep theirs, starting from 200, 800 and 300 pixels.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 800, 300});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(fileBar);
    layout->addWidget(editBar);
    layout->addWidget(layoutBar);
    layout->addWidget(splitter, 1);

    // The title's modified marker follows the document through this signal; updateTitle runs once
    // now for the initial file name.
    connect(m_document.get(), &TemplateDocument::modifiedChanged, this, &DesignerWindow::updateTitle);
    updateTitle();
    resize(1280, 860);
    // Focus starts on the view so the arrow keys act on the selection at once.
    m_view->setFocus();
}

DesignerWindow::~DesignerWindow() = default;

// Makes a named action owned by the dialog. Adding it to the dialog itself lets its WindowShortcut
// work even when bar is null. The handler runs through ui::guarded with this window.
QAction* DesignerWindow::action(const QString& name, const QString& caption, const QKeySequence& keys,
                                const std::function<void()>& handler, QToolBar* bar)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    a->setShortcut(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, [this, handler] { ui::guarded(this, handler); });
    addAction(a);
    if (bar)
        bar->addAction(a);
    return a;
}

void DesignerWindow::buildActions(QToolBar* file, QToolBar* edit, QToolBar* layout)
{
    action(
        QStringLiteral("save"), QStringLiteral("Kaydet"), QKeySequence::Save, [this] { save(); }, file);
    action(
        QStringLiteral("saveAs"), QStringLiteral("Farklı Kaydet"), {}, [this] { chooseSaveAs(); }, file);
    action(
        QStringLiteral("preview"), QStringLiteral("Önizleme"), QKeySequence(Qt::CTRL | Qt::Key_P),
        [this] { showPreview(); }, file);
    file->addSeparator();
    // Undo and redo come from the document's QUndoStack, which enables them and labels them after
    // the next command's text. They skip action(), so they are added to the dialog by hand for
    // their shortcuts to work.
    QAction* undo = m_document->undoStack().createUndoAction(this, QStringLiteral("Geri Al"));
    undo->setObjectName(QStringLiteral("undo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = m_document->undoStack().createRedoAction(this, QStringLiteral("Yinele"));
    redo->setObjectName(QStringLiteral("redo"));
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    addActions({undo, redo});
    file->addActions({undo, redo});
    file->addSeparator();
    buildZoom(file);

    action(
        QStringLiteral("addText"), QStringLiteral("Metin"), {}, [this] { addObject(ObjectKind::Text); }, edit);
    action(
        QStringLiteral("addLine"), QStringLiteral("Çizgi"), {}, [this] { addObject(ObjectKind::Line); }, edit);
    action(
        QStringLiteral("addRect"), QStringLiteral("Dikdörtgen"), {}, [this] { addObject(ObjectKind::Rect); }, edit);
    action(
        QStringLiteral("addPicture"), QStringLiteral("Resim"), {}, [this] { choosePicture(); }, edit);
    action(
        QStringLiteral("addBarcode"), QStringLiteral("Barkod"), {}, [this] { addObject(ObjectKind::Barcode); }, edit);
    edit->addSeparator();
    buildBandMenu(edit);
    edit->addSeparator();
    action(
        QStringLiteral("cut"), QStringLiteral("Kes"), QKeySequence::Cut,
        [this] {
            // Cut copies first, so the clipboard holds the objects before deleteObjects removes
            // them; with nothing selected, copy returns early and editSelection makes no edit.
            copy();
            editSelection(QStringLiteral("Kes"), deleteObjects);
        },
        edit);
    action(
        QStringLiteral("copy"), QStringLiteral("Kopyala"), QKeySequence::Copy, [this] { copy(); }, edit);
    action(
        QStringLiteral("paste"), QStringLiteral("Yapıştır"), QKeySequence::Paste, [this] { paste(); }, edit);
    action(
        QStringLiteral("delete"), QStringLiteral("Sil"), QKeySequence::Delete,
        [this] { editSelection(QStringLiteral("Sil"), deleteObjects); }, edit);

    // align(a) returns a handler bound to one alignment, so the six actions below differ only in
    // the Alignment passed to alignObjects.
    const auto align = [this](Alignment a) {
        return [this, a] {
            editSelection(QStringLiteral("Hizala"),
                          [a](report::ReportTemplate& t, Selection& s) { alignObjects(t, s, a); });
        };
    };
    action(QStringLiteral("alignLeft"), QStringLiteral("Sola Hizala"), {}, align(Alignment::Left), layout);
    action(QStringLiteral("alignHCenter"), QStringLiteral("Yatay Ortala"), {}, align(Alignment::HCenter), layout);
    action(QStringLiteral("alignRight"), QStringLiteral("Sağa Hizala"), {}, align(Alignment::Right), layout);
    action(QStringLiteral("alignTop"), QStringLiteral("Üste Hizala"), {}, align(Alignment::Top), layout);
    action(QStringLiteral("alignVCenter"), QStringLiteral("Dikey Ortala"), {}, align(Alignment::VCenter), layout);
    action(QStringLiteral("alignBottom"), QStringLiteral("Alta Hizala"), {}, align(Alignment::Bottom), layout);
    layout->addSeparator();
    // Same pattern for matching width, height or both across the selection.
    const auto size = [this](SizeMatch m) {
        return [this, m] {
            editSelection(QStringLiteral("Aynı Boyut"),
                          [m](report::ReportTemplate& t, Selection& s) { matchSize(t, s, m); });
        };
    };
    action(QStringLiteral("sameWidth"), QStringLiteral("Aynı Genişlik"), {}, size(SizeMatch::Width), layout);
    action(QStringLiteral("sameHeight"), QStringLiteral("Aynı Yükseklik"), {}, size(SizeMatch::Height), layout);
    action(QStringLiteral("sameSize"), QStringLiteral("Aynı Boyut"), {}, size(SizeMatch::Both), layout);
    layout->addSeparator();
    action(
        QStringLiteral("bringToFront"), QStringLiteral("Öne Getir"), {},
        [this] { editSelection(QStringLiteral("Öne Getir"), bringToFront); }, layout);
    action(
        QStringLiteral("sendToBack"), QStringLiteral("Arkaya Gönder"), {},
        [this] { editSelection(QStringLiteral("Arkaya Gönder"), sendToBack); }, layout);
    layout->addSeparator();
    auto* gridBox = new QCheckBox(QStringLiteral("Izgara"));
    // Each box starts checked and forwards only later toggles to the scene; setChecked runs before
    // connect, so it sends nothing.
    gridBox->setChecked(true);
    connect(gridBox, &QCheckBox::toggled, m_scene, &DesignScene::setGridVisible);
    layout->addWidget(gridBox);
    auto* snapBox = new QCheckBox(QStringLiteral("Izgaraya yapıştır"));
    snapBox->setChecked(true);
    connect(snapBox, &QCheckBox::toggled, m_scene, &DesignScene::setSnapToGrid);
    layout->addWidget(snapBox);
}

void DesignerWindow::buildZoom(QToolBar* bar)
{
    auto* zoom = new QComboBox;
    zoom->setObjectName(QStringLiteral("zoom"));
    for (int percent : zoomPercents)
        zoom->addItem(QStringLiteral("%%1").arg(percent), percent / 100.0);
    zoom->setCurrentIndex(zoom->findData(1.0));
    // activated fires only on a user's choice, so setting the initial index above does not change
    // the view's zoom.
    connect(zoom, &QComboBox::activated, this,
            [this, zoom](int index) { m_view->setZoom(zoom->itemData(index).toDouble()); });
    bar->addWidget(zoom);
}

void DesignerWindow::buildBandMenu(QToolBar* bar)
{
    auto* menu = new QMenu(this);
    // Kinds and captions in the order the menu lists them; each action's object name carries the
    // kind's int value.
    const std::pair<BandKind, QString> kinds[] = {
        {BandKind::Title, QStringLiteral("Başlık")},
        {BandKind::PageHeader, QStringLiteral("Sayfa Başlığı")},
        {BandKind::Data, QStringLiteral("Veri Bandı")},
        {BandKind::DataHeader, QStringLiteral("Veri Başlığı")},
        {BandKind::DataFooter, QStringLiteral("Veri Altlığı")},
        {BandKind::Summary, QStringLiteral("Özet")},
        {BandKind::PageFooter, QStringLiteral("Sayfa Altlığı")},
    };
    for (const auto& [kind, caption] : kinds) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QStringLiteral("addBand%1").arg(int(kind)));
        // Menu actions are not made with action(), so they get their own guard and no shortcut.
        connect(a, &QAction::triggered, this, [this, kind] { ui::guarded(this, [this, kind] { addBand(kind); }); });
    }
    auto* button = new QToolButton;
    button->setText(QStringLiteral("Bant Ekle"));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(button);
    action(
        QStringLiteral("removeBand"), QStringLiteral("Bandı Sil"), {},
        [this] {
            const auto band = m_scene->currentBand();
            // With no current band the command returns without any edit. Otherwise the selection
            // is emptied in the same edit, as it may refer to objects of the removed band.
            if (!band)
                return;
            m_document->edit(QStringLiteral("Bandı Sil"), [&](report::ReportTemplate& t, Selection& s) {
                designer::removeBand(t, *band);
                s.clear();
            });
        },
        bar);
}

void DesignerWindow::editSelection(const QString& text,
                                   const std::function<void(report::ReportTemplate&, Selection&)>& change)
{
    // Commands on the selection do nothing when it is empty, without calling edit at all.
    if (!m_document->selection().empty())
        m_document->edit(text, change);
}

BandRef DesignerWindow::targetBand(report::ReportTemplate& t)
{
    // The current band is used only if bandAt still finds it in t; a stale reference falls through
    // to adding a new band.
    if (const auto band = m_scene->currentBand(); band && bandAt(t, *band))
        return *band;
    // An empty report takes its first object into a page header of its own.
    return designer::addBand(t, BandKind::PageHeader, {});
}

void DesignerWindow::addObject(ObjectKind kind)
{
    m_document->edit(QStringLiteral("Nesne Ekle"), [&](report::ReportTemplate& t, Selection& s) {
        // New objects start at the band's top-left corner, (0, 0) in millimetres.
        designer::addObject(t, s, targetBand(t), newObject(kind, QPointF(0, 0)));
    });
}

bool DesignerWindow::addPicture(const QString& imagePath)
{
    // A missing or unreadable file gives a null image, which is refused with a warning before any
    // edit.
    const QImage image(imagePath);
    if (image.isNull()) {
        ui::MessageService::instance().warning(
            QStringLiteral("Resim okunamadı:\n%1").arg(QDir::toNativeSeparators(imagePath)), QStringLiteral("Uyarı"),
            this);
        return false;
    }
    report::PictureObject picture;
    picture.image = image;
    // Height keeps the aspect ratio: a 600 × 400 image becomes 30 × 20 mm. A null image was
    // refused above, so width() is not zero here.
    picture.rect = {0, 0, pictureWidth, pictureWidth * image.height() / image.width()};
    m_document->edit(QStringLiteral("Resim Ekle"), [&](report::ReportTemplate& t, Selection& s) {
        designer::addObject(t, s, targetBand(t), picture);
    });
    return true;
}

void DesignerWindow::choosePicture()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Resim Seç"), {}, pictureFilter);
    if (!path.isEmpty())
        addPicture(path);
}

void DesignerWindow::addBand(BandKind kind)
{
    // Without a current band, a default BandRef is passed as the place near which the new band is
    // put.
    const auto near = m_scene->currentBand().value_or(BandRef{});
    // The invoice lines are what a new data band walks, unless the user picks another.
    QString dataset = QStringLiteral("Fr_Rapor_Alt");
    // Falls back to the first dataset when none has this name; with no datasets at all the name
    // stays as it is.
    if (!m_datasets.empty() && std::none_of(m_datasets.begin(), m_datasets.end(), [&](const DatasetFields& d) {
            return d.name == dataset;
        }))
        dataset = m_datasets.front().name;
    // Header and footer bands are refused before edit when the template has no data band, so the
    // warning changes nothing.
    if ((kind == BandKind::DataHeader || kind == BandKind::DataFooter)
        && m_document->reportTemplate().dataBands.empty()) {
        ui::MessageService::instance().warning(QStringLiteral("Önce bir veri bandı ekleyin."), QStringLiteral("Uyarı"),
                                               this);
        return;
    }
    BandRef added;
    m_document->edit(QStringLiteral("Bant Ekle"),
                     [&](report::ReportTemplate& t, Selection&) { added = designer::addBand(t, kind, near, dataset); });
    // The new band becomes current, so the next added object or paste goes into it through
    // targetBand.
    m_scene->setCurrentBand(added);
}

void DesignerWindow::copy()
{
    if (m_document->selection().empty())
        return;
    // The clipboard takes ownership of the QMimeData, so a fresh one is made on each copy and none
    // is deleted here.
    auto* data = new QMimeData;
    data->setData(objectsMimeType, copyObjects(m_document->reportTemplate(), m_document->selection()));
    QApplication::clipboard()->setMimeData(data);
}

void DesignerWindow::paste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(objectsMimeType))
        return;
    const QByteArray copied = data->data(objectsMimeType);
    // The band is chosen inside the same edit, so pasting into an empty report also adds the page
    // header there.
    m_document->edit(QStringLiteral("Yapıştır"),
                     [&](report::ReportTemplate& t, Selection& s) { pasteObjects(t, s, targetBand(t), copied); });
}

bool DesignerWindow::save()
{
    // save returns a message on failure and nothing on success; the title is refreshed only after
    // a successful write.
    if (const auto failure = m_document->save()) {
        ui::MessageService::instance().warning(*failure, QStringLiteral("Uyarı"), this);
        return false;
    }
    updateTitle();
    return true;
}

bool DesignerWindow::saveAs(const QString& path)
{
    // After saving under a new path the title shows the new file name.
    if (const auto failure = m_document->saveAs(path)) {
        ui::MessageService::instance().warning(*failure, QStringLiteral("Uyarı"), this);
        return false;
    }
    updateTitle();
    return true;
}

void DesignerWindow::chooseSaveAs()
{
    QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Farklı Kaydet"), m_document->path(), templateFilter);
    if (path.isEmpty())
        return;
    // The extension is added only when the name has none: "fatura" becomes "fatura.fr3", while
    // "fatura.xml" is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".fr3");
    saveAs(path);
}

void DesignerWindow::pageSetup()
{
    // The page settings go into a QPrinter's layout for the dialog and come back from it
    // afterwards; a cancelled dialog makes no edit.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report::pageSetupOf(m_document->reportTemplate().page));
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const report::PageSettings page = report::pageSettingsOf(printer.pageLayout());
    m_document->edit(QStringLiteral("Sayfa Yapısı"), [&](report::ReportTemplate& t, Selection&) { t.page = page; });
}

void DesignerWindow::showPreview()
{
    // An empty Preview function makes this command do nothing.
    if (m_preview)
        m_preview(m_document->reportTemplate(), this);
}

void DesignerWindow::updateTitle()
{
    // "[*]" is Qt's placeholder for the modified marker, shown only while setWindowModified is
    // true.
    setWindowTitle(QStringLiteral("Fatura Tasarla - %1[*]").arg(QFileInfo(m_document->path()).fileName()));
    setWindowModified(m_document->isModified());
}

void DesignerWindow::reject()
{
    if (!m_document->isModified()) {
        // An unmodified document closes at once, with no question.
        QDialog::reject();
        return;
    }
    // Asked from the event loop, not from inside whoever closes the window: a program that
    // ends on a signal closes one window per step, and must be able to close this question too.
    if (m_asking)
        return;
    // m_asking stays true until the question is answered, so close requests meanwhile return
    // without queuing a second question.
    m_asking = true;
    QTimer::singleShot(0, this, [this] {
        const bool wantsSave = ui::MessageService::instance().question(closeQuestion, QStringLiteral("Onay"),
                                                                       ui::MessageIcon::Question, this);
        m_asking = false;
        // Declining closes without saving; accepting closes only if the save succeeds, else the
        // dialog stays open after save's warning.
        if (!wantsSave || save())
            QDialog::reject();
    });
}

} // namespace designer
