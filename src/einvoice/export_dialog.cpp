/*
 * Shows a form where the user picks one of the three invoice profiles in a combo box and names an
 * output file, either by typing it or by choosing it in a save dialog. Each combo entry stores its
 * profile as an integer, and profile() casts that integer back. file() returns the name trimmed.
 * The OK button goes through acceptWithFile, so the dialog closes as accepted only when a
 * non-blank file name is present.
 */
#include "einvoice/export_dialog.h"

#include "ui/message_service.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace einvoice {

namespace {

// The combo entries follow the order of this table, so a profile left out of it can be neither
// selected nor returned.
const std::pair<Profile, const char*> kProfiles[] = {
    {Profile::EArchive, "e-Arşiv Fatura (EARSIVFATURA)"},
    {Profile::Basic, "e-Fatura, Temel Senaryo (TEMELFATURA)"},
    {Profile::Commercial, "e-Fatura, Ticari Senaryo (TICARIFATURA)"},
};

} // namespace

ExportDialog::ExportDialog(Profile profile, const QString& file, QWidget* parent)
    : QDialog(parent)
    , m_profile(new QComboBox(this))
    , m_file(new QLineEdit(file, this))
{
    setObjectName(QStringLiteral("ElectronicInvoiceExportDialog"));
    setWindowTitle(QStringLiteral("e-Arşiv / e-Fatura XML"));
    m_profile->setObjectName(QStringLiteral("profileCombo"));
    m_file->setObjectName(QStringLiteral("fileEdit"));
    // Selects the entry that matches the given profile. If no entry matches, the combo stays on
    // its first entry, which Qt makes current when the first item is added.
    for (const auto& [value, caption] : kProfiles) {
        m_profile->addItem(QString::fromUtf8(caption), int(value));
        if (value == profile)
            m_profile->setCurrentIndex(m_profile->count() - 1);
    }
    auto* browseButton = new QPushButton(QStringLiteral("Gözat..."), this);
    connect(browseButton, &QPushButton::clicked, this, &ExportDialog::browse);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browseButton);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aktar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("İptal"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ExportDialog::acceptWithFile);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Fatura türü"), m_profile);
    form->addRow(QStringLiteral("Dosya"), fileRow);
    form->addRow(buttons);
    // Sets the width to 560 pixels and keeps the height the layout asks for.
    resize(560, sizeHint().height());
}

Profile ExportDialog::profile() const
{
    // Reverses the int(value) that the constructor stored as item data.
    return Profile(m_profile->currentData().toInt());
}

QString ExportDialog::file() const
{
    // Trimmed, so a name made only of spaces counts as empty in acceptWithFile.
    return m_file->text().trimmed();
}

void ExportDialog::browse()
{
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("XML Dosyası"), file(),
                                                        QStringLiteral("XML dosyaları (*.xml)"));
    // A cancelled save dialog returns an empty string, which leaves the typed name as it was.
    if (!chosen.isEmpty())
        m_file->setText(chosen);
}

void ExportDialog::acceptWithFile()
{
    // Shows a warning and keeps the dialog open rather than accepting it without a file to write.
    if (file().isEmpty()) {
        ui::MessageService::instance().warning(QStringLiteral("Yazılacak dosyanın adını girin."),
                                               QStringLiteral("Uyarı"), this);
        return;
    }
    accept();
}

} // namespace einvoice
