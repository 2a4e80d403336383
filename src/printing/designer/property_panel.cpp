/*
 * Builds a form of editors for the properties of the selected objects, followed by rows for the
 * current band's height and dataset. Each add helper creates one editor, wires its user signal to
 * apply(), and records a Row holding a function that puts a value back into that editor. apply()
 * turns every edit into one undoable step through TemplateDocument::edit. When the selection or
 * the template changes, refresh() reads the first selected object, enables only the editors whose
 * property it has, and refills them with signals blocked, so showing a value never comes back as
 * an edit; refreshBand() does the same for the band rows.
 */
#include "printing/designer/property_panel.h"

#include "printing/designer/design_operations.h"
#include "printing/designer/design_scene.h"
#include "printing/designer/template_document.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace designer {

namespace {

// Upper bound, in millimetres, for positions, sizes and the band height; positions may also go
// down to its negative.
constexpr double maxLength = 2000;

// A text editor that hands its text over when the user leaves it, not at every key.
class CommitTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // Called with the whole text on focus out, and only when the user changed it since the last
    // commit or load.
    std::function<void(const QString&)> onCommit;

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        if (document()->isModified() && onCommit)
            onCommit(toPlainText());
        // Cleared even without a handler, so leaving the editor again without typing sends nothing
        // a second time.
        document()->setModified(false);
        QPlainTextEdit::focusOutEvent(event);
    }
};

QString colourCaption(const QColor& colour)
{
    // An invalid colour gets the fixed caption instead of a #rrggbb name; addColour also reads
    // this caption back as the dialog's starting colour.
    return colour.isValid() ? colour.name() : QStringLiteral("Yok");
}

void showColour(QPushButton* button, const QColor& colour)
{
    button->setText(colourCaption(colour));
    QPixmap swatch(12, 12);
    // An unset colour draws a transparent swatch, so the button shows no colour block.
    swatch.fill(colour.isValid() ? colour : QColor(Qt::transparent));
    button->setIcon(swatch);
}

} // namespace

PropertyPanel::PropertyPanel(TemplateDocument& document, DesignScene& scene, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_scene(scene)
{
    setObjectName(QStringLiteral("propertyPanel"));
    auto* form = new QFormLayout(this);
    form->addRow(new QLabel(QStringLiteral("<b>Nesne</b>")));
    addNumber(form, QStringLiteral("Sol"), Property::Left, -maxLength, maxLength, QStringLiteral(" mm"));
    addNumber(form, QStringLiteral("Üst"), Property::Top, -maxLength, maxLength, QStringLiteral(" mm"));
    addNumber(form, QStringLiteral("Genişlik"), Property::Width, 0, maxLength, QStringLiteral(" mm"));
    addNumber(form, QStringLiteral("Yükseklik"), Property::Height, 0, maxLength, QStringLiteral(" mm"));
    addText(form);
    addFont(form);
    addNumber(form, QStringLiteral("Yazı boyutu"), Property::FontSize, 1, 400, QStringLiteral(" pt"));
    addCheck(form, QStringLiteral("Kalın"), Property::Bold);
    addCheck(form, QStringLiteral("İtalik"), Property::Italic);
    addCheck(form, QStringLiteral("Altı çizili"), Property::Underline);
    addColour(form, QStringLiteral("Renk"), Property::Color, false);
    addChoice(form, QStringLiteral("Yatay hizalama"), Property::HAlign,
              {QStringLiteral("Sol"), QStringLiteral("Orta"), QStringLiteral("Sağ")});
    addChoice(form, QStringLiteral("Dikey hizalama"), Property::VAlign,
              {QStringLiteral("Üst"), QStringLiteral("Orta"), QStringLiteral("Alt")});
    addCheck(form, QStringLiteral("Sözcük kaydır"), Property::WordWrap);
    addCheck(form, QStringLiteral("Çerçeve sol"), Property::FrameLeft);
    addCheck(form, QStringLiteral("Çerçeve üst"), Property::FrameTop);
    addCheck(form, QStringLiteral("Çerçeve sağ"), Property::FrameRight);
    addCheck(form, QStringLiteral("Çerçeve alt"), Property::FrameBottom);
    addNumber(form, QStringLiteral("Çerçeve kalınlığı"), Property::FrameWidth, 0, 10, QStringLiteral(" mm"));
    addNumber(form, QStringLiteral("Çizgi kalınlığı"), Property::LineWidth, 0, 10, QStringLiteral(" mm"));
    addColour(form, QStringLiteral("Dolgu"), Property::Fill, true);
    addLine(form, QStringLiteral("Sayı biçimi"), Property::NumberFormat);
    addLine(form, QStringLiteral("Tarih biçimi"), Property::DateFormat);
    addCheck(form, QStringLiteral("Büyüyebilir"), Property::CanGrow);
    addCheck(form, QStringLiteral("Banda uzat"), Property::Stretch);
    addChoice(form, QStringLiteral("Barkod türü"), Property::BarcodeKind,
              {QStringLiteral("Code 128"), QStringLiteral("QR Kod"), QStringLiteral("EAN")});
    addCheck(form, QStringLiteral("Yazıyı göster"), Property::ShowText);
    addCheck(form, QStringLiteral("Oranı koru"), Property::KeepAspect);
    buildBandRows(form);
    // Template changes refresh too, because an undo or an edit can change the first object's
    // values without changing the selection.
    connect(&document, &TemplateDocument::selectionChanged, this, &PropertyPanel::refresh);
    connect(&document, &TemplateDocument::templateChanged, this, &PropertyPanel::refresh);
    // A band switch only touches the band rows; the object rows stay as they are.
    connect(&scene, &DesignScene::currentBandChanged, this, &PropertyPanel::refreshBand);
    // Fills the editors for the starting state, which disables them all when nothing is selected.
    refresh();
}

void PropertyPanel::apply(Property property, const QVariant& value)
{
    // The whole selection changes in one history step; an edit that leaves every object as it was
    // adds no step, because edit() then only reselects.
    m_document.edit(QStringLiteral("Özellik Değiştir"),
                    [&](report::ReportTemplate& t, Selection& s) { setSelectionProperty(t, s, property, value); });
}

void PropertyPanel::addRow(QFormLayout* form, const QString& label, Property property, QWidget* editor,
                           std::function<void(const QVariant&)> show)
{
    // Each editor is named after its property's enum number, e.g. property_3.
    editor->setObjectName(QStringLiteral("property_%1").arg(int(property)));
    form->addRow(label, editor);
    // The show function is how refresh() fills this editor; once added to the form, the editor is
    // parented to the panel.
    m_rows.push_back({property, editor, std::move(show)});
}

void PropertyPanel::addNumber(QFormLayout* form, const QString& label, Property property, double minimum,
                              double maximum, const QString& suffix)
{
    auto* spin = new QDoubleSpinBox;
    spin->setRange(minimum, maximum);
    spin->setDecimals(2);
    spin->setSuffix(suffix);
    // Without keyboard tracking, valueChanged comes only when typing ends or an arrow steps, so
    // typing 12.5 makes one edit instead of one per key.
    spin->setKeyboardTracking(false);
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this, property](double v) { apply(property, v); });
    // Setting a value emits valueChanged; refresh() blocks the spin box's signals around this call
    // so no edit follows.
    addRow(form, label, property, spin, [spin](const QVariant& v) { spin->setValue(v.toDouble()); });
}

