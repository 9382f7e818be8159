#include "core/wire/request.hpp"

#include "core/wire/int64_conversion.hpp"

#include <limits>

namespace orvik::core {

namespace {

using Json = nlohmann::json;

std::optional<std::int64_t> decodeId(const Json& id) {
    switch (id.type()) {
    case Json::value_t::number_integer:
        return id.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
        const auto value = id.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(value);
    }
    case Json::value_t::number_float: {
        const auto value = id.get<double>();
        const auto truncated = truncatedInt64(value);
        if (!truncated || static_cast<double>(*truncated) != value) {
            return std::nullopt;
        }
        return truncated;
    }
    default:
        return std::nullopt;
    }
}

// Present-but-null and absent mean the same for the optional keys.
const Json* nonNullMember(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

} // namespace

std::optional<Request> decodeRequest(std::string_view line) {
    const Json json = Json::parse(line.begin(), line.end(), nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) {
        return std::nullopt; // also covers parse failures, which yield a discarded value
    }

    Request request;

    const auto id = json.find("id");
    if (id == json.end()) {
        return std::nullopt;
    }
    const auto decodedId = decodeId(*id);
    if (!decodedId) {
        return std::nullopt;
    }
    request.id = *decodedId;

    const auto method = json.find("method");
    if (method == json.end() || !method->is_string()) {
        return std::nullopt;
    }
    request.method = method->get<std::string>();

    if (const Json* params = nonNullMember(json, "params")) {
        if (!params->is_object()) {
            return std::nullopt;
        }
        auto decoded = decodeJSONValue(*params);
        if (!decoded) {
            return std::nullopt;
        }
        request.params = std::move(std::get<Params>(decoded->value));
    }

    if (const Json* token = nonNullMember(json, "token")) {
        if (!token->is_string()) {
            return std::nullopt;
        }
        request.token = token->get<std::string>();
    }

    return request;
}

} // namespace orvik::core
