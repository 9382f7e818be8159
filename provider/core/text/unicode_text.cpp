#include "core/text/unicode_text.hpp"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

#include <cstdint>
#include <memory>

namespace orvik::core {

namespace {

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace

std::vector<std::string_view> graphemeClusters(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUTextPointer utext(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_SUCCESS(status)) {
        breaks->setText(utext.getAlias(), status);
    }
    if (U_FAILURE(status)) {
        // Only a broken ICU installation gets here; keeping the text whole degrades word
        // splitting instead of failing a pure rule.
        return text.empty() ? std::vector<std::string_view>{} : std::vector<std::string_view>{text};
    }
    // The UTF-8 text's native indexes are byte offsets, so boundaries slice the input directly.
    std::vector<std::string_view> clusters;
    int32_t start = breaks->first();
    for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE; end = breaks->next()) {
        clusters.push_back(
            text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
        start = end;
    }
    return clusters;
}

bool isUppercaseCharacter(std::string_view character) {
    const icu::UnicodeString scalars = fromUtf8(character);
    if (scalars.countChar32() == 1 && u_hasBinaryProperty(scalars.char32At(0), UCHAR_UPPERCASE)) {
        return true;
    }
    icu::UnicodeString lower = scalars;
    icu::UnicodeString upper = scalars;
    lower.toLower(icu::Locale::getRoot());
    upper.toUpper(icu::Locale::getRoot());
    return lower != scalars && upper == scalars;
}

std::string lowercased(std::string_view text) {
    icu::UnicodeString scalars = fromUtf8(text);
    scalars.toLower(icu::Locale::getRoot());
    return toUtf8(scalars);
}

} // namespace orvik::core
