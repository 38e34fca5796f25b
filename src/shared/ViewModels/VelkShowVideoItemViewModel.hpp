#pragma once
// One episode or extra row of the show page: the catalogue video it wraps and every value the
// row cell shows, each worked out anew on every read (nothing is cached, so a flipped flag or a
// new answer of the progress provider shows at the next read). Holds the row's two pieces of
// view state, which only its owner changes: whether the details are collapsed and whether the
// screen is in regular width. The show page's view model and the screen share the one object,
// so a collapse survives the row's reload. Main thread only (a debug build stops a
// row made elsewhere).
//
// Details count as hidden while the row is collapsed in compact width; in regular width they
// always show and the collapse flag only changes the control.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/LinkReferrer.hpp"
#include "platform/core/Url.hpp"
#include "restkit/src/tovix/Video/Video.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Core/VelkProgressValuesModel.hpp"
#include "src/shared/EnumsOptionsSets/VelkStatusTheme.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/ViewModels/VelkShowShareInfo.hpp"
#include "src/shared/ViewModels/VelkShowVideoDurationItem.hpp"

namespace tovix {

// The row's collapse/expand control: the chevron's icon name and what it says.
struct VelkShowCollapseExpandItem {
    std::string iconName;
    std::string accessibilityText;
    bool operator==(const VelkShowCollapseExpandItem&) const = default;
};

// The cast block of a row.
struct VelkShowCastItem {
    std::string title;
    std::string names;
    bool operator==(const VelkShowCastItem&) const = default;
};

// A titled group of link buttons (a row's related links, the summary's related and find-us groups).
struct VelkShowLinksItem {
    std::string title;
    std::vector<VelkLink> links;
    bool operator==(const VelkShowLinksItem&) const = default;
};

class VelkShowVideoItemViewModel {
public:
    // Null store or configuration: the shared one.
    static std::shared_ptr<VelkShowVideoItemViewModel>
    create(restkit::Video model, std::shared_ptr<const ProgressValuesProvider> progressProvider,
           std::shared_ptr<VelkLocalStorage> localStorage, std::shared_ptr<const VelkConfig> velkConfig,
           std::optional<analytics::LinkReferrer> linkReferrer);
    // With the shared store and configuration.
    static std::shared_ptr<VelkShowVideoItemViewModel>
    create(restkit::Video model, std::shared_ptr<const ProgressValuesProvider> progressProvider,
           std::optional<analytics::LinkReferrer> linkReferrer);

    VelkShowVideoItemViewModel(restkit::Video model,
                               std::shared_ptr<const ProgressValuesProvider> progressProvider,
                               std::shared_ptr<VelkLocalStorage> localStorage,
                               std::shared_ptr<const VelkConfig> velkConfig,
                               std::optional<analytics::LinkReferrer> linkReferrer);
    virtual ~VelkShowVideoItemViewModel() = default;

    // --- stored state ---
    bool isCollapsed = true;
    bool isRegularWidth = false;
    const restkit::Video model;
    const std::shared_ptr<VelkLocalStorage> localStorage;
    const std::shared_ptr<const VelkConfig> velkConfig;
    const std::shared_ptr<const ProgressValuesProvider> progressProvider;
    std::optional<analytics::LinkReferrer> linkReferrer;

    // --- display values, computed on each read ---
    bool isCollapsedInCompactWidth() const { return isCollapsed && !isRegularWidth; }
    VelkShowCollapseExpandItem collapseExpand() const;
    // The display subtitle, the empty text without one.
    std::string title() const;
    std::optional<platform::Url> keyartImageUrl() const;
    std::optional<std::string> descriptionText() const;
    std::optional<ClassificationDescription> classification() const;
    std::optional<std::string> classificationAdvice() const;
    std::optional<BadgeDescription> closedCaption() const;
    std::optional<BadgeDescription> audioDescription() const;
    std::string audioDescriptionAccessibilityText() const;
    std::optional<VelkShowCastItem> cast() const;
    std::optional<VelkShowLinksItem> relatedLinks() const;
    std::optional<std::uint64_t> videoProgressSeconds() const;
    std::optional<VelkLink> playLink() const;
    // User info: a VelkShowShareInfo.
    std::optional<VelkLink> shareLink() const;
    std::optional<std::string> unavailableText() const;
    std::optional<VelkShowVideoDurationItem> duration() const;
    // Watched seconds over the duration, not clamped; none for a duration of 0.
    std::optional<float> resumeProgress() const;
    std::optional<std::string> progressAccessible() const;
    std::optional<VelkStatusTheme> statusTheme() const;
    std::optional<std::string> broadcastAvailableText() const;
};

// The classification badge of a catalogue code: none without a code or for a code the app
// does not know.
std::optional<ClassificationDescription> classificationDescription(const std::optional<std::string>& code);

} // namespace tovix
