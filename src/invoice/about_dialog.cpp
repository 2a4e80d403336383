/*
 * Builds the frameless, fixed-size about window: a banner picture, a form of label and value rows
 * taken from kRows, and a right-aligned close button. The constructor records the dialog in the
 * global aboutDialog. The destructor clears that pointer only while it still points at this
 * dialog, so a newer dialog's registration is kept. Escape and the close button both accept.
 */
#include "invoice/about_dialog.h"

#include "core/program_version.h"
#include "invoice/program_resources.h"

#include <QFormLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Null whenever no about dialog exists.
AboutDialog* aboutDialog = nullptr;

namespace {

// Labels and values are UTF-8 literals. The version row takes core::kProgramVersion.
const std::pair<const char*, const char*> kRows[] = {
    {"Ürün Adı", "ORVEK Fatura Yazdırma Programı"},
    {"Ürün Sürümü", core::kProgramVersion},
    {"Üretici", "ORVEK Yazılım"},
    {"Telefon", "0 312 000 00 00"},
    {"Web", "www.orvekyazilim.com.tr"},
    {"E-posta", "destek@orvekyazilim.com.tr"},
};

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    aboutDialog = this;
    loadProgramResources();
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("Hakkında"));
    setFixedSize(369, 283);
    // The stylesheet selector AboutDialog matches this class, and draws the one-pixel border that
    // the layout margins leave room for.
    setStyleSheet(QStringLiteral("AboutDialog { border: 1px solid #1f4e8c; background: white; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 10);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("bannerPicture"));
    // 367 is the fixed width of 369 minus the one-pixel left and right contents margins, so the
    // banner fills the inside of the border.
    picture->setPixmap(QIcon(QStringLiteral(":/icons/about_banner.svg")).pixmap(367, 110));
    layout->addWidget(picture);
    auto* list = new QFormLayout;
    list->setContentsMargins(16, 8, 16, 4);
    list->setVerticalSpacing(3);
    for (const auto& [label, value] : kRows)
        list->addRow(new QLabel(QString::fromUtf8(label), this),
                     new QLabel(QStringLiteral(": ") + QString::fromUtf8(value), this));
    layout->addLayout(list);
    layout->addStretch();
    auto* close = new QPushButton(QStringLiteral("&Kapat"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QPushButton::clicked, this, &AboutDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addSpacing(12);
    layout->addLayout(buttons);
    close->setFocus();
    // Centres the dialog on its parent. For a parent centred at (500, 400), rect().center() is
    // (184, 141), so the top left lands at (316, 259).
    if (parent)
        move(parent->geometry().center() - rect().center());
}

AboutDialog::~AboutDialog()
{
    // Clears the pointer only if no other dialog has taken it since.
    if (aboutDialog == this)
        aboutDialog = nullptr;
}

void AboutDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject on Escape; here Escape accepts, like the close button.
    if (event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
