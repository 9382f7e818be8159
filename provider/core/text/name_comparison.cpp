#include "core/text/name_comparison.hpp"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace orvik::core {

namespace {

icu::StringPiece piece(std::string_view text) {
    return icu::StringPiece(text.data(), static_cast<int32_t>(text.size()));
}

int foldedComparison(std::string_view a, std::string_view b) {
    return icu::UnicodeString::fromUTF8(piece(a)).caseCompare(
        icu::UnicodeString::fromUTF8(piece(b)), U_FOLD_CASE_DEFAULT);
}

// The user's locale for sorting. The C and POSIX locales (ICU's en_US_POSIX)
// sort by code point with letter case as a primary difference, so they sort
// by the language-neutral root order instead.
icu::Locale sortingLocale() {
    const icu::Locale& locale = icu::Locale::getDefault();
    if (std::string_view(locale.getVariant()) == "POSIX")
        return icu::Locale::getRoot();
    return locale;
}

} // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return foldedComparison(a, b) == 0;
}

struct LocalizedCaseInsensitiveOrder::Collation {
    std::unique_ptr<icu::Collator> collator;
};

LocalizedCaseInsensitiveOrder::LocalizedCaseInsensitiveOrder()
    : collation_(std::make_unique<Collation>()) {
    UErrorCode status = U_ZERO_ERROR;
    collation_->collator.reset(icu::Collator::createInstance(sortingLocale(), status));
    if (U_FAILURE(status))
        collation_->collator.reset();
    // Secondary strength tells accents apart but not letter case.
    if (collation_->collator)
        collation_->collator->setStrength(icu::Collator::SECONDARY);
}

LocalizedCaseInsensitiveOrder::~LocalizedCaseInsensitiveOrder() = default;

bool LocalizedCaseInsensitiveOrder::less(std::string_view a, std::string_view b) const {
    // Without collation data, case folding still gives a stable, case-blind order.
    if (!collation_->collator)
        return foldedComparison(a, b) < 0;
    UErrorCode status = U_ZERO_ERROR;
    return collation_->collator->compareUTF8(piece(a), piece(b), status) == UCOL_LESS;
}

} // namespace orvik::core
