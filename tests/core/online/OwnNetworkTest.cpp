/*
 * Checks isOwnNetworkAddress: loopback, private, link-local, shared, unspecified, multicast and
 * broadcast addresses count as own, and so do IPv4-mapped forms of them, the empty string and
 * unparsable text.
 */
#include "core/online/OwnNetwork.h"

#include <gtest/gtest.h>

namespace {

TEST(OwnNetwork, AddressesOfThisComputerAndItsNetworkAreTold)
{
    for (const char *own :
         {"127.0.0.1", "127.8.9.10", "10.1.2.3", "172.16.0.1", "172.31.255.254", "192.168.178.1",
          "169.254.169.254", "100.64.0.1", "0.0.0.0", "::1", "::", "fe80::1", "fd00::8", "::ffff:192.168.1.1",
          "::ffff:127.0.0.1", "224.0.0.1", "255.255.255.255", "", "x"})
        EXPECT_TRUE(isOwnNetworkAddress(QLatin1String(own))) << own;
    for (const char *wide :
         {"93.184.216.34", "172.32.0.1", "8.8.8.8", "2a00:1450:4001::200e", "::ffff:8.8.8.8"})
        EXPECT_FALSE(isOwnNetworkAddress(QLatin1String(wide))) << wide;
}

} // namespace
