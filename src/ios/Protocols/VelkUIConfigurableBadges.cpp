// Classification, audio-description and caption badges, the progress bar and the hero play button.
#include <algorithm>

#include "platform/core/RawValue.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"
#include "src/ios/Extensions/UIImageLoading.hpp"
#include "src/ios/Extensions/ViewOperations.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/shared/EnumsOptionsSets/VelkClassificationType.hpp"

namespace tovix {

namespace ui = platform::ui;

// With two other views in the stack, indexes 0, 1 and 2 insert and 3 or more append, so an index
// past the end never reaches insertArrangedSubview. A missing index appends as well.
// configureClassificationView and configureBadge both place their views through here.
void VelkUIConfigurable::add(const std::shared_ptr<ui::View>& view, ui::StackView& toStackview,
                             std::optional<std::size_t> atIndex) const {
    // A view already in the stack is counted without itself: moving the last view to the
    // position just past it would otherwise ask for an index beyond the remaining views.
    const auto& arranged = toStackview.arrangedSubviews();
    // The comparison is a bool that counts as 0 or 1: for the stack [a, b, c], adding c again
    // gives 2 and adding a new view gives 3.
    const std::size_t others =
        arranged.size() - (std::find(arranged.begin(), arranged.end(), view) != arranged.end());
    // Equality is allowed because inserting at the count of other views is the same as placing
    // last.
    if (atIndex && others >= *atIndex)
        toStackview.insertArrangedSubview(view, *atIndex);
    else
        toStackview.addArrangedSubview(view);
}

// Shows the badge when the item's code is a known VelkClassificationType. With no item or an
// unknown code the view is hidden and loses its label, but its image, traits and place in the
// stack stay as they were.
void VelkUIConfigurable::configureClassificationView(const std::shared_ptr<ui::ImageView>& imageView,
                                                     const std::optional<ClassificationDescription>& item,
                                                     const std::shared_ptr<ui::StackView>& stackview,
                                                     std::optional<std::size_t> atIndex) const {
    ui::requireMainThread("VelkUIConfigurable", "configureClassificationView");
    bool hidden = true;
    std::optional<std::string> spoken;
    if (item) {
        // The raw code comes from the item and may match no enumerator; the conversion then yields
        // nothing and hidden keeps its initial true.
        if (auto type = platform::fromRawValue<VelkClassificationType>(item->code)) {
            imageView->setImage(UIImage::withAsset(iconImageAsset(*type)));
            spoken = item->accessibilityText;
            imageView->setAccessibilityTraits(ui::AccessibilityTraits::staticText());
            if (stackview)
                add(imageView, *stackview, atIndex);
            hidden = false;
        }
    }
    // Set on both paths, so a reused view does not go on speaking the rating of its former item.
    imageView->setAccessibilityLabel(spoken);
    imageView->setHidden(hidden);
}

// Common work of the audio-description and caption badges. All styling happens in the load's
// completion, which runs once the image is there or has failed; for a packaged image that can be
// before this method returns.
void VelkUIConfigurable::configureBadge(const std::shared_ptr<ui::ImageView>& imageView,
                                        const std::optional<BadgeDescription>& item,
                                        const std::shared_ptr<ui::StackView>& stackview,
                                        std::optional<std::size_t> atIndex) const {
    ui::requireMainThread("VelkUIConfigurable", "configureBadge");
    // An adopter that is not VelkThemeable ends in platform::fatal here, before a load starts. The
    // text names both public callers because either may have led here.
    const auto& themed = themeable("configureAudioDescriptionView / configureClosedCaptionView");
    // The completion captures the adopter as plain pointers, which do not keep it alive. This weak
    // reference tells it whether they may still be used, while the image view and the stack are
    // held by shared pointers and outlive the load.
    std::weak_ptr<bool> alive = alive_;
    const auto* self = this;
    const auto* theme = &themed;
    std::optional<std::string> path;
    std::optional<std::string> spoken;
    // Without an item the path stays empty and the load is still started, so its failure branch
    // hides and clears the view through the same code as a missing image.
    if (item) {
        path = item->iconName;
        spoken = item->accessibilityText;
    }
    UIImage::loadImagePath(path, [alive, self, theme, imageView, stackview, atIndex, spoken](const LoadImageResult& result) {
        if (result.isSuccess()) {
            imageView->setImage(result.value());
            imageView->setHidden(false);
        } else {
            // The old image is dropped, unlike in configureClassificationView, so a reused view
            // cannot show the former badge if something unhides it later.
            imageView->setImage(nullptr);
            imageView->setHidden(true);
        }
        // Both plain pointers, self and theme, belong to the adopter and are touched only where
        // this flag is true. With the adopter gone, the tint is reset to none and the view is not
        // placed.
        bool adopterLives = !alive.expired();
        // The theme is asked when the result arrives, not when the load began, so a theme changed
        // in between is the one that colours the badge.
        imageView->setTintColor(adopterLives ? std::optional<ui::Color>(theme->theme().primaryTextColor())
                                             : std::nullopt);
        imageView->setBackgroundColor(ui::Color::clear());
        imageView->setAccessibilityTraits(ui::AccessibilityTraits::staticText());
        // Placement does not depend on the load's success: a hidden badge still takes its position
        // in the stack.
        if (stackview && adopterLives)
            self->add(imageView, *stackview, atIndex);
        imageView->setAccessibilityLabel(spoken);
    });
}

// Takes the same path as configureClosedCaptionView, so a change in configureBadge alters both
// badges.
void VelkUIConfigurable::configureAudioDescriptionView(const std::shared_ptr<ui::ImageView>& audioDescription,
                                                       const std::optional<BadgeDescription>& item,
                                                       const std::shared_ptr<ui::StackView>& stackview,
                                                       std::optional<std::size_t> atIndex) const {
    configureBadge(audioDescription, item, stackview, atIndex);
}

void VelkUIConfigurable::configureClosedCaptionView(const std::shared_ptr<ui::ImageView>& ccView,
                                                    const std::optional<BadgeDescription>& item,
                                                    const std::shared_ptr<ui::StackView>& stackview,
                                                    std::optional<std::size_t> atIndex) const {
    configureBadge(ccView, item, stackview, atIndex);
}

// Without a percentage the bar is only hidden and keeps its former progress and colours. Zero is a
// value like others: it shows the bar with nothing filled. The theme is looked up first, so a
// non-themeable adopter fails even when there is nothing to show.
void VelkUIConfigurable::configureProgressView(ui::ProgressView& progressView, std::optional<float> percentage) const {
    const auto& themed = themeable("configureProgressView");
    ui::requireMainThread("VelkUIConfigurable", "configureProgressView");
    if (!percentage) {
        progressView.setHidden(true);
        return;
    }
    // Passed on unscaled, so 0.25 means a quarter of the bar; callers must divide a value of 25
    // themselves.
    progressView.setProgress(*percentage);
    progressView.setTrackTintColor(ui::Color::clear());
    progressView.setProgressTintColor(themed.theme().accentColor());
    progressView.setIsAccessibilityElement(false);
    progressView.setProgressViewStyle(ui::ProgressViewStyle::bar);
    progressView.setHidden(false);
}

// The view is shown when the link has a title or the item has secondary text. Progress alone does
// not show it, and a hidden view is still given its link and its tap target.
void VelkUIConfigurable::configurePlumePlayButton(PlumeVideoHeroPlayView& playView,
                                                  const std::optional<PlayDescription>& item,
                                                  const TargetEvent& event) const {
    ui::requireMainThread("VelkUIConfigurable", "configurePlumePlayButton");
    bool hidden = true;
    playView.setBrand(plume::PlumeBrand::tovix);
    // Emptied before the title is looked for, so a reused view without a new title does not keep
    // the former one; the secondary text below is handled the same way.
    playView.setPrimaryText("");
    // Points into item, so it holds only for the duration of this call.
    const VelkLink* link = item && item->link ? &*item->link : nullptr;
    if (link && link->title) {
        playView.setPrimaryText(*link->title);
        hidden = false;
    }
    if (link && link->accessibilityText)
        playView.setAccessibilityValue(link->accessibilityText);
    playView.setSecondaryText("");
    if (item && item->secondaryText) {
        playView.setSecondaryText(*item->secondaryText);
        hidden = false;
    }
    playView.setProgressPercent(item ? item->progressPercent : std::nullopt);
    // The whole link travels with the inner button, where a tap handler can read it back through
    // userInfo. Without a link none is passed, so the button does not lead to the link of an
    // earlier configuration.
    setUserInfo(*playView.button(), link ? std::optional<platform::AnyValue>(platform::AnyValue::box(*link))
                                         : std::nullopt);
    registerTargetEvent(*playView.button(), event, ui::ControlEvents::touchUpInside());
    playView.setHidden(hidden);
}

} // namespace tovix
