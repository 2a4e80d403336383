/*
 * Helpers the window benchmarks use to act on windows and to wait for what the screen shows.
 * waitUntil spins the event loop until a condition holds. PaintCounter watches paint events across
 * the whole application for one widget and its descendants. The grid helpers find a window's item
 * view, click into its header's filter row and type keys there, and residentMib reads the
 * process's resident memory from the Linux proc file system.
 */
#include "screen_probe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

void waitUntil(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

PaintCounter::PaintCounter(QWidget* widget)
    : m_widget(widget)
{
    // Filtering on the whole application also sees paints of the child widgets, not only of the
    // widget itself.
    qApp->installEventFilter(this);
}

PaintCounter::~PaintCounter()
{
    // Removed on destruction, so the application never calls a deleted filter.
    qApp->removeEventFilter(this);
}

void PaintCounter::waitForPaint() const
{
    const int before = m_count;
    waitUntil([&] { return m_count > before; });
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event)
{
    // m_widget is a QPointer, so once the widget is deleted it reads as null and nothing more is
    // counted.
    if (event->type() == QEvent::Paint && m_widget && watched->isWidgetType()) {
        auto* painted = static_cast<QWidget*>(watched);
        if (painted == m_widget || m_widget->isAncestorOf(painted))
            ++m_count;
    }
    return false;
}

QAbstractItemView* gridOf(const QWidget& window)
{
    return window.findChild<QAbstractItemView*>();
}

void showUntilRowsPainted(QWidget& window)
{
    QAbstractItemView* grid = gridOf(window);
    const PaintCounter painted(grid->viewport());
    window.show();
    waitUntil([&] { return painted.count() > 0 && grid->model()->rowCount() > 0; });
}

QWidget* clickFilterCell(QAbstractItemView& grid, const QString& caption)
{
    auto* table = qobject_cast<QTableView*>(&grid);
    QHeaderView* header = table->horizontalHeader();
    for (int section = 0; section < header->count(); ++section) {
        if (header->model()->headerData(section, Qt::Horizontal).toString() != caption)
            continue;
        // The click lands at the middle of the section, 4 pixels above the header's bottom edge,
        // where the filter row is taken to be.
        const QPoint filterRow(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                               header->height() - 4);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, filterRow);
        // Lets the click's focus change take effect before the focused widget is read.
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    }
    // qFatal ends the process, so a caption matching no section stops the benchmark.
    qFatal("no column captioned %s", qPrintable(caption));
}

void typeKey(QWidget* widget, const QString& key)
{
    if (key.isEmpty())
        QTest::keyClick(widget, Qt::Key_Backspace);
    else
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, key, Qt::NoModifier);
}

double residentMib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    // Where the file cannot be opened, as off Linux, 0 is returned.
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}
