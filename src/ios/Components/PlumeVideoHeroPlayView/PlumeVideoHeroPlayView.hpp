#pragma once
// The large play control of programme pages: one tappable surface in a brand colour carrying
// a play icon, two titles and, when a progress value is given, a thin progress bar. The tree
// comes from the layout file "PlumeVideoHeroPlayView" (registered with
// registerPlumeVideoHeroPlayViewLayout()), loaded once per view with the view as its owner.
//
// The whole control is one accessibility element with exactly the button trait; its parts are
// not elements. It holds no playback logic: a tap or an accessibility activation only fires the
// main button's actions. A write of brand, useSecondaryColorAsBase or progressPercent re-colours
// the surface, the icon and the bar at once; the titles take their colour only when their text
// is written, from the brand of that moment. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/common/PlumeBrand.hpp"
#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/core/AnyValue.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/ProgressView.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"

namespace tovix {

// The pressed colour: hue, saturation and alpha kept, brightness times factor, not clamped;
// a colour without an HSB form comes back unchanged.
platform::ui::Color hueColorWithBrightnessAmount(const platform::ui::Color& color, double factor);
// hueColorWithBrightnessAmount(1 - amount).
platform::ui::Color darker(const platform::ui::Color& color, double amount = 0.25);

class PlumeVideoHeroPlayView : public platform::ui::View {
public:
    // init(brand:)
    static std::shared_ptr<PlumeVideoHeroPlayView> create(plume::PlumeBrand brand = plume::PlumeBrand::tovix);
    // init(coder:): the view inside an enclosing layout file, brand tovix.
    static std::shared_ptr<PlumeVideoHeroPlayView> decode(const platform::ui::Coder& coder);
    explicit PlumeVideoHeroPlayView(plume::PlumeBrand brand); // through create() or decode()
    const char* kindName() const override { return "PlumeVideoHeroPlayView"; }

    // Where owners attach their target-actions and user info.
    const std::shared_ptr<platform::ui::Button>& button() const { return mainButton_; }

    plume::PlumeBrand brand() const { return brand_; }
    virtual void setBrand(plume::PlumeBrand brand);
    bool useSecondaryColorAsBase() const { return useSecondaryColorAsBase_; }
    virtual void setUseSecondaryColorAsBase(bool value);
    const std::string& primaryText() const { return primaryText_; }
    virtual void setPrimaryText(std::string text);
    const std::string& secondaryText() const { return secondaryText_; }
    virtual void setSecondaryText(std::string text);
    // A fraction of 1 (0 empty, 1 full), handed to the bar unchanged; absent hides the bar.
    const std::optional<float>& progressPercent() const { return progressPercent_; }
    virtual void setProgressPercent(std::optional<float> percent);
    // A free slot for the owner; the view never reads it.
    const std::optional<platform::AnyValue>& userInfo() const { return userInfo_; }
    virtual void setUserInfo(std::optional<platform::AnyValue> info);

    // Sends the main button's touch-up-inside actions; handled.
    bool accessibilityActivate() override;

private:
    friend struct PlumeVideoHeroPlayViewLayout;
    void commonInit();
    void refreshStyle();
    void restyle(plume::PlumeTextStyledLabel& label, const std::string& text);

    // Outlets the layout file connects.
    std::shared_ptr<platform::ui::Button> mainButton_;
    std::shared_ptr<plume::PlumeTextStyledLabel> primaryTitleLabel_;
    std::shared_ptr<plume::PlumeTextStyledLabel> secondaryTitleLabel_;
    std::shared_ptr<platform::ui::ImageView> playIconImageView_;
    std::shared_ptr<platform::ui::ProgressView> progressView_;
    std::shared_ptr<platform::ui::View> contentView_;

    plume::PlumeBrand brand_ = plume::PlumeBrand::tovix;
    bool useSecondaryColorAsBase_ = false;
    std::string primaryText_;
    std::string secondaryText_;
    std::optional<float> progressPercent_;
    std::optional<platform::AnyValue> userInfo_;
};

// Registers the layout file "PlumeVideoHeroPlayView" with the layout-file registry; the app
// registers it at start-up, tests in their set-up.
void registerPlumeVideoHeroPlayViewLayout();

} // namespace tovix
