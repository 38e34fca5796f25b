/*
 * Builds the explanation of a settings row as a column of one or two texts, aligned to the leading
 * side with no gap between them.
 */
#include "src/ios/Components/Settings/SettingItem/VelkSettingDescriptionView.hpp"

#include "src/ios/Components/Settings/SettingItem/VelkSettingColorPallet.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/PlumeText.hpp"

namespace tovix {

using namespace platform::declarative;

Node VelkSettingDescriptionView::body(Context&) const {
    std::vector<Node> children;
    // descriptionColor goes to this text only; the link's label below is given no colour here.
    auto text = embed(PlumeText(description.text, plume::PlumeTextStyleName::body));
    text.padding(19, Edge::leading).foregroundColor(descriptionColor).multilineTextAlignment("leading");
    children.push_back(std::move(text));
    // Without a link the column holds the text alone, and both linkText and linkKey go unused.
    if (description.link) {
        auto label = embed(PlumeText(description.linkText.value_or(description.link->absoluteString()),
                                     plume::PlumeTextStyleName::body));
        label.multilineTextAlignment("leading").frameLimits(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                            "leading");
        auto link = Link(std::move(label), *description.link);
        // The key sits on the link itself, not on its label.
        link.keyed(linkKey).padding(19, Edge::leading);
        children.push_back(std::move(link));
    }
    return VStack(std::move(children), "leading", 0);
}

} // namespace tovix
