#pragma once
// The values of one episode or extra row that the show page hands to its row cell. A plain
// value: the show page view model builds it, the cell reads it through its refresh operations.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Url.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkShowVideoDurationItem.hpp"
#include "src/shared/EnumsOptionsSets/VelkStatusTheme.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

// The row's collapse/expand control: the chevron's icon name and what it says.
struct VelkShowCollapseExpandItem {
    std::string iconName;
    std::string accessibilityText;
};

// The cast block of a row.
struct VelkShowCastItem {
    std::string title;
    std::string names;
};

// A titled group of link buttons (a row's related links, the summary's related and find-us groups).
struct VelkShowLinksItem {
    std::string title;
    std::vector<VelkLink> links;
};

struct VelkShowVideoItemViewModel {
    VelkShowCollapseExpandItem collapseExpand;
    std::optional<VelkStatusTheme> statusTheme;
    std::optional<VelkLink> playLink;
    std::optional<platform::Url> keyartImageUrl;
    std::optional<VelkShowVideoDurationItem> duration;
    std::optional<float> resumeProgress;
    std::optional<std::string> progressAccessible;
    std::string title;
    std::optional<ClassificationDescription> classification;
    std::optional<std::string> classificationAdvice;
    std::optional<BadgeDescription> closedCaption;
    std::optional<BadgeDescription> audioDescription;
    std::string audioDescriptionAccessibilityText;
    std::optional<std::string> broadcastAvailableText;
    std::optional<std::string> descriptionText;
    std::optional<VelkLink> shareLink;
    std::optional<VelkShowCastItem> cast;
    std::optional<VelkShowLinksItem> relatedLinks;
    std::optional<std::string> unavailableText;
    bool isCollapsed = true;
};

} // namespace tovix
