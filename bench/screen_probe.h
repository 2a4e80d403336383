#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QAbstractItemView;

// What the benchmarks look at and do in the windows, as a user sees and acts.

void waitUntil(const std::function<bool()>& done);

// Counts the paints of a widget and of the widgets inside it.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget);
    ~PaintCounter() override;

    [[nodiscard]] int count() const { return m_count; }
    // Processes events until the widget has painted again.
    void waitForPaint() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_widget;
    int m_count = 0;
};

// The grid of a window: its first item view.
QAbstractItemView* gridOf(const QWidget& window);
// Shows `window` and waits until its grid has painted rows.
void showUntilRowsPainted(QWidget& window);
// Clicks the filter row under the column captioned `caption`; returns the cell that took the focus.
QWidget* clickFilterCell(QAbstractItemView& grid, const QString& caption);
// Types one character into the focused widget (Turkish letters as well); an empty text is Backspace.
void typeKey(QWidget* widget, const QString& key);
// The process's resident memory in MiB.
double residentMib();