void PropertyPanel::addCheck(QFormLayout* form, const QString& label, Property property)
{
    auto* check = new QCheckBox;
    // toggled also fires on setChecked, which is why refresh() blocks signals while showing a
    // value.
    connect(check, &QCheckBox::toggled, this, [this, property](bool on) { apply(property, on); });
    addRow(form, label, property, check, [check](const QVariant& v) { check->setChecked(v.toBool()); });
}

void PropertyPanel::addChoice(QFormLayout* form, const QString& label, Property property, const QStringList& choices)
{
    auto* combo = new QComboBox;
    combo->addItems(choices);
    // activated fires only for a user's choice, not for setCurrentIndex; the item's position is
    // both the value sent and the value shown.
    connect(combo, &QComboBox::activated, this, [this, property](int index) { apply(property, index); });
    addRow(form, label, property, combo, [combo](const QVariant& v) { combo->setCurrentIndex(v.toInt()); });
}

void PropertyPanel::addLine(QFormLayout* form, const QString& label, Property property)
{
    auto* line = new QLineEdit;
    // Sent on Enter or when the line loses focus, with the text at that moment.
    connect(line, &QLineEdit::editingFinished, this, [this, line, property] { apply(property, line->text()); });
    addRow(form, label, property, line, [line](const QVariant& v) { line->setText(v.toString()); });
}

void PropertyPanel::addColour(QFormLayout* form, const QString& label, Property property, bool canBeNone)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pick = new QPushButton;
    layout->addWidget(pick);
    connect(pick, &QPushButton::clicked, this, [this, pick, property] {
        // The button's caption doubles as the dialog's starting colour; the caption used for no
        // colour parses to an invalid colour.
        const QColor colour = QColorDialog::getColor(QColor(pick->text()), this, QStringLiteral("Renk Seçin"));
        // A cancelled dialog returns an invalid colour, which leaves the property unchanged.
        if (colour.isValid())
            apply(property, colour);
    });
    if (canBeNone) {
        // Only where no colour is allowed: this button sends an invalid colour to clear the
        // property.
        auto* none = new QPushButton(QStringLiteral("Kaldır"));
        layout->addWidget(none);
        connect(none, &QPushButton::clicked, this, [this, property] { apply(property, QColor()); });
    }
    // Only the pick button shows the value; disabling the row's box disables both buttons with it.
    addRow(form, label, property, box, [pick](const QVariant& v) { showColour(pick, v.value<QColor>()); });
}

