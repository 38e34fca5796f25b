/*
 * Draws a play button with two titles, an icon and an optional progress bar, coloured from a
 * brand. create() constructs the view and then loads its layout, whose outlets are filled with the
 * view as owner. Setters store their value and repaint: brand, base colour and progress go through
 * refreshStyle(), while each text restyles its own label. Assistive technology sees one button,
 * and activating it is forwarded to the inner button.
 */
#include "src/ios/Components/PlumeVideoHeroPlayView/PlumeVideoHeroPlayView.hpp"

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"

namespace tovix {

using platform::ui::Color;
using platform::ui::ControlEvents;
using platform::ui::ControlState;

// Scales brightness and keeps hue, saturation and alpha. A colour with no HSBA form comes back
// unchanged.
Color hueColorWithBrightnessAmount(const Color& color, double factor) {
    auto hsba = color.hsba();
    if (!hsba)
        return color;
    return Color::hsb(hsba->hue, hsba->saturation, factor * hsba->brightness, hsba->alpha);
}

// The amount is the share of brightness removed: 0.25 takes a brightness of 0.8 to 0.6, and 1
// gives black.
Color darker(const Color& color, double amount) {
    return hueColorWithBrightnessAmount(color, 1 - amount);
}

PlumeVideoHeroPlayView::PlumeVideoHeroPlayView(plume::PlumeBrand brand)
    : View(platform::ui::Rect{0, 0, 0, 0}), brand_(brand) {}

std::shared_ptr<PlumeVideoHeroPlayView> PlumeVideoHeroPlayView::create(plume::PlumeBrand brand) {
    auto view = std::make_shared<PlumeVideoHeroPlayView>(brand); // the store repaints nothing
    view->commonInit();
    return view;
}

std::shared_ptr<PlumeVideoHeroPlayView> PlumeVideoHeroPlayView::decode(const platform::ui::Coder&) {
    return create(plume::PlumeBrand::tovix);
}

void PlumeVideoHeroPlayView::commonInit() {
    // Content already loaded means setup is done; going on would add a second copy and reconnect
    // the outlets.
    if (contentView_)
        return;
    const std::string documentName = platform::ui::simpleTypeName<PlumeVideoHeroPlayView>();
    // Passing this view as the owner lets the layout connect its outlets, which is why they are
    // checked straight after.
    auto content = platform::ui::LayoutFactories::loadContentView(documentName, this);
    // The outlets are always used: a file that leaves one unconnected is a packaging fault.
    for (auto [bound, outlet] :
         {std::pair{static_cast<bool>(mainButton_), "mainButton"},
          std::pair{static_cast<bool>(primaryTitleLabel_), "primaryTitleLabel"},
          std::pair{static_cast<bool>(secondaryTitleLabel_), "secondaryTitleLabel"},
          std::pair{static_cast<bool>(playIconImageView_), "playIconImageView"},
          std::pair{static_cast<bool>(progressView_), "progressView"}})
        if (!bound)
            platform::fatal("The layout file '" + documentName + "' left the outlet " + outlet + " unconnected.");

    addSubview(content);
    // Must be off, or the constraints made from the content's own frame would conflict with the
    // four pins below.
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->leadingAnchor().constraintEqualTo(leadingAnchor())->setActive(true);
    content->trailingAnchor().constraintEqualTo(trailingAnchor())->setActive(true);
    content->topAnchor().constraintEqualTo(topAnchor())->setActive(true);
    content->bottomAnchor().constraintEqualTo(bottomAnchor())->setActive(true);
    // Set before refreshStyle() is called at the end, because that method returns at once while
    // there is no content view.
    contentView_ = content;

    playIconImageView_->setImage(plume::PlumeImageAsset::PlayFilled::_32().image());
    setBackgroundColor(Color::clear());

    // The view speaks for its parts as a single button, so each inner view is taken out of the
    // accessibility tree.
    setIsAccessibilityElement(true);
    mainButton_->setIsAccessibilityElement(false);
    primaryTitleLabel_->setIsAccessibilityElement(false);
    secondaryTitleLabel_->setIsAccessibilityElement(false);
    playIconImageView_->setIsAccessibilityElement(false);
    progressView_->setIsAccessibilityElement(false);
    setAccessibilityTraits(platform::ui::AccessibilityTraits::button());

    refreshStyle();
}

// Derives the colours and the progress bar afresh from the stored fields, so any setter can call
// it in any order. Before the layout is loaded it does nothing, and commonInit() applies the
// stored values later.
void PlumeVideoHeroPlayView::refreshStyle() {
    if (!contentView_)
        return;
    const Color base = useSecondaryColorAsBase_ ? plume::secondaryColor(brand_) : plume::primaryColor(brand_);
    mainButton_->setBackgroundImage(UIImage::withColor(base), ControlState::normal());
    // The pressed state uses a darker shade of the same base, so it follows the brand and the
    // choice of primary or secondary colour.
    mainButton_->setBackgroundImage(UIImage::withColor(darker(base)), ControlState::highlighted());
    playIconImageView_->setTintColor(plume::videoAlternateColor(brand_));
    // No value and zero differ: no value hides the bar, while 0 shows an empty one.
    if (!progressPercent_) {
        progressView_->setHidden(true);
        return;
    }
    // The value is passed on unscaled and without animation, so the bar jumps straight to it.
    progressView_->setProgress(*progressPercent_, false);
    progressView_->setProgressTintColor(plume::videoAlternateColor(brand_));
    progressView_->setTrackTintColor(Color::grey(0.0, 0.2));
    progressView_->setProgressViewStyle(platform::ui::ProgressViewStyle::bar);
    progressView_->setHidden(false);
}

// Applies text, style and colour together; the colour comes from the brand held at the time of the
// call.
void PlumeVideoHeroPlayView::restyle(plume::PlumeTextStyledLabel& label, const std::string& text) {
    label.setText(text);
    label.setPlumeTextStyleName(plume::PlumeTextStyleName::button);
    label.setTextColor(plume::videoAlternateColor(brand_));
}

void PlumeVideoHeroPlayView::setBrand(plume::PlumeBrand brand) {
    platform::ui::requireMainThread(kindName(), "setBrand");
    brand_ = brand;
    refreshStyle();
}

void PlumeVideoHeroPlayView::setUseSecondaryColorAsBase(bool value) {
    platform::ui::requireMainThread(kindName(), "setUseSecondaryColorAsBase");
    useSecondaryColorAsBase_ = value;
    refreshStyle();
}

void PlumeVideoHeroPlayView::setPrimaryText(std::string text) {
    platform::ui::requireMainThread(kindName(), "setPrimaryText");
    primaryText_ = std::move(text);
    // The label exists only once the layout is loaded; until then the text is just stored.
    if (primaryTitleLabel_)
        restyle(*primaryTitleLabel_, primaryText_);
}

void PlumeVideoHeroPlayView::setSecondaryText(std::string text) {
    platform::ui::requireMainThread(kindName(), "setSecondaryText");
    secondaryText_ = std::move(text);
    if (secondaryTitleLabel_)
        restyle(*secondaryTitleLabel_, secondaryText_);
}

void PlumeVideoHeroPlayView::setProgressPercent(std::optional<float> percent) {
    platform::ui::requireMainThread(kindName(), "setProgressPercent");
    progressPercent_ = percent;
    refreshStyle();
}

void PlumeVideoHeroPlayView::setUserInfo(std::optional<platform::AnyValue> info) {
    platform::ui::requireMainThread(kindName(), "setUserInfo");
    // Nothing drawn depends on this value, so no repaint follows.
    userInfo_ = std::move(info);
}

bool PlumeVideoHeroPlayView::accessibilityActivate() {
    // Sends the event a finished tap would send, so handlers registered on the inner button run
    // for assistive technology too. Returning true reports the activation as handled.
    mainButton_->sendActions(ControlEvents::touchUpInside());
    return true;
}

} // namespace tovix
