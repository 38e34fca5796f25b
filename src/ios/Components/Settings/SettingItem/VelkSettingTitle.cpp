/*
 * Renders a title and its stored text as one row, in one of two layouts. The view model supplies
 * both strings; body() observes it, so a new stored text renders the row again. The text size
 * category picks the layout, and the box and accessibility label are then put on whichever row was
 * built.
 */
#include "src/ios/Components/Settings/SettingItem/VelkSettingTitle.hpp"

#include "src/ios/Components/Settings/SettingItem/VelkToggle.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/PlumeText.hpp"

namespace tovix {

using namespace platform::declarative;
using platform::ui::ContentSizeCategory;

namespace {
// An empty type that exists only to reach isPhone() from VelkDeviceAccessible.
struct Device : VelkDeviceAccessible {};
} // namespace

bool isLargeA11yCategorySize(ContentSizeCategory category) {
    if (!Device{}.isPhone())
        return false;
    if (!platform::ui::isAccessibilityCategory(category))
        return false;
    // Relies on the categories being declared in rising order of size. accessibilityMedium passes
    // the check above but stops here, while accessibilityLarge and larger give true.
    return category >= ContentSizeCategory::accessibilityLarge;
}

VelkSettingTitle::VelkSettingTitle(const SettingItem& settingItem,
                                   std::shared_ptr<VelkUserDefaultsProtocol> userDefaults,
                                   platform::ui::Color backgroundColor)
    : viewModel(VelkSettingItemViewModel::create(settingItem, std::move(userDefaults))),
      backgroundColor(backgroundColor) {}

Node VelkSettingTitle::body(Context& context) const {
    auto model = context.state("viewModel", viewModel).get();
    // Reading stringValue alone would not tie the row to later changes of the model.
    context.observe(model);
    const auto value = model->stringValue.get();

    auto titleLabel = embed(PlumeText(model->title(), plume::PlumeTextStyleName::bodyLarge));
    titleLabel.padding(20, Edge::leading).foregroundColor(platform::ui::Color::white(), "white");
    auto descriptionLabel = embed(PlumeText(value, plume::PlumeTextStyleName::bodyLarge));
    descriptionLabel
        .foregroundColor(color(VelkSettingColorPallet::description), token(VelkSettingColorPallet::description))
        .padding(10, Edge::trailing);

    Node row;
    if (isLargeA11yCategorySize(context.environment().sizeCategory)) {
        // Gives the value the same leading padding of 20 as the title, so the two line up when
        // stacked.
        descriptionLabel.padding(20, Edge::leading);
        row = VStack({HStack({std::move(titleLabel), Spacer()}), HStack({std::move(descriptionLabel), Spacer()})},
                     "leading");
    } else {
        // Only the one-line layout adds this vertical padding.
        titleLabel.padding(16, Edge::vertical);
        row = HStack({std::move(titleLabel), Spacer(), std::move(descriptionLabel)});
    }
    row.background(settingsRoundedFill(backgroundColor, token(VelkSettingColorPallet::background)))
        .accessibilityElement(AccessibilityChildBehavior::combine)
        .accessibilityLabelText(LocalizedText::verbatim(model->title() + ", " + value));
    return row;
}

} // namespace tovix
