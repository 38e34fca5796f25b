/*
 * Builds the login prompt, lays it out for the current window and turns its taps into delegate
 * calls and analytics. viewDidLoad() creates the fixed parts once; after that each layout pass
 * gathers its inputs, compares them with those last applied and reworks constraints, gradient and
 * picture only on a difference. The background description may arrive at any time through
 * setBackgroumdImage(), and the picture's size depends on it and on the width class found by the
 * layout pass. Text size changes come by notification, outside that comparison.
 */
#include "src/ios/Screens/LoginUplift/VelkLoginUpliftViewController.hpp"

#include <cmath>

#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/ContentType.hpp"
#include "analytics/src/Core/LinkReferrer.hpp"
#include "analytics/src/Core/UserConsent.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/ViewRecords.hpp"
#include "platform/ui/Window.hpp"
#include "platform/vendor/imagecache/WebImage.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"
#include "src/tvOS/Components/StaticContentManager/VelkStaticContentManager.hpp"

namespace tovix {

namespace ui = platform::ui;
using plume::PlumeBreakPoint;
using plume::PlumeTextStyleName;

namespace {

constexpr double kEnlargement = 1.28;

// The bound is inclusive: medium itself is already enlarged.
bool isEnlarged(PlumeBreakPoint breakpoint) {
    return breakpoint >= PlumeBreakPoint(PlumeBreakPoint::medium);
}

} // namespace

// Every view is created here but none is attached, so the getters have views to hand out before
// the screen's own view is loaded.
VelkLoginUpliftViewController::VelkLoginUpliftViewController()
    : gradientColor_(UIColor::fromHexString("#1E2124", 1)), backgroundImageView_(ui::ImageView::create()),
      gradientView_(VelkGradientView::create()), logoImageView_(ui::ImageView::create()),
      privacyButton_(VelkPaddedButton::create(PlumeTextStyleName::utility)),
      learnVelkAccountButton_(VelkPaddedButton::create(PlumeTextStyleName::utility)),
      getStartedButton_(VelkPaddedButton::create()), descLabel_(plume::PlumeTextStyledLabel::create()),
      titleLabel_(plume::PlumeTextStyledLabel::create()), contentContainer_(ui::View::create()),
      scrollView_(ui::ScrollView::create()) {}

// Works before the view is loaded too: the size constraints do not exist yet, so only the picture
// request goes out, and the first layout pass applies the size. After loading, the size changes at
// once, and the next pass sees the new description as a changed input and refreshes again.
void VelkLoginUpliftViewController::setBackgroumdImage(std::optional<BackgroundImage> image) {
    ui::requireMainThread("VelkLoginUpliftViewController", "setBackgroumdImage");
    backgroumdImage_ = std::move(image);
    refreshBackgroundImage();
}

std::optional<std::string> VelkLoginUpliftViewController::canonicalUrl() const {
    return VelkConfig::shared()->analyticsBaseUri + "/login-prompt";
}

std::shared_ptr<const VelkConfig> VelkLoginUpliftViewController::velkConfig() const {
    return VelkConfig::shared();
}

// ---- loading

void VelkLoginUpliftViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    if (auto nav = navigationController())
        nav->setNavigationBarHidden(true, false);
    view()->setBackgroundColor(gradientColor_);
    configureUI();
    setupNotification();
}

