/*
 * Ties enum cases to their raw strings through VELK_RAW_VALUES and checks the lookups in both
 * directions, some of them at compile time.
 */
#include "platform/core/RawValue.hpp"

#include <gtest/gtest.h>

namespace sample {

enum class Subtype { episode, series, livestream, promo };
// The strings need not follow the case names: promo is stored as "Promo", and the lookup tests
// rely on that capital letter.
VELK_RAW_VALUES(Subtype, {Subtype::episode, "episode"}, {Subtype::series, "series"},
                {Subtype::livestream, "livestream"}, {Subtype::promo, "Promo"});

struct Holder {
    enum class Theme { default_, live };
};
// The macro stands outside Holder, at namespace scope, and names the nested enum in full. The
// underscore in default_ avoids the keyword and does not reach the raw value.
VELK_RAW_VALUES(Holder::Theme, {Holder::Theme::default_, "default"}, {Holder::Theme::live, "live"});

} // namespace sample

namespace {

using sample::Holder;
using sample::Subtype;

TEST(RawValue, RoundTripsEveryCase) {
    for (Subtype s : platform::allCases<Subtype>())
        EXPECT_EQ(platform::fromRawValue<Subtype>(platform::rawValue(s)), s);
}

TEST(RawValue, FromRawValueIsExactAndCaseSensitive) {
    // There is no trimming and no case folding: a stray space or another capital gives
    // std::nullopt.
    const std::pair<const char*, std::optional<Subtype>> cases[] = {
        {"episode", Subtype::episode}, {"Promo", Subtype::promo}, {"promo", std::nullopt},
        {"EPISODE", std::nullopt},     {" series", std::nullopt}, {"", std::nullopt},
        {"livestream ", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(platform::fromRawValue<Subtype>(text), expected) << '"' << text << '"';
}

TEST(RawValue, AllCasesInDeclarationOrder) {
    constexpr auto all = platform::allCases<Subtype>();
    // static_assert also proves that the list is usable in constant expressions; a lookup that
    // worked only at run time would not compile.
    static_assert(all.size() == 4);
    EXPECT_EQ(all[0], Subtype::episode);
    EXPECT_EQ(all[3], Subtype::promo);
    static_assert(platform::caseIndex(Subtype::livestream) == 2);
}

TEST(RawValue, NestedEnumAndKeywordCase) {
    EXPECT_EQ(platform::rawValue(Holder::Theme::default_), "default");
    EXPECT_EQ(platform::fromRawValue<Holder::Theme>("live"), Holder::Theme::live);
    static_assert(platform::rawValue(Holder::Theme::live) == "live");
}

} // namespace