void PropertyPanel::addText(QFormLayout* form)
{
    auto* text = new CommitTextEdit;
    // Room for about four lines of the editor's own font.
    text->setMaximumHeight(text->fontMetrics().height() * 4);
    text->onCommit = [this](const QString& value) { apply(Property::Text, value); };
    addRow(form, QStringLiteral("Metin"), Property::Text, text, [text](const QVariant& v) {
        text->setPlainText(v.toString());
        // Loading text marks the document modified; clearing the flag keeps a later focus-out from
        // committing text the user never typed.
        text->document()->setModified(false);
    });
}

void PropertyPanel::addFont(QFormLayout* form)
{
    auto* font = new QFontComboBox;
    connect(font, &QFontComboBox::currentFontChanged, this,
            [this](const QFont& f) { apply(Property::FontFamily, f.family()); });
    addRow(form, QStringLiteral("Yazı tipi"), Property::FontFamily, font, [font](const QVariant& v) {
        // By its index: a font combo box ignores a font equal to the one it last showed.
        font->setCurrentIndex(font->findText(v.toString()));
    });
}

void PropertyPanel::buildBandRows(QFormLayout* form)
{
    form->addRow(new QLabel(QStringLiteral("<b>Bant</b>")));
    m_bandHeight = new QDoubleSpinBox;
    m_bandHeight->setObjectName(QStringLiteral("bandHeight"));
    m_bandHeight->setRange(0, maxLength);
    m_bandHeight->setSuffix(QStringLiteral(" mm"));
    m_bandHeight->setKeyboardTracking(false);
    form->addRow(QStringLiteral("Bant yüksekliği"), m_bandHeight);
    connect(m_bandHeight, &QDoubleSpinBox::valueChanged, this, [this](double height) {
        // Height changes go through the scene instead of the document, and only while a band is
        // current.
        if (const auto band = m_scene.currentBand())
            m_scene.commitBandHeight(*band, height);
    });
    m_bandDataset = new QComboBox;
    m_bandDataset->setObjectName(QStringLiteral("bandDataset"));
    form->addRow(QStringLiteral("Veri kümesi"), m_bandDataset);
    connect(m_bandDataset, &QComboBox::activated, this, [this](int index) {
        const auto band = m_scene.currentBand();
        if (!band || index < 0)
            return;
        const QString dataset = m_bandDataset->itemText(index);
        // The lambda captures band and dataset by reference, which holds because edit() runs the
        // change before it returns.
        m_document.edit(QStringLiteral("Veri Kümesi"), [&](report::ReportTemplate& t, Selection&) {
            // Only a data band has a dataset; for any other band the template stays equal and
            // edit() adds no history step.
            if (report::DataBand* data = dataBandAt(t, band->dataPath))
                data->dataset = dataset;
        });
    });
}

void PropertyPanel::setDatasets(const QStringList& datasets)
{
    // clear() and addItems emit the combo's own change signals; they are silenced while the list
    // is rebuilt.
    const QSignalBlocker blocker(m_bandDataset);
    m_bandDataset->clear();
    m_bandDataset->addItems(datasets);
    // Rebuilding the list lost the current index, so the current band's dataset is looked up again
    // in the new list.
    refreshBand();
}

void PropertyPanel::refresh()
{
    const Selection& selection = m_document.selection();
    // A stale reference for the first object yields null, and the panel then acts as if nothing
    // were selected.
    const report::ReportObject* first =
        selection.empty() ? nullptr : objectAt(m_document.reportTemplate(), selection.front());
    for (const Row& row : m_rows) {
        const std::optional<QVariant> value = first ? propertyValue(*first, row.property) : std::nullopt;
        // An editor is enabled only when propertyValue gives a value for the first object.
        row.editor->setEnabled(value.has_value());
        const QSignalBlocker blocker(row.editor);
        // A disabled editor shows nothing, not what the last selection had.
        row.show(value.value_or(QVariant()));
    }
    // The band rows are refreshed on every object refresh as well, since a template change can
    // alter a band's height or dataset.
    refreshBand();
}

void PropertyPanel::refreshBand()
{
    const auto band = m_scene.currentBand();
    const report::ReportTemplate& t = m_document.reportTemplate();
    const report::Band* current = band ? bandAt(t, *band) : nullptr;
    // Only a band of the data kind is looked up as a data band; any other kind leaves the dataset
    // row disabled.
    const report::DataBand* data = band && band->kind == BandKind::Data ? dataBandAt(t, band->dataPath) : nullptr;
    const QSignalBlocker heightBlocker(m_bandHeight);
    const QSignalBlocker datasetBlocker(m_bandDataset);
    m_bandHeight->setEnabled(current != nullptr);
    // With no current band, the disabled box shows 0.
    m_bandHeight->setValue(current ? current->height : 0);
    m_bandDataset->setEnabled(data != nullptr);
    // findText gives -1 for a dataset missing from the list, and -1 shows an empty combo, the same
    // as for a band that is not a data band.
    m_bandDataset->setCurrentIndex(data ? m_bandDataset->findText(data->dataset) : -1);
}

} // namespace designer
