/*
 * Turns the address text an application offers into checked fields, and those fields back into an
 * address. parseEndpointAddress splits the text at commas, unescapes each value and refuses the
 * whole address at the first thing it does not expect. toDBusAddress then writes a new string from
 * the fields alone, so nothing of the offered text reaches the library unparsed. Both directions
 * share standsUnescaped, which keeps what one writes readable by the other.
 */
#include "linux/dbus/endpoint_address.hpp"

#include <cctype>
#include <cstddef>

namespace orvik::linux_desktop {

namespace {

// A socket path or abstract name must fit sun_path (108 bytes) with room for
// the terminator or the leading zero byte.
constexpr std::size_t longestLocation = 107;
// Sixteen bytes at two hex digits each.
constexpr std::size_t guidLength = 32;

// Leaves out '%', ',', '=' and ';', which have a meaning in an address, so a value cannot begin
// another key or another address. The cast is needed because isalnum is undefined for negative
// values.
bool standsUnescaped(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || c == '-' || c == '_' || c == '/' || c == '.' || c == '\\' ||
           c == '*';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::string> unescape(std::string_view value) {
    std::string plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            if (!standsUnescaped(value[i])) {
                return std::nullopt;
            }
            plain += value[i];
            continue;
        }
        // Two digits must follow the percent sign: "%4" is refused, while "%41" gives 4 * 16 + 1 =
        // 65, the letter A.
        if (i + 2 >= value.size()) {
            return std::nullopt;
        }
        const int high = hexDigit(value[i + 1]);
        const int low = hexDigit(value[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        plain += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return plain;
}

bool isGuid(std::string_view value) {
    if (value.size() != guidLength) {
        return false;
    }
    for (char c : value) {
        if (hexDigit(c) < 0) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string EndpointAddress::toDBusAddress() const {
    static constexpr char hex[] = "0123456789abcdef";
    std::string address = abstract ? "unix:abstract=" : "unix:path=";
    for (char c : location) {
        if (standsUnescaped(c)) {
            address += c;
        } else {
            // Unsigned, so that bytes from 0x80 up do not index `hex` with a negative number: 0xc3
            // becomes "%c3".
            const auto byte = static_cast<unsigned char>(c);
            address += '%';
            address += hex[byte >> 4];
            address += hex[byte & 0xf];
        }
    }
    if (!guid.empty()) {
        address += ",guid=" + guid;
    }
    return address;
}

std::optional<EndpointAddress> parseEndpointAddress(std::string_view offered) {
    constexpr std::string_view transport = "unix:";
    if (offered.substr(0, transport.size()) != transport) {
        return std::nullopt;
    }
    std::string_view rest = offered.substr(transport.size());
    EndpointAddress address;
    bool located = false;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view pair = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        // A comma must be followed by another pair. A doubled comma is caught below, as a pair
        // without '='.
        if (comma != std::string_view::npos && rest.empty()) {
            return std::nullopt;
        }
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view key = pair.substr(0, equals);
        auto value = unescape(pair.substr(equals + 1));
        if (!value || value->empty()) {
            return std::nullopt;
        }
        if (key == "path" || key == "abstract") {
            // One flag covers both keys, so a path together with an abstract name is refused like
            // a repeated key.
            if (located) {
                return std::nullopt;
            }
            located = true;
            address.abstract = key == "abstract";
            address.location.assign(*value);
        } else if (key == "guid" && address.guid.empty() && isGuid(*value)) {
            address.guid.assign(*value);
        } else {
            return std::nullopt;
        }
    }
    // Checked after unescaping, since "%00" yields a zero byte that would cut the path short. A
    // located address is never empty here, so front() is valid.
    if (!located || address.location.size() > longestLocation ||
        address.location.find('\0') != std::string::npos ||
        (!address.abstract && address.location.front() != '/')) {
        return std::nullopt;
    }
    return address;
}

} // namespace orvik::linux_desktop
