/*
 * Builds the two-tab window shared by the registry tables. The list tab has a DatasetGrid over a
 * RegistryListModel and a button row; the form tab has a scrolling PropertyGrid with OK and
 * Cancel. Subclasses add form rows and buttons, then switch tabs with startEditing and
 * stopEditing. commitRegistry, rollBackRegistry and reopen act on the dataset and on the registry
 * module's transaction, and settleBeforeClosing asks whether unfinished changes are kept. The
 * constructor opens the dataset and closeSteps closes it.
 */
#include "admin/registry_window.h"

#include "admin/registry_list_model.h"
#include "data/registry_data_module.h"
#include "ui/bound_line_edit.h"
#include "ui/dataset_grid.h"
#include "ui/message_service.h"
#include "ui/property_grid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace admin {

namespace {

constexpr int kHeaderHeight = 23;

QPushButton* newButton(QWidget* parent, const QString& objectName)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    // This keeps the button from becoming the default one that Enter presses while a form row has
    // focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

RegistryWindow::RegistryWindow(QWidget* parent, fb::Dataset& dataset, const Layout& layout)
    : ReferenceWindow(parent)
    , m_dataset(dataset)
    , m_tabs(new QTabWidget(this))
{
    setWindowTitle(layout.caption);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(m_tabs);
    m_tabs->setObjectName(QStringLiteral("pages"));
    m_tabs->addTab(buildListTab(layout), layout.listTab);
    m_tabs->addTab(buildFormTab(), layout.formTab);
    setFixedSize(layout.clientSize);
    // The dataset is opened only after the list model over it exists.
    m_dataset.open();
    stopEditing();
}

QWidget* RegistryWindow::buildListTab(const Layout& layout)
{
    auto* page = new QWidget(m_tabs);
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 6);
    m_list = new ui::DatasetGrid(page);
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setWholeRowFocus(true);
    m_list->setAlternatingRowColors(true);
    // The model is parented to the window, so it lives as long as the window does.
    m_list->setDatasetModel(new RegistryListModel(m_dataset, layout.columns, layout.picture, this));
    m_list->horizontalHeader()->setFixedHeight(kHeaderHeight);
    sizeColumns(layout.widths);
    rows->addWidget(m_list);
    m_listButtons = new QHBoxLayout;
    m_listButtons->setContentsMargins(6, 0, 6, 0);
    m_listButtons->addStretch();
    m_closeButton = newButton(page, QStringLiteral("closeButton"));
    m_listButtons->addWidget(m_closeButton);
    rows->addLayout(m_listButtons);
    return page;
}

void RegistryWindow::sizeColumns(const QList<int>& widths)
{
    QHeaderView* header = m_list->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    for (int column = 0; column < widths.size(); ++column)
        header->resizeSection(column, widths.at(column));
    // The picture column is neither sized nor moved.
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionsMovable(false);
}

void RegistryWindow::followFocus(QWidget* focused)
{
    // focusChanged comes from the whole application, so only widgets inside this form are scrolled
    // into view.
    if (focused && m_form->isAncestorOf(focused))
        m_formScroll->ensureWidgetVisible(focused);
}

QWidget* RegistryWindow::buildFormTab()
{
    auto* page = new QWidget(m_tabs);
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 6);
    // More rows than the window is high scroll; the buttons stay in sight.
    m_formScroll = new QScrollArea(page);
    QScrollArea* scroll = m_formScroll;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // With the window as the context object, the connection ends when the window is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
    auto* holder = new QWidget(scroll);
    auto* holderRows = new QVBoxLayout(holder);
    holderRows->setContentsMargins(0, 0, 0, 0);
    m_form = new ui::PropertyGrid(holder);
    m_form->setObjectName(QStringLiteral("form"));
    m_form->setStyleSheet(QStringLiteral("QLineEdit { color: blue; font-weight: bold; }"));
    holderRows->addWidget(m_form);
    holderRows->addStretch();
    scroll->setWidget(holder);
    rows->addWidget(scroll);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 0, 6, 0);
    buttons->addStretch();
    m_okButton = newButton(page, QStringLiteral("okButton"));
    m_cancelButton = newButton(page, QStringLiteral("cancelButton"));
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    rows->addLayout(buttons);
    return page;
}

QPushButton* RegistryWindow::addListButton(const QString& objectName)
{
    auto* button = newButton(m_list->parentWidget(), objectName);
    // The row ends with the stretch and the close button, so inserting at count() - 2 puts each
    // new button before the stretch and after the earlier ones. The first call inserts at 0 and
    // the second at 1, so list buttons sit on the left in the order added.
    m_listButtons->insertWidget(m_listButtons->count() - 2, button);
    return button;
}

void RegistryWindow::startEditing()
{
    // Tab 1 is the form tab and tab 0 the list tab, in the order the constructor added them.
    m_tabs->setCurrentIndex(1);
    m_form->setEnabled(true);
    m_okButton->setEnabled(true);
    m_cancelButton->setEnabled(true);
    focusFirstRow();
}

void RegistryWindow::stopEditing()
{
    m_form->setEnabled(false);
    m_okButton->setEnabled(false);
    m_cancelButton->setEnabled(false);
    m_tabs->setCurrentIndex(0);
}

void RegistryWindow::focusFirstRow()
{
    // This is the first row added to the form, for example the code row of the company form.
    QLineEdit* first = m_form->editor(0);
    first->setFocus(Qt::OtherFocusReason);
    first->selectAll();
}

void RegistryWindow::reopen()
{
    // Closing and opening again rereads the rows through the transaction and drops the dataset's
    // cached state.
    m_dataset.close();
    m_dataset.open();
}

void RegistryWindow::commitRegistry()
{
    // Posted changes are applied before the commit, or the commit would not include them.
    m_dataset.applyPending();
    registryDataModule->Transaction.commitRetaining();
}

void RegistryWindow::rollBackRegistry()
{
    // cancel drops the record's open edit; the rollback also undoes rows that were posted but not
    // committed.
    m_dataset.cancel();
    registryDataModule->Transaction.rollbackRetaining();
}

void RegistryWindow::settleBeforeClosing()
{
    // A dataset that is not in edit has nothing unsaved, so no question is asked.
    if (!m_dataset.isEditing())
        return;
    const bool keep =
        ui::MessageService::instance().question(QStringLiteral("Yaptığınız değişiklikleri kaydetmek istiyor musunuz?"),
                                                QStringLiteral("Onay"), ui::MessageIcon::Information, this);
    if (keep)
        commitRegistry();
    else
        rollBackRegistry();
    reopen();
}

void RegistryWindow::closeSteps()
{
    m_dataset.close();
}

void RegistryWindow::showEvent(QShowEvent* event)
{
    ReferenceWindow::showEvent(event);
    // Focus moves to the list only when the program shows the window, not when the window system
    // does.
    if (!event->spontaneous())
        m_list->setFocus();
}

} // namespace admin
