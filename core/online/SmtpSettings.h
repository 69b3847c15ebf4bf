#pragma once

#include <QString>

// The mail server that receives recipe uploads, and the addresses of the mail.
struct SmtpSettings {
    QString host;
    int port = 25;
    QString user, password, sender, recipient;
};
