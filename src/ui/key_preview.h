#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace ui {

// Shows a window every key pressed in it before the focused control sees it, once per
// press. The handler returns true when it has used the key up; otherwise the key goes
// on to that control as usual.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(const QKeyEvent&)>;

    KeyPreview(QWidget& window, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    Handler m_handler;
    // The press last shown to the handler, kept only to be told apart from the next one.
    const QEvent* m_previewed = nullptr;
};

} // namespace ui
