/*
 * Draws a switch row and carries its flips to the store. The switch writes the model's published
 * flag through a binding, the change of that flag fires the handler on the box, and the handler
 * asks the model to save. Title, key and description are read from the kept model, but the colours
 * come from the row value being rendered, so new colours reach a row already shown while a new
 * item does not.
 */
#include "src/ios/Components/Settings/SettingItem/VelkToggle.hpp"

#include "src/ios/Components/Settings/SettingItem/VelkSettingDescriptionView.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/PlumeText.hpp"
#include "src/shared/Core/ElementKeys.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"

namespace tovix {

using namespace platform::declarative;

namespace {

// A toggle's element key, from the defaults key it stands for: the setting's name for the two
// the app knows, else the defaults key as a key word.
std::string settingElementKey(const std::string& storageKey) {
    using Keys = VelkLocalStorage::StorageKeys;
    // Holds nothing when the key is not one of the app's storage keys. An empty optional equals
    // neither case below, so such a key falls through to keys::word().
    const auto setting = platform::fromRawValue<Keys>(storageKey);
    if (setting == Keys::closedCaptionsKey)
        return "closed-captions";
    if (setting == Keys::audioDescriptionKey)
        return "audio-description";
    return keys::word(storageKey);
}

} // namespace

// The token travels beside the fill as text and does not affect the colour drawn; callers have to
// pass a matching pair.
Node settingsRoundedFill(platform::ui::Color fill, std::string token, double radius) {
    auto shape = Shape("RoundedRectangle");
    shape.cornerRadius(radius).record("antialiased").fill(fill);
    shape.colorToken = std::move(token);
    return shape;
}

VelkToggle::VelkToggle(const SettingItem& settingItem, std::shared_ptr<VelkUserDefaultsProtocol> userDefaults,
                       platform::ui::Color descriptionColor, platform::ui::Color backgroundColor)
    : viewModel(VelkSettingItemViewModel::create(settingItem, std::move(userDefaults))),
      descriptionColor(descriptionColor), backgroundColor(backgroundColor) {}

Node VelkToggle::body(Context& context) const {
    auto model = context.state("viewModel", viewModel).get();
    context.observe(model);

    auto control = Toggle(embed(PlumeText(model->title(), plume::PlumeTextStyleName::bodyLarge)),
                          platform::declarative::bind(model, &VelkSettingItemViewModel::boolValue));
    // Computed once and used twice: it names the switch here and, after "learn-more-about-", the
    // description's link. The closed captions setting gives "closed-captions" and
    // "learn-more-about-closed-captions".
    const std::string key = settingElementKey(model->item.key);
    control.keyed(key)
        .padding(20, Edge::leading)
        .padding(10, Edge::trailing)
        .padding(16, Edge::vertical)
        .background(settingsRoundedFill(backgroundColor, token(VelkSettingColorPallet::background)))
        .foregroundColor(platform::ui::Color::white(), "white");
    auto box = HStack({std::move(control)});
    // The handler holds the model weakly so that it does not prolong the model's life; once the
    // model is gone, a late change saves nothing.
    std::weak_ptr<VelkSettingItemViewModel> weak = model;
    box.onChange<bool>(model->boolValue.get(), [weak](const bool&) {
        if (auto m = weak.lock())
            m->saveBoolValue();
    });

    std::vector<Node> column;
    column.push_back(std::move(box));
    // The description goes under the box, outside its background, and an item without one leaves
    // the box as the only child.
    if (const auto& description = model->description()) {
        auto row = embed(VelkSettingDescriptionView{*description, descriptionColor, "learn-more-about-" + key});
        row.padding(6, Edge::top);
        column.push_back(std::move(row));
    }
    return HStack({VStack(std::move(column), "leading", 0)});
}

} // namespace tovix
