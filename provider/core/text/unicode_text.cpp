#include "core/text/unicode_text.hpp"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace orvik::core::text {

namespace {

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

bool isWhiteSpace(UChar32 c) {
    return c >= 0 && u_isUWhiteSpace(c);
}

} // namespace

std::string_view trimmedWhiteSpace(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t start = 0;
    while (start < length) {
        int32_t next = start;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        if (!isWhiteSpace(c))
            break;
        start = next;
    }
    int32_t end = length;
    while (end > start) {
        int32_t previous = end;
        UChar32 c;
        U8_PREV(bytes, start, previous, c);
        if (!isWhiteSpace(c))
            break;
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return fromUtf8(a).caseCompare(fromUtf8(b), U_FOLD_CASE_DEFAULT) == 0;
}

struct LocalizedCaseInsensitiveOrder::Collation {
    std::unique_ptr<icu::Collator> collator;
};

LocalizedCaseInsensitiveOrder::LocalizedCaseInsensitiveOrder()
    : collation_(std::make_unique<Collation>()) {
    UErrorCode status = U_ZERO_ERROR;
    collation_->collator.reset(icu::Collator::createInstance(icu::Locale::getDefault(), status));
    if (U_FAILURE(status))
        collation_->collator.reset();
    // Secondary strength tells accents apart but not letter case.
    if (collation_->collator)
        collation_->collator->setStrength(icu::Collator::SECONDARY);
}

LocalizedCaseInsensitiveOrder::~LocalizedCaseInsensitiveOrder() = default;

bool LocalizedCaseInsensitiveOrder::less(std::string_view a, std::string_view b) const {
    if (!collation_->collator)
        return fromUtf8(a).caseCompare(fromUtf8(b), U_FOLD_CASE_DEFAULT) < 0;
    UErrorCode status = U_ZERO_ERROR;
    return collation_->collator->compareUTF8(
               icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
               icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status) == UCOL_LESS;
}

} // namespace orvik::core::text
