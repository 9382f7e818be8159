#include "core/params/snapshot_scope.hpp"

#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

namespace orvik::core {

namespace {

// The string under `key` when it is a non-empty string, otherwise nullptr.
const std::string* nonEmptyString(const Params& params, const std::string& key) {
    const auto found = params.find(key);
    if (found == params.end()) {
        return nullptr;
    }
    const auto* text = found->second.get<std::string>();
    return text != nullptr && !text->empty() ? text : nullptr;
}

} // namespace

std::string snapshotNamespace(const Params& params) {
    if (const auto* session = nonEmptyString(params, "session")) {
        return "session:" + *session;
    }
    if (const auto* worktree = nonEmptyString(params, "worktree")) {
        return "worktree:" + *worktree;
    }
    return "default";
}

std::string snapshotWindowIndexKey(std::string_view key, std::int64_t index) {
    // The root locale gives the language-neutral full mapping (no Turkish or
    // Lithuanian special rules).
    std::string lowered;
    icu::UnicodeString::fromUTF8(icu::StringPiece(key))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(lowered);
    return lowered + "#windowIndex:" + std::to_string(index);
}

} // namespace orvik::core
