/*
 * Turns an exception thrown by a UI handler into an error box shown through the MessageService
 * singleton, under the application title. guarded shows the program's database and file-write
 * errors by their message, other standard exceptions by what(), and anything else with a fixed
 * text.
 */
#include "ui/error_guard.h"

#include "core/file_write_error.h"
#include "data/fb/error.h"
#include "ui/message_service.h"

#include <exception>

namespace ui {

void showError(const QString& message, QWidget* context)
{
    MessageService::instance().error(message, MessageService::applicationTitle(), context);
}

bool guarded(QWidget* context, const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const fb::Error& e) {
        showError(e.message(), context);
    } catch (const core::FileWriteError& e) {
        showError(e.message(), context);
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()), context);
    } catch (...) {
        showError(QStringLiteral("Beklenmeyen bir hata oluştu."), context);
    }
    return false;
}

} // namespace ui
