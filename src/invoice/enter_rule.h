#pragma once

#include <QObject>

class QWidget;

// The main window's Enter rule: Enter in an entry field moves the focus to the next
// control in tab order, and back again when that one is not an entry field. The Enter
// itself still reaches the control it was typed in.
class EnterRule : public QObject {
    Q_OBJECT
public:
    explicit EnterRule(QWidget& window);

    [[nodiscard]] static bool isEntryField(const QWidget* widget);
    // Runs the rule from the control that has the focus now.
    void apply();

private:
    QWidget& m_window;
};
