#pragma once
// One children's channel row: the tinted logo in a square holder, the name, a one-line
// description and a switch. It only displays: the owning screen observes and sets the switch,
// picks the logo size on each layout refresh and tells the row its validation state, which is
// spoken with it. The row is one accessibility element with the switch's traits and value;
// activating it flips the switch and sends one value-changed. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "analytics/src/Core/ModuleEventContext.hpp"
#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Switch.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileFormComponents.hpp"

namespace tovix {

class SubprofileChannelSelectView : public platform::ui::View {
public:
    enum class ChannelType { zinnet, tumbo };
    enum class LogoSizeType { small, large };

    static std::string asName(ChannelType type);
    static std::string asDescription(ChannelType type);
    static std::shared_ptr<platform::ui::Image> logoImage(ChannelType type);
    static platform::ui::Color logoTintColor(ChannelType type);
    static platform::ui::Size containerSize(LogoSizeType type);
    static platform::ui::Size iconSize(LogoSizeType type);
    // The channel's id in the analytics: "velk4kids" (Tumbo), "velk3" (Zinnet).
    static std::string channelId(ChannelType type);
    // The "Module.Interact" context of switching the channel on or off.
    static analytics::ModuleEventContext selectionInteraction(ChannelType type, bool isOn);

    static std::shared_ptr<SubprofileChannelSelectView> create(ChannelType channelType);
    [[noreturn]] static std::shared_ptr<SubprofileChannelSelectView> decode(const platform::ui::Coder& coder);
    explicit SubprofileChannelSelectView(ChannelType channelType);
    const char* kindName() const override { return "SubprofileChannelSelectView"; }

    void updateLogoSize(LogoSizeType logoSizeType);
    void updateA11YWithValidateState(const SubprofileInputValidateState& validateState);
    const std::shared_ptr<platform::ui::Switch>& toggleSwitch() const { return toggleSwitch_; }
    ChannelType channelType() const { return channelType_; }

    // ---- read by tests
    const std::shared_ptr<platform::ui::View>& logoContainer() const { return logoContainer_; }
    const std::shared_ptr<platform::ui::ImageView>& logoImageView() const { return logoImageView_; }
    std::optional<platform::ui::Size> logoSize() const { return logoSize_; }
    std::optional<platform::ui::Size> holderSize() const { return holderSize_; }

    std::optional<std::string> accessibilityValue() const override;
    platform::ui::AccessibilityTraits accessibilityTraits() const override;
    bool accessibilityActivate() override;

    void build();

private:
    ChannelType channelType_;
    std::shared_ptr<platform::ui::View> logoContainer_;
    std::shared_ptr<platform::ui::ImageView> logoImageView_;
    std::shared_ptr<plume::PlumeTextStyledLabel> nameLabel_;
    std::shared_ptr<plume::PlumeTextStyledLabel> descriptionLabel_;
    std::shared_ptr<platform::ui::Switch> toggleSwitch_;
    std::shared_ptr<platform::ui::BuilderConstraint> containerSizeConstraint_, iconSizeConstraint_;
    std::optional<platform::ui::Size> logoSize_, holderSize_;
};

// The "Is this a child profile?" row: a label and a switch, spoken as one switch element.
class SubprofileChildProfileToggleView : public platform::ui::View {
public:
    static constexpr const char* title = "Is this a child profile?";
    static std::shared_ptr<SubprofileChildProfileToggleView> create(platform::ui::Rect frame = {});
    [[noreturn]] static std::shared_ptr<SubprofileChildProfileToggleView> decode(const platform::ui::Coder& coder);
    explicit SubprofileChildProfileToggleView(platform::ui::Rect frame);
    const char* kindName() const override { return "SubprofileChildProfileToggleView"; }

    const std::shared_ptr<plume::PlumeTextStyledLabel>& label() const { return label_; }
    const std::shared_ptr<platform::ui::Switch>& toggleSwitch() const { return toggleSwitch_; }

    std::optional<std::string> accessibilityLabel() const override;
    std::optional<std::string> accessibilityValue() const override;
    platform::ui::AccessibilityTraits accessibilityTraits() const override;
    bool accessibilityActivate() override;

    void build();

private:
    std::shared_ptr<plume::PlumeTextStyledLabel> label_;
    std::shared_ptr<platform::ui::Switch> toggleSwitch_;
};

} // namespace tovix
