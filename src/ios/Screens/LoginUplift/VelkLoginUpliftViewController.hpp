#pragma once
// The full-screen login prompt a viewer who is not signed in meets at launch: a remote
// background picture fading into the dark backdrop, the logo, a headline, a line on what an
// account gives, "LOG IN TO WATCH" and two small text buttons. Every tap goes to the delegate
// (held weakly; skipped when gone). One screen view per appearance (after the user state is
// refreshed) and one module interaction per login tap, with or without a delegate.
//
// Layout: each pass derives the width class from the root view's truncated width and chooses
// portrait or landscape (a full-screen pad follows its orientation, anything else the width
// class). The constraint sets, the gradient, the picture's centre, size and request are
// applied again only when an input changed (root size, width class, layout, split state,
// description), so a pass with nothing new changes no constraint and layout comes to rest.
// The picture view keeps the description's size (× 1.28 from the medium width class).
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "analytics/src/Core/ModuleEventContext.hpp"
#include "analytics/src/Core/ScreenEventContext.hpp"
#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "design-components/src/ios/PlumeBreakPoint.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Components/VelkPaddedButton/VelkPaddedButton.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/shared/Components/GradientView/VelkGradientView.hpp"
#include "src/shared/Protocols/AnalyticsGTM.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"

namespace tovix {

class VelkLoginUpliftViewControllerDelegate {
public:
    virtual ~VelkLoginUpliftViewControllerDelegate() = default;
    virtual void didTapLoginButton() = 0;
    virtual void didTapLearnVelkAccountButton() = 0;
    virtual void didTapPrivacyButton() = 0;
};

// What the screen's delegate adopts: its three taps and the dismissal report.
class VelkLoginUpliftScreenDelegate : public VelkLoginUpliftViewControllerDelegate,
                                      public VelkViewControllerDismissable {};

class VelkLoginUpliftViewController : public platform::ui::ViewController,
                                      public VelkDeviceAccessible,
                                      public VelkViewControllerDismissable,
                                      public AnalyticsGTM,
                                      public analytics::ScreenAnalyticsEmitter,
                                      public analytics::ModuleEventEmitter {
public:
    enum class Layout { unknown, portrait, landscape };
    // The picture's path below the static-content origin and its size in points.
    struct BackgroundImage {
        std::string path;
        platform::ui::Size size;
        bool operator==(const BackgroundImage&) const = default;
    };

    static constexpr const char* titleText = "Watch Velk tovix for free.\nAnytime, anywhere.";
    static constexpr const char* descriptionText =
        "Create profiles, save your favourites and pick up where you left off with an Velk Account.";
    static constexpr const char* loginTitle = "LOG IN TO WATCH";
    static constexpr const char* learnMoreTitle = "Tell me more about Velk Accounts";
    static constexpr const char* privacyTitle = "Privacy at the Velk";
    static constexpr const char* lockImageName = "Lock On";
    static constexpr const char* infoImageName = "Info";

    static std::shared_ptr<VelkLoginUpliftViewController> create() {
        return std::make_shared<VelkLoginUpliftViewController>();
    }
    VelkLoginUpliftViewController();
    std::string describe() const override { return "VelkLoginUpliftViewController"; }

    std::weak_ptr<VelkLoginUpliftScreenDelegate> delegate;

    const std::optional<BackgroundImage>& backgroumdImage() const { return backgroumdImage_; }
    // Every assignment sizes the picture view and requests the picture again.
    virtual void setBackgroumdImage(std::optional<BackgroundImage> image);

    // ---- platform overrides
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::ui::StatusBarStyle::lightContent;
    }

    // Reports the screen itself as the dismissed controller, whatever it was given.
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override;

