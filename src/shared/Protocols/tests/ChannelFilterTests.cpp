// The parental channel filter provider: the filter types, the joined ids and the
// validation of stored filter texts.
#include <gtest/gtest.h>

#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "src/shared/Protocols/VelkParentalFilterChannelIdProvider.hpp"

namespace {

using namespace tovix;
using T = VelkParentalFilterType;
using Ids = std::optional<std::vector<std::string>>;

// Checks how a provider turns the active sub-profile's child flag and channel ids into a filter
// type and a comma-joined id text, and how stored filter text is parsed back into ids. Provider
// answers the two virtual getters from plain fields, so a row sets them and reads the derived
// values. The validation tests call the static parser directly and need no provider.
struct Provider final : VelkParentalFilterChannelIdProvider {
    std::optional<bool> child;
    Ids ids;
    std::optional<bool> isActiveSubprofileChild() const override { return child; }
    Ids parentalFilterChannelIds() const override { return ids; }
};

// An absent child flag means no sub-profile is active, and an absent id list is kept apart from an
// empty one.
struct TypeCase {
    const char* name;
    std::optional<bool> child;
    Ids ids;
    T type;
    std::optional<std::string> joined;
};
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class FilterType : public ::testing::TestWithParam<TypeCase> {};

// Type and joined text are checked separately because the text does not depend on the child flag,
// while the type does.
TEST_P(FilterType, FollowsTheChildsChannels) {
    Provider p;
    p.child = GetParam().child;
    p.ids = GetParam().ids;
    EXPECT_EQ(p.parentalFilterType(), GetParam().type);
    EXPECT_EQ(p.parentalFilterChannelId(), GetParam().joined);
}

// For a child, velk3 with velk4kids gives the combined type in either order, and velk3 alone gives
// zinnetOnly. A non-empty list without velk3 gives tumboOnly, even for "velk1,news". An empty or
// absent list gives allChannels, but joins to "" and to nothing respectively. An adult with velk3
// stays on allChannels, yet the joined text is still "velk3".
INSTANTIATE_TEST_SUITE_P(
    Types, FilterType,
    ::testing::Values(TypeCase{"child_both", true, std::vector<std::string>{"velk3", "velk4kids"},
                               T::zinnetAndTumboOnly, "velk3,velk4kids"},
                      TypeCase{"child_both_other_order", true, std::vector<std::string>{"velk4kids", "velk3"},
                               T::zinnetAndTumboOnly, "velk4kids,velk3"},
                      TypeCase{"child_zinnet", true, std::vector<std::string>{"velk3"}, T::zinnetOnly, "velk3"},
                      TypeCase{"child_tumbo", true, std::vector<std::string>{"velk4kids"}, T::tumboOnly, "velk4kids"},
                      TypeCase{"child_other_ids", true, std::vector<std::string>{"velk1", "news"}, T::tumboOnly,
                               "velk1,news"},
                      TypeCase{"child_empty_list", true, std::vector<std::string>{}, T::allChannels, ""},
                      TypeCase{"child_no_list", true, std::nullopt, T::allChannels, std::nullopt},
                      TypeCase{"adult", false, std::vector<std::string>{"velk3"}, T::allChannels, "velk3"},
                      TypeCase{"nobody_active", std::nullopt, std::nullopt, T::allChannels, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Overrides nothing, so this pins the base class defaults: absent answers throughout and no
// filtering.
TEST(ChannelFilterDefaultsTest, AnAdopterWithNothingActiveIsUnfiltered) {
    struct Bare final : VelkParentalFilterChannelIdProvider {} bare;
    EXPECT_FALSE(bare.isActiveSubprofileChild());
    EXPECT_FALSE(bare.parentalFilterChannelIds());
    EXPECT_FALSE(bare.parentalFilterChannelId());
    EXPECT_EQ(bare.parentalFilterType(), T::allChannels);
}

struct ValidationCase {
    const char* name;
    std::optional<std::string> text;
    Ids ids;
};
void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.name; }

class FilterValidation : public coretest::CoreTest, public ::testing::WithParamInterface<ValidationCase> {};

// The parser is static and takes an optional text, so an absent text is a valid input.
TEST_P(FilterValidation, KeepsTheChildrensChannelsInOrder) {
    EXPECT_EQ(VelkParentalFilterChannelIdProvider::validatedChanneldIds(GetParam().text), GetParam().ids);
}

// The text is split at commas, spaces and tabs are trimmed, and only exact matches of velk3 and
// velk4kids stay, in input order with repeats. "velk3\n,velk4kids" therefore loses its first id,
// since the line break is not trimmed. When no id survives the result is absent, not an empty
// list.
INSTANTIATE_TEST_SUITE_P(
    Texts, FilterValidation,
    ::testing::Values(ValidationCase{"both_with_a_blank", "velk3, velk4kids", std::vector<std::string>{"velk3", "velk4kids"}},
                      ValidationCase{"third_id_dropped", "velk3, velk4kids,velk1",
                                     std::vector<std::string>{"velk3", "velk4kids"}},
                      ValidationCase{"tabs_trimmed", "\tvelk4kids\t ,  velk3", std::vector<std::string>{"velk4kids", "velk3"}},
                      ValidationCase{"repeats_kept", "velk3,velk3", std::vector<std::string>{"velk3", "velk3"}},
                      ValidationCase{"line_breaks_not_trimmed", "velk3\n,velk4kids", std::vector<std::string>{"velk4kids"}},
                      ValidationCase{"case_matters", "VELK3", std::nullopt},
                      ValidationCase{"empty_text", "", std::nullopt},
                      ValidationCase{"commas_only", ",,,", std::nullopt},
                      ValidationCase{"no_childrens_channel", "velk1,news", std::nullopt},
                      ValidationCase{"absent", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
