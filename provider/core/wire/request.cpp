#include "core/wire/request.hpp"

#include "core/wire/int64_conversion.hpp"

#include <limits>
#include <nlohmann/json.hpp>

namespace orvik::core {

namespace {

using Json = nlohmann::json;

// What a pass over the parse events of a line finds: the head, and whether
// the line carries parameters (an object) to be decoded.
struct CheckedLine {
    RequestHead head;
    bool hasParams = false;
};

// Follows the parse events of a request line, keeping only the top-level
// members. The parameters are checked for shape and nesting depth but
// nothing of them is kept, so the pass needs no memory beyond the parser's
// own whatever they hold.
class RequestLineEvents {
  public:
    std::optional<CheckedLine> result() {
        if (!id_ || !method_ || !tokenValid_ || params_ == ParamsShape::invalid)
            return std::nullopt;
        return CheckedLine{{*id_, std::move(*method_), std::move(token_)},
                           params_ == ParamsShape::object};
    }

    bool null() { return scalar(Kind::null); }
    bool boolean(bool) { return scalar(Kind::other); }
    bool number_integer(Json::number_integer_t value) {
        if (isMember("id"))
            id_ = value;
        return scalar(Kind::number);
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        if (isMember("id")) {
            id_.reset();
            if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                id_ = static_cast<std::int64_t>(value);
        }
        return scalar(Kind::number);
    }
    bool number_float(Json::number_float_t, const Json::string_t& literal) {
        if (isMember("id"))
            id_ = exactInt64(literal);
        return scalar(Kind::number);
    }
    bool string(Json::string_t& value) {
        if (isMember("method"))
            method_ = value;
        else if (isMember("token"))
            token_ = value;
        return scalar(Kind::string);
    }
    bool binary(Json::binary_t&) { return false; } // no JSON text carries one

    bool start_object(std::size_t) { return startContainer(Kind::object); }
    bool start_array(std::size_t) { return startContainer(Kind::other); }
    bool end_object() { return endContainer(); }
    bool end_array() { return endContainer(); }
    bool key(Json::string_t& name) {
        if (depth_ == 1)
            member_ = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

  private:
    enum class Kind { null, number, string, object, other };
    enum class ParamsShape { absent, object, invalid };

    // Whether the value being read is the whole value of this top-level member.
    bool isMember(const char* name) const { return depth_ == 1 && member_ == name; }

    // A value that is not a container.
    bool scalar(Kind kind) {
        if (depth_ == 0)
            return false; // the line is not an object
        if (depth_ == 1)
            memberValue(kind);
        return true;
    }

    // Judges the whole value of a top-level member by its kind; the last of
    // duplicate keys counts.
    void memberValue(Kind kind) {
        if (member_ == "id") {
            if (kind != Kind::number)
                id_.reset();
        } else if (member_ == "method") {
            if (kind != Kind::string)
                method_.reset();
        } else if (member_ == "token") {
            tokenValid_ = kind == Kind::string || kind == Kind::null;
            if (kind != Kind::string)
                token_.reset();
        } else if (member_ == "params") {
            params_ = kind == Kind::null     ? ParamsShape::absent
                      : kind == Kind::object ? ParamsShape::object
                                             : ParamsShape::invalid;
        }
    }

    bool startContainer(Kind kind) {
        const int depth = depth_++;
        if (depth == 0)
            return kind == Kind::object; // the line itself
        if (depth == 1) {
            memberValue(kind);
            paramsDepth_ = isParamsObject() ? 0 : -1;
            return true;
        }
        // Inside the parameters, whose own object is at depth 0: the same
        // limit as when they are decoded.
        if (paramsDepth_ >= 0 && ++paramsDepth_ >= maxJSONNestingDepth)
            params_ = ParamsShape::invalid;
        return true;
    }

    bool endContainer() {
        --depth_;
        if (paramsDepth_ > 0)
            --paramsDepth_;
        return true;
    }

    bool isParamsObject() const { return member_ == "params" && params_ == ParamsShape::object; }

    int depth_ = 0;        // containers open, the line's own object included
    std::string member_;   // the top-level key whose value is being read
    int paramsDepth_ = -1; // nesting inside the parameters being read, or -1
    std::optional<std::int64_t> id_;
    std::optional<std::string> method_;
    std::optional<std::string> token_; // absent or null: none
    bool tokenValid_ = true;           // false when the last "token" is no string or null
    ParamsShape params_ = ParamsShape::absent;
};

std::optional<CheckedLine> checkLine(std::string_view line) {
    // The parser takes a NUL byte for the end of the text, which would
    // silently ignore whatever follows it. No JSON text contains one.
    if (line.find('\0') != std::string_view::npos)
        return std::nullopt;
    RequestLineEvents events;
    if (!Json::sax_parse(line.begin(), line.end(), &events))
        return std::nullopt;
    return events.result();
}

} // namespace

std::optional<Request> decodeRequest(std::string_view line) {
    auto checked = checkLine(line);
    if (!checked)
        return std::nullopt;
    auto& head = checked->head;
    Request request{head.id, std::move(head.method), std::nullopt, std::move(head.token)};
    if (checked->hasParams) {
        // The line is known to be valid, with an object as its last "params".
        const Json json = Json::parse(line.begin(), line.end(), nullptr, false);
        auto decoded = decodeJSONValue(json.at("params"));
        if (!decoded)
            return std::nullopt;
        request.params = std::move(std::get<Params>(decoded->value));
    }
    return request;
}

std::optional<RequestHead> decodeRequestHead(std::string_view line) {
    auto checked = checkLine(line);
    if (!checked)
        return std::nullopt;
    return std::move(checked->head);
}

} // namespace orvik::core
