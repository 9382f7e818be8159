#include "desktop/hostile_peer/generated_text.hpp"

namespace orvik::hostile_peer {

namespace {

constexpr std::uint64_t lineBytes = 80;
constexpr std::string_view sentence = "The quick brown fox jumps over the lazy dog. ";

bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string repeatedToLength(std::string_view words, std::size_t bytes) {
    std::string text;
    if (words.empty()) {
        return std::string(bytes, ' ');
    }
    text.reserve(bytes);
    while (text.size() + words.size() <= bytes) {
        text += words;
    }
    std::string_view rest = words.substr(0, bytes - text.size());
    // Ends the text at a character boundary: drop a lead byte whose
    // continuation bytes did not fit, with the continuations that did.
    std::size_t keep = rest.size();
    if (keep < words.size() && continuesCharacter(words[keep])) {
        while (keep > 0 && continuesCharacter(words[keep - 1])) {
            --keep;
        }
        if (keep > 0) {
            --keep;
        }
    }
    text += rest.substr(0, keep);
    text.append(bytes - text.size(), ' ');
    return text;
}

std::string multiLineSlice(std::uint64_t start, std::uint64_t end) {
    std::string slice;
    slice.reserve(end > start ? end - start : 0);
    for (std::uint64_t offset = start; offset < end; ++offset) {
        const std::uint64_t column = offset % lineBytes;
        slice += column == lineBytes - 1 ? '\n' : sentence[column % sentence.size()];
    }
    return slice;
}

} // namespace orvik::hostile_peer