    // ---- analytics
    std::optional<std::string> gTitle() const override { return std::string("Login Prompt"); }
    std::optional<std::string> canonicalUrl() const override;
    std::optional<std::string> uri() const override {
        return AnalyticsGTM::uriFormat(AnalyticsURISchemeType::app, std::string("login-prompt"));
    }
    std::optional<std::string> screenType() const override { return std::string("Login_Prompt"); }
    std::shared_ptr<const VelkConfig> velkConfig() const override;

    // ---- what tests and the shell read
    Layout layout() const { return layout_; }
    plume::PlumeBreakPoint breakpoint() const { return breakpoint_; }
    const platform::ui::Color& gradientColor() const { return gradientColor_; }
    const std::shared_ptr<platform::ui::ImageView>& backgroundImageView() const {
        return backgroundImageView_;
    }
    const std::shared_ptr<VelkGradientView>& gradientView() const { return gradientView_; }
    const std::shared_ptr<platform::ui::ImageView>& logoImageView() const { return logoImageView_; }
    const std::shared_ptr<VelkPaddedButton>& privacyButton() const { return privacyButton_; }
    const std::shared_ptr<VelkPaddedButton>& learnVelkAccountButton() const {
        return learnVelkAccountButton_;
    }
    const std::shared_ptr<VelkPaddedButton>& getStartedButton() const { return getStartedButton_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& descLabel() const { return descLabel_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::View>& contentContainer() const { return contentContainer_; }
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    // The key window's width differs from its screen's: split view or slide over. No key
    // window: false.
    bool isSplitOrSlideOver() const;

private:
    struct LayoutInputs {
        platform::ui::Size rootSize;
        plume::PlumeBreakPoint breakpoint = plume::PlumeBreakPoint::extraSmall;
        Layout layout = Layout::unknown;
        bool split = false;
        std::optional<BackgroundImage> description;
        bool operator==(const LayoutInputs&) const = default;
    };

    void configureUI();
    void setupNotification();
    void didChangeContentSizeCategory(const platform::notifications::Notification& notification);
    void updateTitleTextStyle();
    Layout chooseLayout() const;
    void setLayout(Layout layout);
    void applyLayout();
    void applyLogoDropShadow();
    void refreshBackgroundImage();
    platform::ui::ContentSizeCategory contentSizeCategory() const;

    void didTapGetStarted(platform::ui::Control& button);
    void didTapFaq(platform::ui::Control& button);
    void didTapPrivacy(platform::ui::Control& button);
    void emitModuleInteract(const analytics::InteractedElement& element, std::int64_t index) const;

    // Layout operations (VelkLoginUpliftViewControllerLayout.cpp).
    void applyPortraitLayout();
    void applyLandscapeLayout();
    void updateGradientEffect();
    void updateBackgroundImageAlpha();
    // The logo's height rule: none without an image of positive width.
    std::optional<double> logoAspectRatio() const;

    std::optional<BackgroundImage> backgroumdImage_;
    Layout layout_ = Layout::unknown;
    plume::PlumeBreakPoint breakpoint_ = plume::PlumeBreakPoint::extraSmall;
    platform::ui::Color gradientColor_;
    std::shared_ptr<platform::ui::ImageView> backgroundImageView_;
    std::shared_ptr<VelkGradientView> gradientView_;
    std::shared_ptr<platform::ui::ImageView> logoImageView_;
    std::shared_ptr<VelkPaddedButton> privacyButton_;
    std::shared_ptr<VelkPaddedButton> learnVelkAccountButton_;
    std::shared_ptr<VelkPaddedButton> getStartedButton_;
    std::shared_ptr<plume::PlumeTextStyledLabel> descLabel_;
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<platform::ui::View> contentContainer_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;

    // The picture view's size and centre constraints, made when the views are built.
    std::shared_ptr<platform::ui::LayoutConstraint> backgroundWidth_, backgroundHeight_;
    std::shared_ptr<platform::ui::LayoutConstraint> backgroundCenterX_, backgroundCenterY_;
    std::optional<LayoutInputs> applied_;
    bool inLayoutPass_ = false;
};

} // namespace tovix
