#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace ui {

// Shows a window every key pressed in it before the focused control sees it; the key
// then goes on to that control as usual.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    KeyPreview(QWidget& window, std::function<void(const QKeyEvent&)> handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    std::function<void(const QKeyEvent&)> m_handler;
};

} // namespace ui