// Only the picture and the gradient get constraints here. The logo, labels and buttons are merely
// styled, since their placement depends on the layout chosen in a later pass. Taking
// shared_from_this() requires a shared owner, so this cannot run from the constructor.
void VelkLoginUpliftViewController::configureUI() {
    auto root = view();
    auto self = std::static_pointer_cast<VelkLoginUpliftViewController>(shared_from_this());

    root->addSubview(backgroundImageView_);
    backgroundImageView_->setContentMode(ui::ContentMode::scaleAspectFill);
    // The description's size governs the picture's frame: no rule ties it to the root's size.
    std::shared_ptr<ui::BuilderConstraint> width, height, centerX, centerY;
    // Starting values only: zero size, centred on the root's top left corner. The constraints are
    // kept as handles so that later code can change their constants without making them again.
    backgroundImageView_->makeConstraints([&](ui::ConstraintMaker& m) {
        width = m.width().equalTo(0.0).constraint();
        height = m.height().equalTo(0.0).constraint();
        centerX = m.centerX().equalTo(root->leftAnchor()).constraint();
        centerY = m.centerY().equalTo(root->topAnchor()).constraint();
    });
    // The handles hold their records once the block has made them.
    backgroundWidth_ = width->layoutConstraints().front();
    backgroundHeight_ = height->layoutConstraints().front();
    backgroundCenterX_ = centerX->layoutConstraints().front();
    backgroundCenterY_ = centerY->layoutConstraints().front();

    // Added after the picture so that it lies over it. Both stops are the backdrop's own colour,
    // from fully transparent to opaque, which lets the picture fade into the view's background
    // without a visible edge.
    root->addSubview(gradientView_);
    gradientView_->setColors({gradientColor_.withAlphaComponent(0), gradientColor_});
    gradientView_->makeConstraints([&](ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });

    logoImageView_->setImage(UIImage::withAsset(VelkImageAsset::tovixLogoColor));

    ui::setIndicatorStyle(*scrollView_, ui::ScrollIndicatorStyle::white);

    // The title and the tint are set separately to the same colour; change both together or the
    // icon and its text will differ.
    const auto smallButton = [&](VelkPaddedButton& button, const char* title, const char* image) {
        button.setTitle(std::string(title), UIColor::tovixWhite70());
        button.setImage(ui::Image::named(image), 4, std::nullopt);
        button.setPaddingRule(VelkPaddedButton::PaddingRule::custom(ui::EdgeInsets{8, 0, 8, 0}));
        button.setTintColor(UIColor::tovixWhite70());
    };
    // Keyed by their roles, for tools that name elements.
    privacyButton_->setElementKey("privacy-at-the-velk");
    learnVelkAccountButton_->setElementKey("tell-me-more-about-velk-accounts");
    getStartedButton_->setElementKey("log-in-to-watch");
    smallButton(*privacyButton_, privacyTitle, lockImageName);
    privacyButton_->addTarget(self, "didTapPrivacyWithButton:", &VelkLoginUpliftViewController::didTapPrivacy,
                              ui::ControlEvents::touchUpInside());
    smallButton(*learnVelkAccountButton_, learnMoreTitle, infoImageName);
    learnVelkAccountButton_->addTarget(self,
                                       "didTapFaqWithButton:", &VelkLoginUpliftViewController::didTapFaq,
                                       ui::ControlEvents::touchUpInside());

    // Zero means no line limit. The title text holds a line break of its own and may wrap further
    // at narrow widths.
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextColor(ui::Color::white());
    titleLabel_->setText(std::string(titleText));
    titleLabel_->setAccessibilityTraits(ui::AccessibilityTraits::header());

    descLabel_->setNumberOfLines(0);
    descLabel_->setTextColor(ui::Color::white());
    descLabel_->setPlumeTextStyleName(PlumeTextStyleName::bodyLarge);
    descLabel_->setText(std::string(descriptionText));

    getStartedButton_->setTitle(std::string(loginTitle), ui::Color::black());
    getStartedButton_->setBackgroundColor(UIColor::tovixTovixPrimary());
    getStartedButton_->layer()->setCornerRadius(4);
    getStartedButton_->addTarget(
        self, "didTapGetStartedWithButton:", &VelkLoginUpliftViewController::didTapGetStarted,
        ui::ControlEvents::touchUpInside());
}

void VelkLoginUpliftViewController::setupNotification() {
    auto self = std::static_pointer_cast<VelkLoginUpliftViewController>(shared_from_this());
    platform::notifications::NotificationCenter::defaultCenter()->addObserver(
        self, &VelkLoginUpliftViewController::didChangeContentSizeCategory,
        std::string(ui::Environment::contentSizeCategoryDidChangeNotification));
}

// Text size is not among the layout inputs, so a pass after this change could find nothing new and
// skip applyLayout(). The alpha is therefore updated here directly, and both labels are told that
// their measured sizes no longer hold.
void VelkLoginUpliftViewController::didChangeContentSizeCategory(
    const platform::notifications::Notification&) {
    updateBackgroundImageAlpha();
    titleLabel_->invalidateIntrinsicContentSize();
    descLabel_->invalidateIntrinsicContentSize();
}

ui::ContentSizeCategory VelkLoginUpliftViewController::contentSizeCategory() const {
    return ui::Application::shared()->preferredContentSizeCategory();
}

// ---- appearance

void VelkLoginUpliftViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    ui::flashScrollIndicators(*scrollView_);
    auto self = std::static_pointer_cast<const VelkLoginUpliftViewController>(shared_from_this());
    emitScreenViewEventAfterUpdatingUserState(self, self);
}

// ---- the layout pass

void VelkLoginUpliftViewController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    // The pass below lays the root out once more; that inner pass has nothing of its own to do.
    if (inLayoutPass_)
        return;
    // Lowered again only on the method's last line, so a return added in between would leave it
    // raised and every later pass would stop at the check above.
    inLayoutPass_ = true;
    const auto width = view()->frame().size.width;
    // Converting a non-finite width to an integer is undefined, so it becomes -1 instead. A finite
    // 767.6 counts as 767. A width for which forWidth() has no class falls back to extraSmall.
    const auto truncated = std::isfinite(width) ? static_cast<std::int64_t>(std::trunc(width)) : -1;
    breakpoint_ = PlumeBreakPoint::forWidth(truncated).value_or(PlumeBreakPoint::extraSmall);
    updateTitleTextStyle();

    // Must follow the assignment of breakpoint_, which chooseLayout() reads; otherwise the layout
    // would be chosen from the previous pass's width class.
    LayoutInputs inputs{view()->frame().size, breakpoint_, chooseLayout(), isSplitOrSlideOver(),
                        backgroumdImage_};
    // applied_ is empty before the first pass, which therefore counts as changed. Turning a pad
    // from 1024 by 768 to 768 by 1024 changes the root size and reapplies everything; a second
    // pass at 768 by 1024 compares equal and leaves the constraints alone.
    const bool changed = !applied_ || *applied_ != inputs;
    if (changed) {
        applied_ = inputs;
        setLayout(inputs.layout);
    }
    applyLogoDropShadow();
    view()->layoutIfNeeded();
    // A new width class can switch the enlargement on or off, so the picture's size has to be
    // worked out again even when the description is the same.
    if (changed)
        refreshBackgroundImage();
    inLayoutPass_ = false;
}

void VelkLoginUpliftViewController::updateTitleTextStyle() {
    const auto style = breakpoint_ == PlumeBreakPoint(PlumeBreakPoint::extraSmall)
                           ? PlumeTextStyleName::headlineLarge
                           : PlumeTextStyleName::headlineXLarge;
    // Passes come often, so the label is touched only when the style really differs.
    if (titleLabel_->plumeTextStyleName() != style)
        titleLabel_->setPlumeTextStyleName(style);
}

// A pad in split view is judged by width, like a phone: class small or below gives portrait even
// when the device is held sideways. Only a full-screen pad asks for the orientation.
VelkLoginUpliftViewController::Layout VelkLoginUpliftViewController::chooseLayout() const {
    if (isPad() && !isSplitOrSlideOver())
        return isLandscape() ? Layout::landscape : Layout::portrait;
    return breakpoint_ <= PlumeBreakPoint(PlumeBreakPoint::small) ? Layout::portrait : Layout::landscape;
}

void VelkLoginUpliftViewController::setLayout(Layout layout) {
    layout_ = layout;
    applyLayout();
}

void VelkLoginUpliftViewController::applyLayout() {
    // unknown is the state before the first pass; chooseLayout() does not return it. The gradient
    // and alpha updates after the switch run for either layout, once its constraints are in place.
    switch (layout_) {
    case Layout::unknown:
        break;
    case Layout::portrait:
        applyPortraitLayout();
        break;
    case Layout::landscape:
        applyLandscapeLayout();
        break;
    }
    updateGradientEffect();
    updateBackgroundImageAlpha();
}

void VelkLoginUpliftViewController::applyLogoDropShadow() {
    auto layer = logoImageView_->layer();
    // A shadow is drawn outside the layer's bounds, so clipping to them would hide it.
    layer->setMasksToBounds(false);
    layer->setShadowColor(ui::Color::black().withAlphaComponent(0.5));
    // Only portrait shows the shadow. The other settings stay in place in landscape, where zero
    // opacity hides it.
    layer->setShadowOpacity(layout_ == Layout::portrait ? 1 : 0);
    layer->setShadowOffset(ui::Size{0, 4});
    layer->setShadowRadius(8);
    ui::BezierPath path;
    path.rect = logoImageView_->bounds();
    layer->setShadowPath(path);
    layer->setShouldRasterize(true);
    // A rasterized layer is drawn at scale 1 unless told otherwise, which would blur the logo on
    // denser screens.
    ui::setRasterizationScale(*logoImageView_, ui::Screen::main()->scale());
}

