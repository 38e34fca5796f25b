/*
 * Checks the values behind the filter sheet without drawing it: what a filter type yields under
 * the remote flag, what a row derives from its state, how rows compare, and how the model
 * publishes. The type and row tables share a fixture that connects a remote configuration client
 * to the shared configuration, and they set the flag before reading labels. The last two groups
 * need no flag, since they look at identifiers, intents, insets and row counts.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "design-components/src/common/PlumePalette.hpp"
#include "platform/vendor/remoteconfig/RemoteConfig.hpp"
#include "src/ios/Screens/Search/Filter/VelkSearchFilterViewModel.hpp"
#include "src/shared/Core/VelkFirebaseRemoteConfig.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"

namespace {

using tovix::SearchFilterType;
using State = tovix::VelkSearchFilterButtonViewModel::State;
using Action = tovix::VelkSearchFilterViewModel::UserAction;

// The shared configuration with the remote flag the test sets, read as outside the test runner.
class SearchFilterTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Set after the base setup, so the flag is read through the client below and not as the
        // test runner would read it.
        coretest::setRunningTests(false);
        platform::remoteconfig::RemoteConfigOptions options;
        options.appId = "search";
        // The client keeps its store in the fixture's own folder, apart from other stores on the
        // machine.
        client = platform::remoteconfig::RemoteConfig::create(
            options, nullptr, platform::store::UserDefaults::openFile(folder_.path() / "rc.sqlite"));
        shared = tovix::VelkConfig::shared();
        shared->setVelkRemoteConfigurable(tovix::VelkFirebaseRemoteConfig::create(shared, client));
    }
    void TearDown() override {
        // The configuration object is shared beyond this fixture, so the client is detached here;
        // otherwise a later test could still read this test's flag.
        shared->setVelkRemoteConfigurable(nullptr);
        CoreTest::TearDown();
    }
    // Supplies the flag as a default, boxed as the bytes of the text "true" or "false" rather than
    // as a boolean. A second call in one test changes what later reads see.
    void audioDescription(bool enabled) {
        platform::AnyMap map;
        map.set("audioDescriptionCatalogEnabledIOS",
                platform::AnyValue::box(platform::Data::fromString(enabled ? "true" : "false")));
        client->setDefaults(map);
    }
    std::shared_ptr<platform::remoteconfig::RemoteConfig> client;
    std::shared_ptr<tovix::VelkConfig> shared;
};

// One case: a filter type and a flag value, then the facet, title, label and icon expected for
// them. The name becomes the test's suffix, so it must be unique and made of letters and digits.
struct TypeRow {
    const char* name;
    SearchFilterType type;
    bool audioDescriptionEnabled;
    const char* facet;
    const char* title;
    const char* label;
    const char* image;
};

class FilterTypes : public SearchFilterTest, public ::testing::WithParamInterface<TypeRow> {};

TEST_P(FilterTypes, FacetTitleLabelAndIconFollowTheFlagReadAtEachAccess) {
    const auto& row = GetParam();
    // The other flag value first: the label must not keep it.
    audioDescription(!row.audioDescriptionEnabled);
    (void)tovix::accessibilityLabel(row.type);
    // Now the value under test. For captions with the flag on, the earlier read ran with it off
    // and gave "1 of 1"; a remembered label would fail against "2 of 2".
    audioDescription(row.audioDescriptionEnabled);
    EXPECT_EQ(tovix::filterFacet(row.type).name(), row.facet);
    // The facet's single item is the text "true" for both types, whatever the flag.
    EXPECT_EQ(tovix::filterFacet(row.type).items(), std::vector<std::string>{"true"});
    EXPECT_EQ(tovix::displayTitle(row.type), row.title);
    EXPECT_EQ(tovix::accessibilityLabel(row.type), row.label);
    EXPECT_EQ(tovix::filterTypeImage(row.type).name, row.image);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FilterTypes,
    ::testing::Values(
        TypeRow{"CaptionsWithAudioDescription", SearchFilterType::closedCaptions, true, "captions",
                "Closed Captions", "Closed Captions, 2 of 2", "closed_captions/24"},
        TypeRow{"CaptionsWithoutAudioDescription", SearchFilterType::closedCaptions, false, "captions",
                "Closed Captions", "Closed Captions, 1 of 1", "closed_captions/24"},
        TypeRow{"AudioDescriptionOn", SearchFilterType::audioDescription, true, "audioDescriptionsEnabled",
                "Audio Description", "Audio Description, 1 of 2", "ad/24"},
        TypeRow{"AudioDescriptionOff", SearchFilterType::audioDescription, false, "audioDescriptionsEnabled",
                "Audio Description", "Audio Description, 1 of 2", "ad/24"}),
    [](const auto& info) { return std::string(info.param.name); });

// One row state with the checkbox icon, tint and spoken label expected from it; `brandTint` picks
// the brand's primary colour over white.
struct RowCase {
    const char* name;
    State state;
    const char* image;
    bool brandTint;
    const char* label;
};

class RowModels : public SearchFilterTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowModels, DeriveEveryValueFromTheirState) {
    const auto& row = GetParam();
    // Fixed on, so the positions in the expected labels count to 2.
    audioDescription(true);
    tovix::VelkSearchFilterButtonViewModel model(row.state);
    // Title and filter image are compared with the free functions for the same type, so the row
    // must agree with them; the checkbox, tint and label are compared with the table.
    EXPECT_EQ(model.state.displayTitle(), tovix::displayTitle(row.state.type));
    EXPECT_EQ(model.state.filterImage().name, tovix::filterTypeImage(row.state.type).name);
    EXPECT_EQ(model.state.selectedImage().name, row.image);
    using plume::PlumePalette;
    auto tint = row.brandTint ? PlumePalette::Brand::Tovix(PlumePalette::Brand::Tovix::primary).color()
                              : PlumePalette(PlumePalette::white).color();
    EXPECT_EQ(model.state.selectedTintColor(), tint);
    auto label = model.state.accessibilityLabel();
    // Not verbatim means the text is looked up as a key. With no entry for it the key itself is
    // shown, which is why the next check can compare plain English.
    EXPECT_FALSE(label.isVerbatim) << "a key of the string table";
    EXPECT_EQ(label.resolved(), row.label) << "shown as written without an entry";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowModels,
    ::testing::Values(RowCase{"CaptionsNormal", State::normal(SearchFilterType::closedCaptions), "checkbox/24", false,
                              "Not Selected, Closed Captions, 2 of 2"},
                      RowCase{"CaptionsSelected", State::selected(SearchFilterType::closedCaptions),
                              "checkbox_selected/24", true, "Selected, Closed Captions, 2 of 2"},
                      RowCase{"AudioDescriptionSelected", State::selected(SearchFilterType::audioDescription),
                              "checkbox_selected/24", true, "Selected, Audio Description, 1 of 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two rows built from the same state still differ, because construction gives a row a fresh
// identifier. Comparing rows therefore does not tell whether their states match.
TEST(SearchFilterRows, AreEqualOnlyByTheirIdentifier) {
    tovix::VelkSearchFilterButtonViewModel a(State::normal(SearchFilterType::closedCaptions));
    tovix::VelkSearchFilterButtonViewModel b(State::normal(SearchFilterType::closedCaptions));
    EXPECT_FALSE(a == b) << "equal states, fresh identifiers";
    EXPECT_TRUE(a == a);
    EXPECT_NE(a.viewId, b.viewId);
}

class FilterModel : public testing::MainQueueTest {};

TEST_F(FilterModel, PublishersGiveTheCurrentValueThenEveryAssignmentBeforeItIsStored) {
    auto rows = tovix::VelkSearchFilterButtonViewModels{
        tovix::VelkSearchFilterButtonViewModel::create(State::normal(SearchFilterType::closedCaptions))};
    auto model = tovix::VelkSearchFilterViewModel::create(rows);
    std::vector<Action> actions;
    std::vector<double> insets;
    // Holds what the model still stored at the moment a new inset arrived, to prove the order of
    // sending and storing.
    std::vector<double> storedWhenSent;
    std::vector<std::size_t> rowCounts;
    // The subscriptions are declared after the vectors they write to, so they are destroyed first
    // and cannot outlive them.
    auto a = model->userAction.publisher().sink([&](const Action& v) { actions.push_back(v); });
    auto b = model->bottomInset.publisher().sink([&](double v) {
        insets.push_back(v);
        storedWhenSent.push_back(model->bottomInset.get());
    });
    auto c = model->filterTypes.publisher().sink(
        [&](const tovix::VelkSearchFilterButtonViewModels& v) { rowCounts.push_back(v.size()); });

    model->didSelectFilter(State::selected(SearchFilterType::closedCaptions));
    // An exact repeat: it must arrive as a second entry, not be dropped as unchanged.
    model->didSelectFilter(State::selected(SearchFilterType::closedCaptions));
    model->didTapOnBackButton();
    model->didSelectApplyFilters();
    model->activateConstraintForTableView(80.5);
    model->activateConstraintForTableView(80.5);
    // A negative inset goes through as given, since the model does not clamp it.
    model->activateConstraintForTableView(-3.25);
    // Replaces the one row with an empty list, so the counts read 1 at subscription and then 0.
    model->filterTypes = {};

    EXPECT_EQ(actions, (std::vector<Action>{Action::normal(),
                                             Action::didSelectFilter(State::selected(SearchFilterType::closedCaptions)),
                                             Action::didSelectFilter(State::selected(SearchFilterType::closedCaptions)),
                                             Action::back(), Action::applyFilters()}));
    EXPECT_EQ(insets, (std::vector<double>{0, 80.5, 80.5, -3.25})) << "stored unchanged, equal values too";
    // Traced: subscribing sends 0 with 0 stored; the first 80.5 arrives while 0 is stored, the
    // second while 80.5 is, and -3.25 while 80.5 is still there. A subscriber must use the value
    // it is handed, not read the property back.
    EXPECT_EQ(storedWhenSent, (std::vector<double>{0, 0, 80.5, 80.5})) << "sent before it is stored";
    EXPECT_EQ(rowCounts, (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(model->userAction.get(), Action::applyFilters()) << "never back to normal";
    EXPECT_EQ(model->bottomInset.get(), -3.25);
}

} // namespace
