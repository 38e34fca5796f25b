#include "src/ios/Extensions/UIApplicationProtocol.hpp"

#include <algorithm>

#include "src/ios/Application/Core/VelkQuickActionType.hpp"

namespace tovix {

void UIApplicationProtocol::updateShorcutItemEntry(const platform::ui::ApplicationShortcutItem& item) {
    auto items = shortcutItems().value_or(std::vector<platform::ui::ApplicationShortcutItem>{});
    std::erase_if(items, [&](const auto& entry) { return entry.type == item.type; });
    items.push_back(item);
    // "Known kinds by raw value, others unordered" is no strict weak order, which a plain
    // sort may not be given: the known entries are ordered among the places they hold.
    std::vector<std::size_t> places;
    std::vector<std::pair<int, platform::ui::ApplicationShortcutItem>> known;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (auto kind = VelkQuickActionType::from(items[i].type)) {
            places.push_back(i);
            known.emplace_back(kind->rawValue(), items[i]);
        }
    }
    std::stable_sort(known.begin(), known.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < places.size(); ++k)
        items[places[k]] = std::move(known[k].second);
    setShortcutItems(std::move(items));
}

void UIApplicationProtocol::clearDynamicShortcutItems() {
    setShortcutItems(std::nullopt);
}

} // namespace tovix
