#pragma once
// A button that shows a link: its title as the caption in a design-system text style and the
// theme's alternate accent colour, its image as the icon, its spoken text as the label; the
// button keeps the link so that a tap handler can read it back. Rows of buttons are re-dressed
// with configure rather than made anew.
//
// Every assignment of accentLinkText redraws the caption, also of an equal value; the fields
// set at creation draw nothing. The accessibility layout (50-point icon, three caption lines,
// leading alignment) follows the text size at the moment a link is applied and is not redone
// later. A link without image keeps the image the button shows. Image completions arrive on
// the main queue and hold the button until they run. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkLinkButton : public platform::ui::Button, public VelkThemeable {
public:
    static std::shared_ptr<VelkLinkButton> create(std::optional<VelkLink> link = std::nullopt,
                                                  std::optional<VelkBrandTheme> theme = std::nullopt,
                                                  std::optional<plume::PlumeTextStyleName> textStyle = std::nullopt);
    // From an archive: the four fields at their initial values.
    static std::shared_ptr<VelkLinkButton> decode(const platform::ui::Coder& coder);
    VelkLinkButton(std::optional<VelkLink> link, std::optional<VelkBrandTheme> theme,
                   std::optional<plume::PlumeTextStyleName> textStyle); // through create()
    const char* kindName() const override { return "VelkLinkButton"; }

    virtual const std::optional<VelkLink>& link() const { return link_; }
    virtual void setLink(std::optional<VelkLink> link);
    virtual const std::optional<plume::PlumeTextStyleName>& plumeTextStyleName() const { return styleName_; }
    virtual void setPlumeTextStyleName(std::optional<plume::PlumeTextStyleName> style);
    std::optional<VelkBrandTheme> preferredTheme() const override { return preferredTheme_; }
    void setPreferredTheme(std::optional<VelkBrandTheme> theme) override;
    virtual const std::string& accentLinkText() const { return accentLinkText_; }
    // Redraws the caption, whatever the value.
    virtual void setAccentLinkText(std::string text);

    // The caption in the style (headlineXSmall while none is set) and the theme's alternate
    // accent colour at the application's text size; when no styled text results, the caption
    // and tint stay as they were.
    virtual void refreshAccentColorText();

    // How many times the caption was drawn (tests).
    int captionDraws() const { return captionDraws_; }

private:
    std::optional<VelkLink> link_;
    std::optional<plume::PlumeTextStyleName> styleName_;
    std::optional<VelkBrandTheme> preferredTheme_;
    std::string accentLinkText_;
    int captionDraws_ = 0;
};

// A new link button of the link in the theme and style (button when not given; an explicit
// none leaves it on headlineXSmall) that fires the event on touch-up-inside.
std::shared_ptr<VelkLinkButton>
toButton(const VelkLink& link, VelkBrandTheme theme, const TargetEvent& event,
         std::optional<plume::PlumeTextStyleName> textStyle = plume::PlumeTextStyleName::button);

// Applies the link to an existing button: image (when the link has one), accessibility
// layout, label, caption, link.
void configure(const VelkLink& link, const std::shared_ptr<VelkLinkButton>& button);

} // namespace tovix
