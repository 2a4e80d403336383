#pragma once

#include "print_command.h"

#include <optional>

struct MailOptions {
    PrintOptions invoice; // its format is the attachment's
    QString to;
    std::optional<QString> subject;
};

// Sends one stored invoice by e-mail with the account of Ayarlar/Eposta.ini; the SMTP
// password comes from ORVEK_SMTP_PASSWORD. Returns the process exit code.
int runMail(const MailOptions& options);
