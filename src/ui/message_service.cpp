/*
 * Routes the program's message boxes and questions through one process-wide service: instance()
 * returns whatever install() last put in place, or a DialogMessageService made on first use when
 * nothing is installed. The helpers below only fill in a Message with an icon and buttons and hand
 * it to the subclass's show(), so a service installed by a test answers each one.
 */
#include "ui/message_service.h"

#include "ui/dialog_message_service.h"

#include "core/program_version.h"

#include <utility>

namespace ui {

namespace {

MessageService* g_installed = nullptr;

} // namespace

MessageService& MessageService::instance()
{
    static DialogMessageService dialogs;
    return g_installed ? *g_installed : dialogs;
}

MessageService* MessageService::install(MessageService* service)
{
    // Handing back the previous service lets a caller put it back once done.
    return std::exchange(g_installed, service);
}

QString MessageService::applicationTitle()
{
    return core::applicationTitle();
}

void MessageService::information(const QString& text, const QString& title, QWidget* parent)
{
    show({text, title, MessageIcon::Information, MessageButtons::Ok}, parent);
}

void MessageService::warning(const QString& text, const QString& title, QWidget* parent)
{
    show({text, title, MessageIcon::Warning, MessageButtons::Ok}, parent);
}

void MessageService::error(const QString& text, const QString& title, QWidget* parent)
{
    show({text, title, MessageIcon::Error, MessageButtons::Ok}, parent);
}

void MessageService::plain(const QString& text, QWidget* parent)
{
    show({text, applicationTitle(), MessageIcon::None, MessageButtons::Ok}, parent);
}

bool MessageService::question(const QString& text, const QString& title, MessageIcon icon, QWidget* parent)
{
    return show({text, title, icon, MessageButtons::YesNo}, parent);
}

} // namespace ui
