// The login prompt's two arrangements, its radial gradient with the picture's centre, and the
// picture's transparency. Each layout function moves the views under the parents it needs and
// remakes their constraints, so the two follow each other in any order, any number of times.
#include "platform/ui/Application.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "src/ios/Screens/LoginUplift/VelkLoginUpliftViewController.hpp"

namespace tovix {

namespace ui = platform::ui;
using ui::ConstraintMaker;

namespace {

// Priorities below the required level, so a constraint that carries one gives way to the required
// ones instead of contradicting them. A higher number is given up later: 250 before 500 before
// 750.
constexpr ui::LayoutPriority kLow = 250;
constexpr ui::LayoutPriority kMedium = 500;
constexpr ui::LayoutPriority kHigh = 750;

} // namespace

// Height over width of the current logo image, or nothing when there is no image or its width is
// zero. The negated comparisons also turn away NaN, which a plain width <= 0 would let through. An
// image of 260 by 80 gives 80 / 260, about 0.308, so a logo 130 wide becomes 40 high.
std::optional<double> VelkLoginUpliftViewController::logoAspectRatio() const {
    auto image = logoImageView_->image();
    if (!image || !(image->size().width > 0) || !(image->size().height >= 0))
        return std::nullopt;
    return image->size().height / image->size().width;
}

void VelkLoginUpliftViewController::applyPortraitLayout() {
    auto root = view();
    root->addSubview(scrollView_);
    scrollView_->addSubview(contentContainer_);
    for (const std::shared_ptr<ui::View>& v : std::initializer_list<std::shared_ptr<ui::View>>{
             titleLabel_, descLabel_, getStartedButton_, learnVelkAccountButton_, logoImageView_,
             privacyButton_})
        contentContainer_->addSubview(v);
    titleLabel_->setTextAlignment(ui::TextAlignment::center);
    descLabel_->setTextAlignment(ui::TextAlignment::center);

    const auto ratio = logoAspectRatio();
    // Full screen on a pad is the case with the narrower button minimum; a pad in split or
    // slide-over gets the phone's figures. updateGradientEffect tests the same condition, so
    // change the two together.
    const bool fullScreenPad = isPad() && !isSplitOrSlideOver();
    auto container = contentContainer_;
    auto scroll = scrollView_;

    scrollView_->remakeConstraints(
        [&](ConstraintMaker& m) { m.top().left().bottom().right().equalToSuperview(); });
    // The four edges tie the content's size to the scroll view's, the required width rules out
    // sideways scrolling, and the low-priority height stretches short content to the visible
    // height. Taller content breaks that height alone and scrolls.
    contentContainer_->remakeConstraints([&](ConstraintMaker& m) {
        m.top().left().bottom().right().equalToSuperview();
        m.width().equalTo(scroll);
        m.height().equalTo(scroll).priority(kLow);
    });
    logoImageView_->remakeConstraints([&](ConstraintMaker& m) {
        m.top().equalToSuperview().offset(54);
        m.centerX().equalToSuperview();
        m.width().equalTo(130.0);
        if (ratio)
            m.height().equalTo(logoImageView_->widthAnchor()).multipliedBy(*ratio);
    });
    // From here the views are stacked from the bottom up: privacy, learn, login button,
    // description, headline, each fixed to the top of the one before. Only the gap between
    // headline and logo is left to vary.
    privacyButton_->remakeConstraints([&](ConstraintMaker& m) {
        m.bottom().equalToSuperview().offset(-22);
        m.centerX().equalToSuperview();
        m.left().greaterThanOrEqualTo(container->leftAnchor()).priority(kMedium);
        m.right().greaterThanOrEqualTo(container->rightAnchor()).priority(kMedium);
    });
    learnVelkAccountButton_->remakeConstraints([&](ConstraintMaker& m) {
        m.bottom().equalTo(privacyButton_->topAnchor());
        m.centerX().equalToSuperview();
        m.left().greaterThanOrEqualTo(container->leftAnchor()).priority(kMedium);
        m.right().greaterThanOrEqualTo(container->rightAnchor()).priority(kMedium);
    });
    getStartedButton_->remakeConstraints([&](ConstraintMaker& m) {
        m.width().greaterThanOrEqualTo(fullScreenPad ? 238.0 : 283.0);
        m.height().greaterThanOrEqualTo(48.0);
        m.centerX().equalToSuperview();
        m.bottom().equalTo(learnVelkAccountButton_->topAnchor()).offset(-16);
    });
    descLabel_->remakeConstraints([&](ConstraintMaker& m) {
        m.bottom().equalTo(getStartedButton_->topAnchor()).offset(-34);
        m.centerX().equalToSuperview();
        // The side margins yield to the width cap and the centring, which are required. In a
        // container 390 wide the margins leave 358, so they decide; in one 1024 wide the cap of
        // 420 does.
        m.left().greaterThanOrEqualTo(container->leftAnchor()).offset(16).priority(kHigh);
        m.right().lessThanOrEqualTo(container->rightAnchor()).offset(-16).priority(kHigh);
        m.width().lessThanOrEqualTo(420.0);
    });
    titleLabel_->remakeConstraints([&](ConstraintMaker& m) {
        // At least 40 below the logo closes the chain from top to bottom. When the text grows,
        // this minimum is what pushes the container past the visible height; without it the
        // headline could run over the logo.
        m.top().greaterThanOrEqualTo(logoImageView_->bottomAnchor()).offset(40);
        m.bottom().equalTo(descLabel_->topAnchor()).offset(-28);
        m.left().greaterThanOrEqualTo(container->leftAnchor()).offset(16).priority(kHigh);
        m.right().lessThanOrEqualTo(container->rightAnchor()).offset(-16).priority(kHigh);
        m.centerX().equalToSuperview();
        m.width().lessThanOrEqualTo(450.0);
    });
}

void VelkLoginUpliftViewController::applyLandscapeLayout() {
    auto root = view();
    for (const std::shared_ptr<ui::View>& v : std::initializer_list<std::shared_ptr<ui::View>>{
             learnVelkAccountButton_, privacyButton_, logoImageView_})
        root->addSubview(v);
    for (const std::shared_ptr<ui::View>& v :
         std::initializer_list<std::shared_ptr<ui::View>>{titleLabel_, descLabel_, getStartedButton_})
        contentContainer_->addSubview(v);
    titleLabel_->setTextAlignment(ui::TextAlignment::left);
    descLabel_->setTextAlignment(ui::TextAlignment::left);
    root->addSubview(contentContainer_);
    // The container has already moved to the root, so taking the scroll view out leaves the
    // content on screen. The portrait layout puts both back.
    scrollView_->removeFromSuperview();

    const auto ratio = logoAspectRatio();
    logoImageView_->remakeConstraints([&](ConstraintMaker& m) {
        m.top().equalToSuperview().offset(60);
        m.left().equalToSuperview().offset(60);
        m.width().equalTo(130.0);
        if (ratio)
            m.height().equalTo(logoImageView_->widthAnchor()).multipliedBy(*ratio);
    });
    // No height is given here: the headline at the container's top and the login button at its
    // bottom set it, and centerY places the block as a whole. The left edge follows the logo, 60
    // in from the root.
    contentContainer_->remakeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(logoImageView_->leftAnchor());
        m.right().lessThanOrEqualToSuperview();
        m.centerY().equalToSuperview();
    });
    titleLabel_->remakeConstraints([&](ConstraintMaker& m) {
        m.left().equalToSuperview();
        m.top().equalToSuperview();
        m.width().equalTo(450.0);
    });
    descLabel_->remakeConstraints([&](ConstraintMaker& m) {
        m.left().equalToSuperview();
        m.top().equalTo(titleLabel_->bottomAnchor()).offset(24);
        m.width().equalTo(420.0);
    });
    getStartedButton_->remakeConstraints([&](ConstraintMaker& m) {
        m.left().equalToSuperview();
        m.top().equalTo(descLabel_->bottomAnchor()).offset(30);
        m.width().greaterThanOrEqualTo(232.0);
        m.height().greaterThanOrEqualTo(48.0);
        m.bottom().equalToSuperview();
    });
    privacyButton_->remakeConstraints([&](ConstraintMaker& m) {
        m.left().equalToSuperview().offset(56);
        m.bottom().equalToSuperview().offset(-48);
    });
    learnVelkAccountButton_->remakeConstraints([&](ConstraintMaker& m) {
        m.left().equalToSuperview().offset(56);
        m.bottom().equalTo(privacyButton_->topAnchor());
    });
}

