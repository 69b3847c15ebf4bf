#pragma once

#include <QString>

// True for an address of this computer or of the network it stands in (loopback, link-local,
// private, shared and unique-local ranges, unspecified, multicast and broadcast): what a page from
// the wide world may not make the import fetch, since it would reach the household's own devices.
// An address that cannot be read counts as one of them.
bool isOwnNetworkAddress(const QString &address);
