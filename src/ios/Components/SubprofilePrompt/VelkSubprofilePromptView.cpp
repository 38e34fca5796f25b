/*
 * Builds the invitation card as a tree of declarative nodes. The texts and text colour are fixed
 * at construction, while the size class is read again at each body, so one value can switch
 * between column and row. body() picks the arrangement, joins the pieces made by the private
 * helpers, then adds the card background, outer padding, clipping and accessibility. Modifiers are
 * recorded in call order and each applies to the result of those before it, so moving a padding,
 * frame or background changes the look.
 */
#include "src/ios/Components/SubprofilePrompt/VelkSubprofilePromptView.hpp"

#include <utility>
#include <vector>

#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "design-components/src/VelkFontLoader/UIColorExtension.hpp"
#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/Text.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/DeclarativeColor.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/PlumeText.hpp"
#include "src/shared/LocalizableStrings/LocalizedStrings.hpp"

namespace tovix {

using namespace platform::declarative;
using platform::AnyValue;

namespace {
// The framework's default spacing between stack children and its default inset; a toolkit
// without defaults of its own takes these.
constexpr double defaultInset = 16;

// Takes the node by value and returns it, so callers move one in and assign the result back.
// Radius and antialiasing are recorded only when a radius is given; the circles pass none.
Node clipShape(Node node, const std::string& shape, std::optional<double> cornerRadius = std::nullopt) {
    platform::AnyMap values{{"shape", AnyValue(shape)}};
    if (cornerRadius) {
        values.set("cornerRadius", AnyValue(*cornerRadius));
        values.set("antialiased", AnyValue(true));
    }
    node.record("clipShape", std::move(values));
    return node;
}

Node plumeText(const std::string& text, plume::PlumeTextStyleName style) {
    return embed(PlumeText(text, style, false));
}
} // namespace

// The returned reader looks at the environment when body() calls it, not when it is made, so it
// follows later size changes.
VelkSubprofilePromptView::SizeClassReader VelkSubprofilePromptView::environmentSizeClass() {
    return [](const EnvironmentValues& environment) { return environment.horizontalSizeClass; };
}

VelkSubprofilePromptView::VelkSubprofilePromptView() : VelkSubprofilePromptView(environmentSizeClass()) {}

// An empty reader is replaced by the environment's, so body() can call sizeClass_ without checking
// it; calling an empty std::function would throw.
VelkSubprofilePromptView::VelkSubprofilePromptView(SizeClassReader sizeClass)
    : sizeClass_(sizeClass ? std::move(sizeClass) : environmentSizeClass()),
      bottomText_(localizedString(bottomTextKey, std::nullopt)),
      middleText_(localizedString(middleTextKey, std::nullopt)),
      foregroundColor_(declarativeColor(plume::colorWithNetHex(0xFAFAFA))) {}

// With a middle text "Add a Profile" and a bottom text "Start", the label is "add a profile,
// start, button".
std::string VelkSubprofilePromptView::accessibilityLabel() const {
    return platform::lowercased(middleText_ + ", " + bottomText_ + ", button");
}

Node VelkSubprofilePromptView::backgroundColor() const {
    // An opacity of 0.1 lets what lies behind the card show through.
    auto fill = ColorFill(declarativeColor(UIColor::fromHexString("D9D9D9", 0.1)));
    return clipShape(std::move(fill), "roundedRectangle", 20);
}

Node VelkSubprofilePromptView::topDecorator() const {
    auto illustration = Image(illustrationName);
    illustration.resizable()
        .record("scaledToFit")
        .record("aspectRatio", {{"contentMode", AnyValue("fill")}})
        .frame(70, 70);
    illustration = clipShape(std::move(illustration), "circle");
    // Keeps the picture in its real colours when the system inverts the screen.
    illustration.record("accessibilityIgnoresInvertColors", {{"value", AnyValue(true)}});

    // A missing icon stops the program here: "Unable to load image named plus/vector.".
    const auto& plus = plume::PlumeImageAsset::Plus::vector();
    plus.image();
    auto badge = Image(plus.name);
    // Padding comes before the frame, so it is taken out of the 70 points: 70 - 2 * 18 = 34 remain
    // for the plus sign. The other way round the badge would grow to 106 and no longer match the
    // picture beside it.
    badge.resizable()
        .padding(18, Edge::all)
        .frame(70, 70)
        .foregroundColor(declarativeColor(platform::ui::Color::white()));
    badge = clipShape(std::move(badge), "circle");
    // The ring is overlaid after the clip, so the circle cut does not trim its stroke.
    auto ring = Shape("Circle");
    ring.stroke(declarativeColor(platform::ui::Color::white()), 2);
    badge.overlay(std::move(ring));

    return HStack({std::move(illustration), std::move(badge)}, "center", 16);
}

// The alignment concerns the lines of a wrapped text: centred in the column, leading in the row.
// The two paddings add up, giving 5 + 16 = 21 above the text and 16 on the other sides.
Node VelkSubprofilePromptView::message(std::string alignment) const {
    auto text = plumeText(middleText_, plume::PlumeTextStyleName::navTitle);
    text.foregroundColor(foregroundColor_)
        .multilineTextAlignment(std::move(alignment))
        .padding(5, Edge::top)
        .padding(defaultInset, Edge::all);
    return text;
}

// The equal spacers fill the width on both sides and hold the message in the middle of the column.
Node VelkSubprofilePromptView::middleDecorator() const {
    return HStack({Spacer(), message("center"), Spacer()}, "center");
}

Node VelkSubprofilePromptView::bottomDecorator() const {
    // Padding is applied before the background, so the plate extends 36 points beyond the text at
    // each side and 14 above and below.
    auto text = plumeText(bottomText_, plume::PlumeTextStyleName::bodyBold);
    text.foregroundColor(declarativeColor(platform::ui::Color::black()))
        .padding(36, Edge::horizontal)
        .padding(14, Edge::vertical);
    auto plate = Rectangle();
    plate.fill(declarativeColor(UIColor::tovixTovixPrimary())).cornerRadius(4);
    text.background(std::move(plate));
    return text;
}

Node VelkSubprofilePromptView::body(Context& context) const {
    auto sizeClass = sizeClass_(context.environment());
    // An absent size class is not treated as compact and falls through to the row.
    bool column = sizeClass && *sizeClass == SizeClass::compact;

    Node stack;
    if (column) {
        auto top = topDecorator();
        top.padding(36, Edge::top);
        auto bottom = bottomDecorator();
        bottom.padding(30, Edge::bottom);
        stack = VStack({std::move(top), middleDecorator(), std::move(bottom)}, "center");
    } else {
        // The row pads the picture equally above and below; the column needs only space above it,
        // as the message follows underneath.
        auto top = topDecorator();
        top.padding(25, Edge::top).padding(25, Edge::bottom);
        // The outer spacers centre the group, and 23 points separate neighbouring children.
        stack =
            HStack({Spacer(), std::move(top), message("leading"), bottomDecorator(), Spacer()}, "center", 23);
    }

    // The background goes on before the padding, so the 23 points at the sides and 30 below stay
    // outside the coloured card as its distance from the row's edges.
    stack.background(backgroundColor()).padding(23, Edge::horizontal).padding(30, Edge::bottom);
    stack = clipShape(std::move(stack), "roundedRectangle", 20);
    if (column) {
        stack.accessibilityAddTraits(platform::ui::AccessibilityTraits::button());
    }
    // The children are ignored so that a screen reader meets one element with one label. In the
    // row, which gets no button trait, the word "button" at the label's end is what announces it.
    stack.accessibilityElement(AccessibilityChildBehavior::ignore)
        .accessibilityLabelText(LocalizedText::verbatim(accessibilityLabel()));
    return stack;
}

} // namespace tovix