void VelkLoginUpliftViewController::updateGradientEffect() {
    ui::Point start, end;
    switch (layout_) {
    // No arrangement chosen yet: the gradient and the picture's centre stay as they are.
    case Layout::unknown:
        return;
    case Layout::portrait:
        start = {0.5, 0.3079};
        end = isPad() && !isSplitOrSlideOver() ? ui::Point{1.1124, 0.7752} : ui::Point{1.3892, 0.6626};
        break;
    case Layout::landscape:
        start = {0.791, 0.3763};
        end = {1.251, 1.1241};
        break;
    }
    gradientView_->setDirection(VelkGradientDirection::radial(start, end));
    // The gradient's start is a fraction of the root's size, and the picture is centred on the
    // same point. In portrait at 390 by 844 that is x = 390 * 0.5 = 195 and y = 844 * 0.3079,
    // about 259.87.
    const auto size = view()->frame().size;
    const double x = size.width * start.x;
    const double y = size.height * start.y;
    // A constant is written only when it differs, so a pass at an unchanged size leaves the
    // constraints alone and the layout can come to rest. Exact comparison works because the same
    // size and start give the same product.
    if (backgroundCenterX_ && backgroundCenterX_->constant() != x)
        backgroundCenterX_->setConstant(x);
    if (backgroundCenterY_ && backgroundCenterY_->constant() != y)
        backgroundCenterY_->setConstant(y);
}

void VelkLoginUpliftViewController::updateBackgroundImageAlpha() {
    // Relies on the categories being ordered by size: large itself stays opaque, while extraLarge
    // and the accessibility sizes above it get 0.5.
    backgroundImageView_->setAlpha(contentSizeCategory() > ui::ContentSizeCategory::large ? 0.5 : 1.0);
}

} // namespace tovix
