/*
 * Builds a strip of six tool buttons that move the bound source's dataset to its first row, a page
 * back, one back, one on, a page on or its last row. bind() connects the dataset's change signals
 * to updateButtons(), which enables the three backward buttons only past row 0 and the three
 * forward ones only before the last row. A click reaches move(), which runs the matching dataset
 * call through guarded().
 */
#include "ui/navigator.h"

#include "ui/error_guard.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace ui {

Navigator::Navigator(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // The order of these calls is the left-to-right order of the buttons in the layout.
    addButton(Button::First, QStringLiteral("first"), QStyle::SP_MediaSkipBackward, QStringLiteral("İlk kayıt"));
    addButton(Button::PriorPage, QStringLiteral("priorPage"), QStyle::SP_MediaSeekBackward,
              QStringLiteral("Önceki sayfa"));
    addButton(Button::Prior, QStringLiteral("prior"), QStyle::SP_ArrowLeft, QStringLiteral("Önceki kayıt"));
    addButton(Button::Next, QStringLiteral("next"), QStyle::SP_ArrowRight, QStringLiteral("Sonraki kayıt"));
    addButton(Button::NextPage, QStringLiteral("nextPage"), QStyle::SP_MediaSeekForward,
              QStringLiteral("Sonraki sayfa"));
    addButton(Button::Last, QStringLiteral("last"), QStyle::SP_MediaSkipForward, QStringLiteral("Son kayıt"));
    // The stretch after the last button keeps the buttons packed at the left edge.
    layout->addStretch();
    // No source is bound yet, so this leaves all six buttons disabled.
    updateButtons();
}

void Navigator::addButton(Button which, const QString& objectName, QStyle::StandardPixmap icon, const QString& hint)
{
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setIcon(style()->standardIcon(icon));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // `which` is captured by value, so each button's lambda keeps its own enum member.
    connect(button, &QToolButton::clicked, this, [this, which] { move(which); });
    layout()->addWidget(button);
    // The array of six is indexed by the enum's value, which runs from 0 for First to 5 for Last.
    m_buttons[int(which)] = button;
}

QToolButton* Navigator::button(Button which) const
{
    return m_buttons[int(which)];
}

void Navigator::bind(fb::DataSource* source)
{
    // Only the old dataset's connections to this widget are cut, so a rebound navigator no longer
    // reacts to it; a destroyed old source leaves the QPointer null and skips this.
    if (m_source)
        disconnect(&m_source->dataset(), nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        fb::Dataset* dataset = &m_source->dataset();
        connect(dataset, &fb::Dataset::currentChanged, this, &Navigator::updateButtons);
        connect(dataset, &fb::Dataset::wasReset, this, &Navigator::updateButtons);
        connect(dataset, &fb::Dataset::rowInserted, this, &Navigator::updateButtons);
        connect(dataset, &fb::Dataset::rowRemoved, this, &Navigator::updateButtons);
        connect(dataset, &fb::Dataset::stateChanged, this, &Navigator::updateButtons);
    }
    // Refreshing at once shows the new dataset's position, or disables everything when bound to
    // nullptr.
    updateButtons();
}

void Navigator::move(Button which)
{
    if (!m_source)
        return;
    fb::Dataset& dataset = m_source->dataset();
    guarded(this, [&] {
        switch (which) {
        case Button::First: dataset.first(); break;
        // Example: row 3 with a page size of 10 gives qMax(0, -7) = 0, the first row.
        case Button::PriorPage: dataset.moveTo(qMax(0, dataset.currentRow() - m_pageSize)); break;
        case Button::Prior: dataset.prior(); break;
        case Button::Next: dataset.next(); break;
        case Button::NextPage:
            // Example: 25 records at row 20 gives qMin(24, 30) = 24, the last row.
            dataset.moveTo(qMin(dataset.recordCount() - 1, dataset.currentRow() + m_pageSize));
            break;
        case Button::Last: dataset.last(); break;
        }
    });
}

void Navigator::updateButtons()
{
    const fb::Dataset* dataset = m_source ? &m_source->dataset() : nullptr;
    // A current row of -1 counts as no position, which disables all six buttons.
    const bool active = dataset && dataset->isActive() && dataset->currentRow() >= 0;
    const bool canGoBack = active && dataset->currentRow() > 0;
    // Example: 5 records at row 4 gives 4 < 4, false, so Next, NextPage and Last are off.
    const bool canGoOn = active && dataset->currentRow() < dataset->recordCount() - 1;
    for (Button back : {Button::First, Button::PriorPage, Button::Prior})
        button(back)->setEnabled(canGoBack);
    for (Button on : {Button::Next, Button::NextPage, Button::Last})
        button(on)->setEnabled(canGoOn);
}

} // namespace ui
