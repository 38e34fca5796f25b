/*
 * Assembles the settings screen from the view model: the account row first, then one
 * VelkSettingsGroup for each group, all inside a scroll view on black. Data flows down, with the
 * divider choice made here for each group and the same defaults store passed to all of them. A tap
 * flows back through the account row's closure to the view model.
 */
#include "src/ios/Components/Settings/SettingsView/VelkSettingsView.hpp"

#include <limits>

#include "src/ios/Components/Settings/SettingsView/VelkSettingsGroup.hpp"
#include "src/ios/Components/Settings/SettingsView/VelkWebviewLink.hpp"
#include "src/shared/LocalizableStrings/LocalizedStrings.hpp"

namespace tovix {

using namespace platform::declarative;

Node VelkSettingsView::body(Context&) const {
    // The closure holds the model weakly, so the row does not keep it alive; a tap after its
    // release does nothing.
    std::weak_ptr<VelkSettingsViewViewModel> weak = viewModel;
    VelkWebviewLink accountRow(localizedString("settings.account.title", std::nullopt),
                               localizedString("settings.account.description", std::nullopt), [weak] {
                                   if (auto model = weak.lock())
                                       model->buttonTapped();
                               });
    accountRow.key = "account";
    auto account = embed(std::move(accountRow));
    std::vector<Node> groups;
    for (const auto& group : viewModel->groups()) {
        auto node = embed(VelkSettingsGroup{group, VelkSettingsGroup::needsDivider(group), userDefaults});
        // Identity follows the group's own id, which stays the same between renders because the
        // model's groups are fixed.
        node.identified(group.id.uuidString());
        groups.push_back(std::move(node));
    }
    auto content = VStack({Spacer(), std::move(account), VStack(std::move(groups), "center"), Spacer()});
    auto scroll = ScrollView(std::move(content), "vertical", true);
    constexpr double infinity = std::numeric_limits<double>::infinity();
    auto black = ColorFill(platform::ui::Color::black(), "black");
    black.frameLimits(0, infinity, 0, infinity).ignoresSafeArea();
    scroll.background(std::move(black));
    return scroll;
}

} // namespace tovix
