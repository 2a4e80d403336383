#pragma once

#include <QString>

class QWidget;

namespace ui {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo };

struct Message {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;

    friend bool operator==(const Message&, const Message&) = default;
};

// The one way the program puts a message box or a question in front of the user,
// so that tests can answer instead of a person.
class MessageService {
public:
    virtual ~MessageService() = default;

    [[nodiscard]] static MessageService& instance();
    // Replaces the process-wide service (nullptr brings back the dialogs) and returns
    // the one it replaced.
    static MessageService* install(MessageService* service);
    [[nodiscard]] static QString applicationTitle();

    // A parent of nullptr means the active window.
    void information(const QString& text, const QString& title, QWidget* parent = nullptr);
    void warning(const QString& text, const QString& title, QWidget* parent = nullptr);
    void error(const QString& text, const QString& title, QWidget* parent = nullptr);
    // The application title, OK and no icon.
    void plain(const QString& text, QWidget* parent = nullptr);
    // Yes and No, Yes the default; true for Yes.
    bool question(const QString& text, const QString& title, MessageIcon icon, QWidget* parent = nullptr);

protected:
    // Shows the message and waits for the answer: true for Yes or OK.
    virtual bool show(const Message& message, QWidget* parent) = 0;
};

} // namespace ui
