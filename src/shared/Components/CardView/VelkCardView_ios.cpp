/*
 * Fills a card's outlets from a data source and makes the surrounding cell one spoken button.
 * configureCard goes through its steps on the main thread; the first sets the main stack's axis,
 * and the text and image steps read that axis back from the stack instead of asking the data
 * source again. The accessibility step composes its label from what the earlier steps left in the
 * labels, badge and progress bar, so it has to follow them. clearCard empties the texts and the
 * picture without touching the layout.
 */
#include "src/shared/Components/CardView/VelkCardView_ios.hpp"

#include <string>

#include "platform/core/Fatal.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/LayoutFileLoading.hpp"
#include "src/ios/Extensions/TextExtensions.hpp"
#include "src/ios/Extensions/UIImageLoading.hpp"
#include "src/shared/Components/CardView/VelkCardSizing.hpp"

namespace tovix {

using platform::ui::LayoutAxis;

namespace {

// Turns an outlet into a plain reference, or stops the program with the outlet's name when it is
// null. Ownership stays with the shared_ptr, so the reference is good only while something still
// holds the view.
template <class T> T& required(const std::shared_ptr<T>& outlet, const char* name) {
    if (!outlet)
        platform::fatal(std::string("The layout file 'VelkCardView_ios' left the outlet ") + name +
                        " unconnected.");
    return *outlet;
}

} // namespace

VelkCardView_ios::VelkCardView_ios(platform::ui::Rect frame) : View(frame) {}

// The lookup name is derived from the type by the same simpleTypeName call that
// registerVelkCardViewLayout() uses for its key, so registration has to come first.
std::shared_ptr<VelkCardView_ios> VelkCardView_ios::create() {
    return loadView<VelkCardView_ios>(platform::ui::simpleTypeName<VelkCardView_ios>(), nullptr);
}

void VelkCardView_ios::configureCard(const VelkCardViewDataSource& dataSource,
                                     platform::ui::View& parentCell) {
    platform::ui::requireMainThread(kindName(), "configureCard");
    configureCardDimensions(dataSource);
    configureTextLabels(dataSource);
    configureBackground(dataSource);
    configureImageContainer(dataSource);
    configureProgressView(dataSource);
    configureAccessibility(parentCell);
    // The returned reference is dropped: the call is here for its null check before the pointer
    // itself is handed on.
    required(imageContainer, "imageContainer");
    // Comes after configureTextLabels because both set the labels' line counts and the larger-text
    // value has to win.
    configureAccessibilityLargerTextEnabled(ViewAccessibilityEnvironment(imageContainer));
}

void VelkCardView_ios::clearCard() {
    platform::ui::requireMainThread(kindName(), "clearCard");
    required(primaryLabel, "primaryLabel").setText(std::string());
    required(secondaryLabel, "secondaryLabel").setText(std::string());
    auto& image = required(imageView, "imageView");
    // Cancelled before the image is emptied, so a load still under way cannot fill it again.
    cancelImageLoad(image);
    image.setImage(nullptr);
}

void VelkCardView_ios::configureCardDimensions(const VelkCardViewDataSource& dataSource) {
    auto& stack = required(mainStackView, "mainStackView");
    if (dataSource.isVerticalLayout()) {
        stack.setAxis(LayoutAxis::vertical);
        stack.setAlignment(platform::ui::StackViewAlignment::fill);
        // The negative spacing lets the text stack overlap the image container by 6 points.
        stack.setSpacing(-6);
    } else {
        stack.setAxis(LayoutAxis::horizontal);
        stack.setAlignment(platform::ui::StackViewAlignment::top);
        stack.setSpacing(8);
    }
    stack.setDistribution(platform::ui::StackViewDistribution::fill);

    applyCardSize(dataSource, traitCollection(), widthConstraint, heightConstraint);
    required(topPaddingForStatusTagConstraint, "topPaddingForStatusTagConstraint")
        .setConstant(dataSource.ignoreTopReservedPaddingForStatus() ? 0 : 12);
}

void VelkCardView_ios::configureTextLabels(const VelkCardViewDataSource& dataSource) {
    struct Entry {
        plume::PlumeTextStyledLabel* label;
        std::int64_t lines;
        std::optional<TextStyleItem> item;
    };
    const auto primaryLines = dataSource.primaryTextNumberOfLines();
    auto primaryItem = dataSource.primaryTextStyleItem();
    const auto secondaryLines = dataSource.secondaryTextNumberOfLines();
    auto secondaryItem = dataSource.secondaryTextStyleItem();
    const Entry entries[] = {
        {&required(primaryLabel, "primaryLabel"), primaryLines, std::move(primaryItem)},
        {&required(secondaryLabel, "secondaryLabel"), secondaryLines, std::move(secondaryItem)}};

    // Relies on configureCardDimensions having set the axis for this same data source.
    const bool vertical = required(mainStackView, "mainStackView").axis() == LayoutAxis::vertical;
    if (labelStackTopSpacer)
        labelStackTopSpacer->setHidden(vertical);
    // Can only hide, never show: a side-by-side card keeps the spacer unless the data source hides
    // it, and a stacked card has it hidden either way.
    if (dataSource.hideLabelStackTopSpacer() && labelStackTopSpacer)
        labelStackTopSpacer->setHidden(true);
    if (primaryLabelSpacerConstraint)
        primaryLabelSpacerConstraint->setActive(!vertical);

    for (const auto& entry : entries) {
        if (entry.item) {
            entry.label->setNumberOfLines(static_cast<int>(entry.lines));
            tovixText(*entry.label, *entry.item);
        } else {
            entry.label->setText(std::string());
        }
    }
}

void VelkCardView_ios::configureBackground(const VelkCardViewDataSource& dataSource) {
    setBackgroundColor(dataSource.backgroundColor());
    required(backgroundView, "backgroundView").setBackgroundColor(dataSource.backgroundColor());
    // The trailing and bottom constraints measure from the card's far edges, so their constants
    // are negated: a horizontal margin of 16 gives 16 leading and -16 trailing, an inset on both
    // sides.
    const double horizontal = dataSource.horizontalMargin();
    const double vertical = dataSource.verticalMargin();
    if (leadingMarginConstraint)
        leadingMarginConstraint->setConstant(horizontal);
    if (trailingMarginConstraint)
        trailingMarginConstraint->setConstant(-horizontal);
    if (mainTopConstraint)
        mainTopConstraint->setConstant(vertical);
    if (mainBottomConstraint)
        mainBottomConstraint->setConstant(-vertical);
}

void VelkCardView_ios::configureImageContainer(const VelkCardViewDataSource& dataSource) {
    auto& container = required(imageContainer, "imageContainer");
    auto& overlay = required(richMediaOverlayView, "richMediaOverlayView");
    auto& image = required(imageView, "imageView");

    // A card can be configured again, so the width of the previous run is switched off first;
    // otherwise it would still bind a card that is now stacked, or compete with the new width.
    if (imageWidth)
        imageWidth->deactivate();
    imageWidth = nullptr;
    if (required(mainStackView, "mainStackView").axis() == LayoutAxis::horizontal) {
        // The width is tied to the superview, so a card outside a view tree gets none. With a
        // parent 320 wide the image is 320 × 0.4 = 128 wide, and 72 high by the layout file's 9:16
        // ratio.
        if (auto parent = superview()) {
            std::shared_ptr<platform::ui::BuilderConstraint> made;
            image.makeConstraints([&](platform::ui::ConstraintMaker& m) {
                made = m.width().equalTo(parent->widthAnchor()).multipliedBy(0.4).constraint();
            });
            imageWidth = made;
        }
    }

    overlay.setType(dataSource.richMediaOverlayType());
    image.setBackgroundColor(dataSource.theme().imageBackgroundColor());
    image.setAccessibilityIgnoresInvertColors(true);
    container.bringSubviewToFront(richMediaOverlayView);

    if (const auto path = dataSource.imagePath()) {
        loadImagePath(imageView, *path, std::nullopt, false);
    } else {
        cancelImageLoad(image);
        image.setImage(nullptr);
    }
}

void VelkCardView_ios::configureProgressView(const VelkCardViewDataSource& dataSource) {
    auto& bar = required(resumeProgressView, "resumeProgressView");
    // Calls the two-argument overload of VelkUIConfigurable, which this member would hide without
    // the using-declaration in the header.
    configureProgressView(bar, dataSource.progressPercentage());
    if (const auto seconds = dataSource.progressSeconds())
        bar.setAccessibilityLabel(formatVideoProgressAccessible(*seconds));
}

void VelkCardView_ios::configureAccessibility(platform::ui::View& parentCell) {
    parentCell.setIsAccessibilityElement(true);
    // Parts are joined in reading order, each closed by a full stop and a space: "News", "Today"
    // and a badge spoken as "Video" give "News. Today. Video. ".
    std::string label = required(primaryLabel, "primaryLabel").text().value_or("") + ". ";
    if (const auto& secondary = required(secondaryLabel, "secondaryLabel").text();
        secondary && !secondary->empty())
        label += *secondary + ". ";
    auto& overlay = required(richMediaOverlayView, "richMediaOverlayView");
    if (!overlay.type().isNone())
        label += overlay.accessibilityLabel().value_or("") + ". ";
    auto& bar = required(resumeProgressView, "resumeProgressView");
    // A hidden bar adds nothing, even if it still carries a label from an earlier configuration.
    if (!bar.isHidden())
        if (const auto spoken = bar.accessibilityLabel())
            label += *spoken + ". ";
    parentCell.setAccessibilityLabel(label);
    parentCell.setAccessibilityTraits(platform::ui::AccessibilityTraits::button());
}

void VelkCardView_ios::configureAccessibilityLargerTextEnabled(
    const UIAccessibilityEnvironment& accessibilityEnvironment) {
    // On this early return the line counts chosen by configureTextLabels stand.
    if (!accessibilityEnvironment.isAccessibilityCategorySetAboveSmall())
        return;
    for (auto* label :
         {&required(primaryLabel, "primaryLabel"), &required(secondaryLabel, "secondaryLabel")}) {
        label->setAdjustsFontSizeToFitWidth(true);
        label->setNumberOfLines(4);
    }
}

} // namespace tovix
