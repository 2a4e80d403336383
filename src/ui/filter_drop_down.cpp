/*
 * Makes an editable combo box whose list is rebuilt from the values callback each time it opens,
 * while keeping the typed text. During the rebuild the signals of both the box and its line edit
 * are blocked, so clearing and refilling the list is not reported as new text.
 */
#include "ui/filter_drop_down.h"

#include <QLineEdit>

namespace ui {

FilterDropDown::FilterDropDown(std::function<QStringList()> values, QWidget* parent)
    : QComboBox(parent)
    , m_values(std::move(values))
{
    setEditable(true);
    setInsertPolicy(NoInsert);
    setCompleter(nullptr); // completing would change what is typed, and so the filter
    setFrame(false);
}

void FilterDropDown::showPopup()
{
    const QString typed = currentText();
    {
        const QSignalBlocker quiet(this);
        const QSignalBlocker quietEdit(lineEdit());
        clear();
        addItems(m_values());
        // An exact, case-sensitive match selects that entry. Otherwise index -1 selects none, and
        // setEditText puts back the text that clear() removed.
        setCurrentIndex(findText(typed, Qt::MatchFixedString | Qt::MatchCaseSensitive));
        setEditText(typed);
    }
    QComboBox::showPopup();
}

} // namespace ui
