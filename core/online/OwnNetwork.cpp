/*
 * Sorts an address text into own network or wide world with QHostAddress: unreadable text,
 * loopback, link-local, multicast, broadcast and a fixed list of subnets count as own.
 */
#include "core/online/OwnNetwork.h"

#include <QHostAddress>
#include <QList>
#include <QPair>

bool isOwnNetworkAddress(const QString &text)
{
    QHostAddress address(text);
    if (address.isNull())
        return true;
    bool mapped = false;
    if (const quint32 ipv4 = address.toIPv4Address(&mapped); mapped)
        address = QHostAddress(ipv4); // "::ffff:10.0.0.1" is 10.0.0.1
    static const QList<QPair<QHostAddress, int>> ranges = [] {
        QList<QPair<QHostAddress, int>> all;
        for (const char *range : {"0.0.0.0/8", "10.0.0.0/8", "100.64.0.0/10", "172.16.0.0/12",
                                  "192.168.0.0/16", "198.18.0.0/15", "::/128", "fc00::/7", "fec0::/10"})
            all.append(QHostAddress::parseSubnet(QLatin1String(range)));
        return all;
    }();
    if (address.isLoopback() || address.isLinkLocal() || address.isMulticast() || address.isBroadcast())
        return true;
    for (const auto &range : ranges)
        if (address.isInSubnet(range))
            return true;
    return false;
}
