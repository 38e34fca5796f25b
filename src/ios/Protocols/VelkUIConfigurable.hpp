#pragma once
// The mix-in through which screens, views, cells and the root coordinator configure the
// standard pieces of the interface. Adopting it gives three groups of operations:
// - any adopter: the app-wide bar appearance, the cast button, the classification badge, stack
//   insertion, the hero play button, link-button accessibility items, custom actions and the
//   collection-view look-ups;
// - an adopter that is also VelkThemeable: themed buttons, link rows, the audio-description and
//   caption badges and the progress bar (a programming fault otherwise: the program stops);
// - an adopter that is a screen (a view controller): the header bar, the close button and the
//   bar's look (likewise).
// Every call builds fresh objects and keeps no state; reused cells may call again, and each
// call overwrites what the previous one set (exceptions are noted per operation).
// Target events register once per (target, action, event) on a control (TargetEvent.hpp).
// Main thread only; badge image completions arrive on the main queue.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CastButton.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/IndexPath.hpp"
#include "platform/ui/ProgressView.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/View.hpp"
#include "src/ios/Components/PlumeVideoHeroPlayView/PlumeVideoHeroPlayView.hpp"
#include "src/ios/Protocols/ButtonItem.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/ios/Protocols/VelkAccessibility.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace platform::ui {
class ViewController;
}

namespace tovix {

class VelkThemeable;

// A rating badge's description.
struct ClassificationDescription {
    std::string code;
    std::optional<std::string> accessibilityText;
    bool operator==(const ClassificationDescription&) const = default;
};

// An audio-description or caption badge: the image path (a web address, a design-library asset
// or an image of the app's package) and the spoken text.
struct BadgeDescription {
    std::string iconName;
    std::optional<std::string> accessibilityText;
    bool operator==(const BadgeDescription&) const = default;
};

// The hero play button's description.
struct PlayDescription {
    std::optional<VelkLink> link;
    std::optional<std::string> secondaryText;
    std::optional<float> progressPercent;
    bool operator==(const PlayDescription&) const = default;
};

struct AccessibilityItem {
    std::optional<VelkAccessibility> sourceObj;
    TargetEvent event;
};

struct AccessibilityItemEntry {
    std::shared_ptr<platform::ui::View> view;
    std::optional<AccessibilityItem> accessibilityItem;
};

class VelkUIConfigurable {
public:
    VelkUIConfigurable() : alive_(std::make_shared<bool>(true)) {}
    VelkUIConfigurable(const VelkUIConfigurable&) : alive_(std::make_shared<bool>(true)) {}
    VelkUIConfigurable& operator=(const VelkUIConfigurable&) { return *this; }
    virtual ~VelkUIConfigurable() = default;

    // ---- any adopter: bar appearance and cast button
    // Navigation bars inside a VelkNavigationController: white tint, dark grey bar tint, not
    // translucent; bar button items inside a search bar: white tint. Records of the
    // application's appearance proxies.
    void configureAppWideUIAppearance() const;
    std::shared_ptr<platform::ui::CastButton> createChromeCastButton() const;
    std::shared_ptr<platform::ui::BarButtonItem> createChromeCastNavBarButton() const;

    // ---- screens: the header bar
    // Left [menu, logo, title] (no title for an active child sub-profile; left untouched for a
    // pushed screen on top of a stack of two or more), right [profiles, spacer, search, spacer,
    // cast] (the search pair left out when off). Both lists are replaced on every call.
    void configureHeaderNavigationItem(const HeaderTargetEvents& events, bool shouldDisplayLogo = true,
                                       bool shouldDisplaySearch = true,
                                       const std::optional<std::string>& title = std::nullopt);
    std::shared_ptr<platform::ui::BarButtonItem> configureCloseNavButton(const TargetEvent& event) const;
    void updateNavigationAppearance(bool isTransparent);

    // ---- themed adopters: buttons
    void configureButton(platform::ui::Button& button, const std::optional<ButtonItem>& display,
                         const TargetEvent& event, const std::optional<platform::ui::Color>& textColor = std::nullopt,
                         const std::optional<platform::ui::Color>& tintColor = std::nullopt,
                         const plume::PlumeTextStyleName& styleName = plume::PlumeTextStyleName::button) const;

    // ---- badges, progress and the hero play button
    // A code that matches no rating hides the view but keeps its previous image.
    void configureClassificationView(const std::shared_ptr<platform::ui::ImageView>& imageView,
                                     const std::optional<ClassificationDescription>& item,
                                     const std::shared_ptr<platform::ui::StackView>& stackview = nullptr,
                                     std::optional<std::size_t> atIndex = std::nullopt) const;
    // Inserted at the index when the stack holds at least that many views, else appended.
    void add(const std::shared_ptr<platform::ui::View>& view, platform::ui::StackView& toStackview,
             std::optional<std::size_t> atIndex) const;
    void configurePlumePlayButton(PlumeVideoHeroPlayView& playView, const std::optional<PlayDescription>& item,
                                  const TargetEvent& event) const;
    // Themed. The image loads by path; a local image shows before the call returns.
    void configureAudioDescriptionView(const std::shared_ptr<platform::ui::ImageView>& audioDescription,
                                       const std::optional<BadgeDescription>& item,
                                       const std::shared_ptr<platform::ui::StackView>& stackview = nullptr,
                                       std::optional<std::size_t> atIndex = std::nullopt) const;
    void configureClosedCaptionView(const std::shared_ptr<platform::ui::ImageView>& ccView,
                                    const std::optional<BadgeDescription>& item,
                                    const std::shared_ptr<platform::ui::StackView>& stackview = nullptr,
                                    std::optional<std::size_t> atIndex = std::nullopt) const;
    // Themed. No value only hides the bar.
    void configureProgressView(platform::ui::ProgressView& progressView, std::optional<float> percentage) const;

    // ---- link rows and accessibility
    // Themed. Buttons are reused by position (a reused one keeps the target it was made with),
    // extras hidden, never removed.
    void configureVelkLinkButton(const std::vector<VelkLink>& links, const std::shared_ptr<platform::ui::View>& parentView,
                                 const TargetEvent& event) const;
    std::optional<std::vector<AccessibilityItemEntry>>
    configureVelkLinkButtonAccessibilityItems(const platform::ui::View& parentView, const TargetEvent& event) const;
    std::optional<std::vector<std::shared_ptr<platform::ui::AccessibilityCustomAction>>>
    configureCustomActions(const std::vector<AccessibilityItemEntry>& items) const;
    std::optional<platform::ui::IndexPath> indexPathContaining(const std::shared_ptr<platform::ui::View>& view,
                                                               platform::ui::CollectionView& for_) const;
    std::shared_ptr<platform::ui::CollectionViewCell> cellContaining(const std::shared_ptr<platform::ui::View>& view,
                                                                     platform::ui::CollectionView& for_) const;

private:
    const VelkThemeable& themeable(const char* operation) const;
    platform::ui::ViewController& screen(const char* operation);
    void configureBadge(const std::shared_ptr<platform::ui::ImageView>& imageView,
                        const std::optional<BadgeDescription>& item,
                        const std::shared_ptr<platform::ui::StackView>& stackview,
                        std::optional<std::size_t> atIndex) const;

    // Gone with the adopter: completions that outlive it check it.
    std::shared_ptr<bool> alive_;
};

} // namespace tovix
