#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// The default error dialog: the application title, an error icon and the text.
void showError(const QString& message, QWidget* context = nullptr);

// Runs a handler body and shows whatever it throws in the default error dialog, so
// that no exception reaches the Qt event loop. The handler stops at the failing step;
// returns whether the body ran to its end.
bool guarded(QWidget* context, const std::function<void()>& body);

} // namespace ui
