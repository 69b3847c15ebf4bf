#pragma once

#include "core/common/Language.h"

#include <QString>

// The words of the exchange's transfers in one language, from the program's messages: the progress
// dialog and the plain account of what went wrong. Made once per language for the transfer threads.
struct TransferWords {
    QString title;              // the progress dialog's title
    QString cancel;             // its button
    QString fetchingList;       // "%1": the server
    QString fetchingRecipe;     // "%1": the recipe's name, "%2": the server
    QString sendingMail;        // "%1": the mail server
    QString stopping;           // shown once Cancel waits for the package in progress
    QString cancelled;          // the text of a transfer the user stopped
    QString downloadFailed;     // "%1": the address, "%2": what happened
    QString mailFailed;         // "%1": the mail server, "%2": what happened
    QString statusAnswer;       // "%1": the server, "%2": the HTTP status
    QString tooLarge;           // "%1": the address, "%2": the limit in MB
    QString noAnswer;           // "%1": the server, "%2": seconds
    QString noConnection;       // "%1": the server
    QString noConnectionInTime; // "%1": the server, "%2": seconds
    QString unknownHost;        // "%1": the host name
    QString brokeOff;           // "%1": the server
    QString secureFailed;       // "%1": the server
    QString loginRefused;       // "%1": the mail server
    QString mailRefused;        // "%1": the mail server's own reason
};

const TransferWords &transferWords(Language language);
