#include "core/online/TransferWords.h"

const TransferWords &transferWords(Language language)
{
    static const TransferWords german{
        QStringLiteral("Übertragung"),
        QStringLiteral("Abbrechen"),
        QStringLiteral("Die Rezeptliste wird von %1 geladen …"),
        QStringLiteral("Das Rezept „%1“ wird von %2 geladen …"),
        QStringLiteral("Die Rezepte werden an den Mailserver %1 geschickt …"),
        QStringLiteral("Wird nach dem laufenden Rezeptpaket beendet …"),
        QStringLiteral("Die Übertragung wurde abgebrochen."),
        QStringLiteral("„%1“ konnte nicht geladen werden: %2"),
        QStringLiteral("Die Mail mit den Rezepten konnte nicht an %1 geschickt werden: %2"),
        QStringLiteral("der Server %1 antwortete mit dem Status %2."),
        QStringLiteral("„%1“ ist größer als %2 MB und wurde abgelehnt."),
        QStringLiteral("der Server %1 hat nicht innerhalb von %2 s geantwortet."),
        QStringLiteral("keine Verbindung zu %1 möglich."),
        QStringLiteral("keine Verbindung zu %1 innerhalb von %2 s."),
        QStringLiteral("den Servernamen %1 gibt es nicht."),
        QStringLiteral("die Verbindung zu %1 ist abgebrochen."),
        QStringLiteral("die sichere Verbindung zu %1 kam nicht zustande."),
        QStringLiteral("der Mailserver %1 hat die Anmeldung abgelehnt."),
        QStringLiteral("der Mailserver hat die Nachricht abgelehnt: %1"),
    };
    static const TransferWords english{
        QStringLiteral("Transfer"),
        QStringLiteral("Cancel"),
        QStringLiteral("Fetching the recipe list from %1 …"),
        QStringLiteral("Downloading the recipe \"%1\" from %2 …"),
        QStringLiteral("Sending the recipes to the mail server %1 …"),
        QStringLiteral("Stopping after the recipe package in progress …"),
        QStringLiteral("The transfer was cancelled."),
        QStringLiteral("Could not download \"%1\": %2"),
        QStringLiteral("The upload mail could not be sent to %1: %2"),
        QStringLiteral("the server %1 answered with status %2."),
        QStringLiteral("The reply from \"%1\" is larger than %2 MB and was refused."),
        QStringLiteral("the server %1 did not answer within %2 s."),
        QStringLiteral("could not connect to %1."),
        QStringLiteral("could not connect to %1 within %2 s."),
        QStringLiteral("the server name %1 is not known."),
        QStringLiteral("the connection to %1 broke off."),
        QStringLiteral("the secure connection to %1 could not be made."),
        QStringLiteral("the mail server %1 refused the login."),
        QStringLiteral("the mail server refused the message: %1"),
    };
    return language == Language::German ? german : english;
}
