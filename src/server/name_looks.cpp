#include "server/name_looks.h"

#include "core/text.h"

#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <stdexcept>

namespace Korvane::Server {
namespace {

void Check(UErrorCode status) {
    if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
}

// Made once and never changed, so that it may be shared.
const USpoofChecker& Checker() {
    static const icu::LocalUSpoofCheckerPointer checker([] {
        UErrorCode status = U_ZERO_ERROR;
        icu::LocalUSpoofCheckerPointer made(uspoof_open(&status));
        // The letters in use in some language today; not those of mathematics, say.
        icu::UnicodeSet allowed(*uspoof_getRecommendedUnicodeSet(&status));
        allowed.addAll(*uspoof_getInclusionUnicodeSet(&status));
        uspoof_setAllowedUnicodeSet(made.getAlias(), &allowed, &status);
        uspoof_setChecks(
            made.getAlias(),
            USPOOF_RESTRICTION_LEVEL | USPOOF_CHAR_LIMIT | USPOOF_MIXED_NUMBERS | USPOOF_INVISIBLE,
            &status);
        uspoof_setRestrictionLevel(made.getAlias(), USPOOF_SINGLE_SCRIPT_RESTRICTIVE);
        Check(status);
        return made.orphan();
    }());
    return *checker.getAlias();
}

}  // namespace

std::string LookOf(std::string_view name) {
    const std::string tidy = CollapseSpaces(name);
    icu::UnicodeString folded = icu::UnicodeString::fromUTF8(tidy);
    folded.foldCase();
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(&Checker(), 0, folded, skeleton, &status);
    Check(status);
    std::string look;
    return skeleton.toUTF8String(look);
}

bool MixesScripts(std::string_view name) {
    // Spaces, hyphens and apostrophes belong to every script, but to no identifier, which is
    // what the checker judges.
    std::string letters;
    for (const char character : name) {
        if (character != ' ' && character != '-' && character != '\'') letters += character;
    }
    UErrorCode status = U_ZERO_ERROR;
    const int32_t failed = uspoof_check2UnicodeString(
        &Checker(), icu::UnicodeString::fromUTF8(letters), nullptr, &status);
    Check(status);
    return failed != 0;
}

}  // namespace Korvane::Server
