#include "desktop/hostile_peer/answer_mode.hpp"

#include <charconv>
#include <utility>

namespace orvik::hostile_peer {

namespace {

std::optional<std::uint64_t> numberAfter(std::string_view text, std::string_view prefix) {
    if (!text.starts_with(prefix)) {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(prefix.size());
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<AnswerMode> AnswerMode::parse(std::string_view text) {
    constexpr std::pair<std::string_view, Kind> plain[] = {{"normal", Kind::normal},
                                                           {"errors", Kind::errors},
                                                           {"silent", Kind::silent},
                                                           {"wrong", Kind::wrong},
                                                           {"flood", Kind::flood}};
    for (const auto& [name, kind] : plain) {
        if (text == name) {
            return AnswerMode{kind};
        }
    }
    // A day at most: the delay is added to a clock.
    if (const auto delay = numberAfter(text, "late:"); delay && *delay <= 86'400'000) {
        return AnswerMode{Kind::late, std::chrono::milliseconds(*delay)};
    }
    if (const auto count = numberAfter(text, "exit:")) {
        return AnswerMode{Kind::exit, {}, *count};
    }
    return std::nullopt;
}

} // namespace orvik::hostile_peer
