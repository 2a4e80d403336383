#pragma once

#include "ui/message_service.h"

namespace ui {

// Modal message boxes with Turkish buttons.
class DialogMessageService : public MessageService {
protected:
    bool show(const Message& message, QWidget* parent) override;
};

} // namespace ui
