#pragma once
// The home card that invites the viewer to create a child sub-profile: a circular picture, a
// plus badge, a message and a call-to-action label on a translucent rounded card. A column
// (with the button trait) in a compact width, a row otherwise (regular, or no size class).
// It loads nothing and has no tap handler: the rails screen turns a tap on its row into the
// switch of sub-profile. Its two texts are looked up when the value is made and kept.
// Main thread only, as every view body.
#include <functional>
#include <optional>
#include <string>

#include "platform/declarative/EnvironmentValues.hpp"
#include "platform/declarative/View.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/TraitCollection.hpp"

namespace tovix {

class VelkSubprofilePromptView {
public:
    using SizeClass = platform::ui::UserInterfaceSizeClass;
    // Reads the horizontal size class from the environment of the host at each body.
    using SizeClassReader =
        std::function<std::optional<SizeClass>(const platform::declarative::EnvironmentValues&)>;

    static constexpr const char* middleTextKey = "home.subprofileprompt.middleText";
    static constexpr const char* bottomTextKey = "home.subprofileprompt.bottomText";
    static constexpr const char* illustrationName = "KIDS_Awareness";

    // The environment's horizontal size class.
    static SizeClassReader environmentSizeClass();

    VelkSubprofilePromptView();
    explicit VelkSubprofilePromptView(SizeClassReader sizeClass);

    std::string name() const { return "VelkSubprofilePromptView"; }
    platform::declarative::Node body(platform::declarative::Context& context) const;

    const std::string& bottomText() const { return bottomText_; }
    const std::string& middleText() const { return middleText_; }
    const platform::ui::Color& foregroundColor() const { return foregroundColor_; }
    // middle, ", ", bottom, ", button", all lower case.
    std::string accessibilityLabel() const;

private:
    platform::declarative::Node backgroundColor() const;
    platform::declarative::Node topDecorator() const;
    platform::declarative::Node middleDecorator() const;
    platform::declarative::Node bottomDecorator() const;
    platform::declarative::Node message(std::string alignment) const;

    SizeClassReader sizeClass_;
    std::string bottomText_;
    std::string middleText_;
    platform::ui::Color foregroundColor_;
};

} // namespace tovix
