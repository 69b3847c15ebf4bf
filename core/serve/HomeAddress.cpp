/*
 * Picks the address to show household devices. A specific listening address is returned as it is.
 * Otherwise the machine's IPv4 interfaces are searched for a private address.
 */
#include "core/serve/HomeAddress.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace {

bool isPrivate(const QHostAddress &address)
{
    return address.isInSubnet(QHostAddress(QStringLiteral("192.168.0.0")), 16) ||
           address.isInSubnet(QHostAddress(QStringLiteral("10.0.0.0")), 8) ||
           address.isInSubnet(QHostAddress(QStringLiteral("172.16.0.0")), 12);
}

} // namespace

QString homeAddressFor(const QString &listening)
{
    if (!listening.isEmpty() && listening != QLatin1String("0.0.0.0") && listening != QLatin1String("::"))
        return listening;
    QString other;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback())
            continue;
        if (isPrivate(address))
            return address.toString();
        // The first non-private IPv4 address is kept as a fallback; a private address found later
        // still wins.
        if (other.isEmpty())
            other = address.toString();
    }
    return other.isEmpty() ? QStringLiteral("127.0.0.1") : other;
}
