#include "sim/scene_text.hpp"

#include "sim/scene_error.hpp"

#include <nlohmann/json.hpp>
#include <vector>

namespace orvik::sim {

namespace {

using Json = nlohmann::json;

// Follows the parse events of a scene text only to know where the parser is,
// so that a number the parser refuses can be named by its JSON pointer.
class PlaceTracker {
  public:
    // Where the value being read now goes.
    std::string place() const {
        Json::json_pointer pointer;
        for (const auto& frame : frames_) {
            if (frame.isArray)
                pointer /= frame.elements - 1;
            else
                pointer /= frame.key;
        }
        return pointer.to_string();
    }
    const std::string& refusedToken() const { return refusedToken_; }

    bool null() { return value(); }
    bool boolean(bool) { return value(); }
    bool number_integer(Json::number_integer_t) { return value(); }
    bool number_unsigned(Json::number_unsigned_t) { return value(); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return value(); }
    bool string(Json::string_t&) { return value(); }
    bool binary(Json::binary_t&) { return value(); }
    bool start_object(std::size_t) { return open(false); }
    bool start_array(std::size_t) { return open(true); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(Json::string_t& name) {
        frames_.back().key = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string& lastToken, const Json::exception&) {
        // The refused value never arrived as an event: count it in its array.
        value();
        refusedToken_ = lastToken;
        return false;
    }

  private:
    struct Frame {
        bool isArray = false;
        std::string key;          // in an object: the key of the current value
        std::size_t elements = 0; // in an array: elements begun so far
    };

    bool value() {
        if (!frames_.empty() && frames_.back().isArray)
            ++frames_.back().elements;
        return true;
    }
    bool open(bool isArray) {
        value();
        frames_.push_back({isArray, {}, 0});
        return true;
    }
    bool close() {
        frames_.pop_back();
        return true;
    }

    std::vector<Frame> frames_;
    std::string refusedToken_;
};

} // namespace

Json parseSceneText(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw SceneError("not valid JSON at byte " + std::to_string(error.byte) + ": " +
                         error.what());
    } catch (const Json::out_of_range&) {
        // The only range error of parsing JSON text: a number beyond a double.
        PlaceTracker tracker;
        Json::sax_parse(text, &tracker);
        const auto place = tracker.place();
        throw SceneError((place.empty() ? "/" : place) +
                         ": number out of range: " + tracker.refusedToken());
    }
}

} // namespace orvik::sim
