/*
 * Builds the transfer texts of one language from the program's messages and keeps one copy per
 * language for the whole process.
 */
#include "core/online/TransferWords.h"

#include "core/common/InterfaceLanguage.h"

namespace {

// The braces fill TransferWords in declaration order, so the nineteen texts here must stay in the
// order of its fields; a swapped line would put the wrong text, with its placeholders, in that
// field.
TransferWords wordsIn(Language language)
{
    const MessagesIn messages(language);
    return {
        messages.translate("Transfer", "Transfer"),
        messages.translate("Transfer", "Cancel"),
        messages.translate("Transfer", "Fetching the recipe list from %1 …"),
        messages.translate("Transfer", "Downloading the recipe \"%1\" from %2 …"),
        messages.translate("Transfer", "Sending the recipes to the mail server %1 …"),
        messages.translate("Transfer", "Stopping after the recipe package in progress …"),
        messages.translate("Transfer", "The transfer was cancelled."),
        messages.translate("Transfer", "Could not download \"%1\": %2"),
        messages.translate("Transfer", "The upload mail could not be sent to %1: %2"),
        messages.translate("Transfer", "the server %1 answered with status %2."),
        messages.translate("Transfer", "The reply from \"%1\" is larger than %2 MB and was refused."),
        messages.translate("Transfer", "the server %1 did not answer within %2 s."),
        messages.translate("Transfer", "could not connect to %1."),
        messages.translate("Transfer", "could not connect to %1 within %2 s."),
        messages.translate("Transfer", "the server name %1 is not known."),
        messages.translate("Transfer", "the connection to %1 broke off."),
        messages.translate("Transfer", "the secure connection to %1 could not be made."),
        messages.translate("Transfer", "the mail server %1 refused the login."),
        messages.translate("Transfer", "the mail server refused the message: %1"),
    };
}

} // namespace

// Both statics are made on the first call, whatever language it asks for, and C++ makes their
// first construction safe across threads. Every language other than German gets the English words.
const TransferWords &transferWords(Language language)
{
    static const TransferWords german = wordsIn(Language::German);
    static const TransferWords english = wordsIn(Language::English);
    return language == Language::German ? german : english;
}