// Without a description nothing changes: an earlier size and picture stay as they are. For a 400
// by 300 description at class medium the view becomes 512 by 384 points, while the request is
// based on the description's own width, so at screen scale 2 it asks for 800 pixels.
void VelkLoginUpliftViewController::refreshBackgroundImage() {
    if (!backgroumdImage_)
        return;
    auto size = backgroumdImage_->size;
    if (isEnlarged(breakpoint_)) {
        size.width *= kEnlargement;
        size.height *= kEnlargement;
    }
    // The handles are null until configureUI() has run. Skipping equal values avoids marking
    // layout as needed for nothing.
    if (backgroundWidth_ && backgroundWidth_->constant() != size.width)
        backgroundWidth_->setConstant(size.width);
    if (backgroundHeight_ && backgroundHeight_->constant() != size.height)
        backgroundHeight_->setConstant(size.height);
    const double pixels = backgroumdImage_->size.width * ui::Screen::main()->scale();
    // Same guard as for the layout width, but a non-finite product asks for width 0.
    const auto pixelWidth = std::isfinite(pixels) ? static_cast<std::int64_t>(std::trunc(pixels)) : 0;
    auto url = VelkStaticContentManager::resourceURL(backgroumdImage_->path,
                                                     VelkStaticContentManager::Size::width(pixelWidth));
    platform::imagecache::setImage(backgroundImageView_, url, nullptr);
}

bool VelkLoginUpliftViewController::isSplitOrSlideOver() const {
    auto window = ui::Application::shared()->keyWindow();
    if (!window)
        return false;
    // Only widths are compared, and exactly: a window of full width but lesser height does not
    // count as split.
    return window->frame().size.width != ui::Screen::main()->bounds().size.width;
}

// ---- actions

void VelkLoginUpliftViewController::didTapGetStarted(ui::Control&) {
    // Sent before the delegate is called, so the event precedes the opening of the log-in page.
    emitModuleInteract(analytics::InteractedElement::button("login-accept"), 0);
    if (auto d = delegate.lock())
        d->didTapLoginButton();
}

void VelkLoginUpliftViewController::didTapFaq(ui::Control&) {
    if (auto d = delegate.lock())
        d->didTapLearnVelkAccountButton();
}

void VelkLoginUpliftViewController::didTapPrivacy(ui::Control&) {
    if (auto d = delegate.lock())
        d->didTapPrivacyButton();
}

void VelkLoginUpliftViewController::didDismissViewController(const std::shared_ptr<ui::ViewController>&) {
    if (auto d = delegate.lock())
        d->didDismissViewController(shared_from_this());
}

// Takes title, screen type and address from this screen's own analytics getters, so that a change
// there reaches these events as well. An absent value is sent as an empty string. The index goes
// only into the referrer.
void VelkLoginUpliftViewController::emitModuleInteract(const analytics::InteractedElement& element,
                                                       std::int64_t index) const {
    const std::string contentId = "login-prompt";
    const std::string title = gTitle().value_or("");
    const std::string screen = screenType().value_or("");
    const std::string context = uri().value_or("");
    analytics::LinkReferrer referrer(analytics::ModuleType::Screen, contentId, analytics::ContentSource::app,
                                     index, title, contentId, context, std::nullopt, std::nullopt, 0,
                                     std::nullopt);
    // Designated initializers must keep the order in which the struct declares its members, so new
    // fields cannot be added just anywhere. Consent is fixed to guest rather than looked up, in
    // keeping with a prompt meant for viewers who are not signed in.
    analytics::ModuleEventContext::InteractArguments arguments{
        .interactedElement = element,
        .contentType = analytics::ContentType::predefined(analytics::PredefinedContentType::screen),
        .contentId = contentId,
        .userConsent = analytics::UserConsent::guest(),
        .screenType = screen,
        .campaignName = "loginuplift",
        .humanReadableTitle = title,
        .linkReferrer = referrer,
    };
    emitModuleEvent(analytics::Event::module::interact,
                    analytics::ModuleEventContext::interact(std::move(arguments)));
}

} // namespace tovix
