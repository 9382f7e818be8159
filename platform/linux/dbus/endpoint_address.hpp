#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvik::linux_desktop {

// The peer-to-peer address an application offers for its accessibility
// endpoint, once checked: a Unix socket by path or by abstract name, nothing
// else. Any other transport (a command to run, a TCP port, a launcher) names
// something that is not the application's socket, so it is never opened.
struct EndpointAddress {
    bool abstract = false;
    // The socket's path or abstract name, unescaped.
    std::string location;
    // The server's identity when the address names one; empty otherwise.
    std::string guid;

    // The same address written out anew, every byte outside the set that may
    // stand unescaped percent-encoded, for the D-Bus library to open.
    std::string toDBusAddress() const;
};

// Reads an offered address strictly: one entry of the "unix" transport whose
// keys are "path" (absolute) or "abstract", once, and an optional "guid" of
// 32 hex digits, with values escaped as D-Bus addresses require. Nullopt for
// anything else.
std::optional<EndpointAddress> parseEndpointAddress(std::string_view offered);

} // namespace orvik::linux_desktop
