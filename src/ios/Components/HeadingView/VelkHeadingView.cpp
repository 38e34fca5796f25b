/*
 * Fills a section heading from a data source that is read during the call and not kept.
 * configureHeading() sets axis and margins, then labels, then the link button, and finally builds
 * the accessibility element from what those steps left in the views. The outlets come from the
 * layout file, so a heading has to be made with create() before it can be configured. Because the
 * same view is configured repeatedly, each step also resets what an earlier source may have set.
 */
#include "src/ios/Components/HeadingView/VelkHeadingView.hpp"

#include "platform/core/Fatal.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Extensions/LayoutFileLoading.hpp"

namespace tovix {

using platform::ui::ControlState;

namespace {

// Turns a missing outlet into a fatal error that names it, so callers can use the returned
// reference without a null check.
template <class T> T& required(const std::shared_ptr<T>& outlet, const char* name) {
    if (!outlet)
        platform::fatal(std::string("The layout file 'VelkHeadingView' left the outlet ") + name +
                        " unconnected.");
    return *outlet;
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would match at every position and
// the loop would not end.
std::string replacingAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

VelkHeadingView::VelkHeadingView(platform::ui::Rect frame) : View(frame) {}

std::shared_ptr<VelkHeadingView> VelkHeadingView::create() {
    // Loads by type name, the same name registerVelkHeadingViewLayout() registers, so that
    // registration has to come first.
    return loadView<VelkHeadingView>(platform::ui::simpleTypeName<VelkHeadingView>(), nullptr);
}

platform::ui::ContentSizeCategory VelkHeadingView::preferredContentSizeCategory() const {
    return plume::preferredContentSizeCategory(*this);
}

void VelkHeadingView::configureHeading(VelkHeadingViewDataSource* datasource,
                                       const std::optional<std::string>& allyIdentifier) {
    platform::ui::requireMainThread(kindName(), "configureHeading");
    std::optional<TargetEvent> event;
    // Without a source the event stays empty, so the accessibility step below replaces earlier
    // custom actions with an empty list.
    if (!datasource) {
        required(primaryLabel_, "primaryLabel").setText(std::string());
        required(secondaryLabel_, "secondaryLabel").setText(std::string());
        required(button_, "button").setTitle(std::string(), ControlState::normal());
        setBackgroundColor(platform::ui::Color::clear());
    } else {
        configureLayoutAxisAndMargins(*datasource);
        configureLabels(*datasource);
        configureLinkButton(*datasource);
        setBackgroundColor(datasource->backgroundColor());
        event = datasource->buttonTargetEvent();
    }
    // Has to come last, since it reads the label texts and the button's accessibility label
    // written above.
    refreshAccessibility(event, allyIdentifier);
}

void VelkHeadingView::configureLayoutAxisAndMargins(const VelkHeadingViewDataSource& datasource) {
    required(mainStackView_, "mainStackView")
        .setAxis(datasource.isVerticalLayout() ? platform::ui::LayoutAxis::vertical
                                               : platform::ui::LayoutAxis::horizontal);
    const double horizontal = datasource.horizontalMargin();
    required(marginLeading_, "marginLeadingConstraint").setConstant(horizontal);
    required(marginTrailing_, "marginTrailingConstraint").setConstant(horizontal);
    required(marginTop_, "marginTopConstraint").setConstant(datasource.topMargin());
    required(marginBottom_, "marginBottomConstraint").setConstant(datasource.bottomMargin());
}

void VelkHeadingView::configureLabels(const VelkHeadingViewDataSource& datasource) {
    auto& primary = required(primaryLabel_, "primaryLabel");
    auto& secondary = required(secondaryLabel_, "secondaryLabel");
    tovixText(primary, datasource.primaryTextStyle());
    // The gap of 8 applies only when there is a description. Without one it drops to 0, so the
    // emptied second label leaves no space under the title.
    double spacing = 8;
    if (const auto item = datasource.secondaryTextStyle()) {
        tovixText(secondary, *item);
    } else {
        secondary.setText(std::string());
        spacing = 0;
    }
    required(labelsStackView_, "labelsStackView").setSpacing(spacing);
    primary.setNumberOfLines(static_cast<int>(datasource.primaryTextLineNumber()));
    secondary.setNumberOfLines(static_cast<int>(datasource.secondaryTextLineNumber()));
}

void VelkHeadingView::configureLinkButton(const VelkHeadingViewDataSource& datasource) {
    auto& button = required(button_, "button");
    const auto item = datasource.buttonLinkItem();
    // A reused heading may still show the link of its previous section, so the title is cleared
    // and the button hidden before leaving.
    if (!item) {
        button.setTitle(std::string(), ControlState::normal());
        button.setHidden(true);
        return;
    }
    // The heading's link to its whole section.
    button.setElementKey("see-all");
    button.setPreferredTheme(datasource.theme());
    button.setPlumeTextStyleName(item->style);
    configure(item->link, button_);
    // Once per (target, action, event): a reused heading must not run its handler twice.
    registerTargetEvent(button, item->event, platform::ui::ControlEvents::primaryActionTriggered());
    // In the vertical layout the button sits under the labels and lines up with their left edge;
    // beside them it is pushed to the right.
    button.setContentHorizontalAlignment(datasource.isVerticalLayout()
                                             ? platform::ui::ContentHorizontalAlignment::left
                                             : platform::ui::ContentHorizontalAlignment::right);
    button.setHidden(false);
}

void VelkHeadingView::refreshAccessibility(const std::optional<TargetEvent>& event,
                                           const std::optional<std::string>& allyIdentifier) {
    // Each non-empty text is followed by a full stop and a space: the title "My Watchlist" with
    // the description "New" is read as "My Watch list. New. ".
    std::string label;
    for (const auto* part :
         {&required(primaryLabel_, "primaryLabel"), &required(secondaryLabel_, "secondaryLabel")})
        if (const auto& text = part->text(); text && !text->empty())
            label += *text + ". ";

    std::vector<std::shared_ptr<platform::ui::AccessibilityCustomAction>> actions;
    auto& button = required(button_, "button");
    // The action needs both a name, taken from the button, and an event to send; if either is
    // missing the list stays empty.
    if (const auto name = button.accessibilityLabel(); name && event) {
        auto action = makeCustomAction(*name, *event);
        // The link is boxed into the action's user info so that it travels with the action; a
        // button without a link stores none.
        const auto& link = button.link();
        setUserInfo(*action,
                    link ? std::optional<platform::AnyValue>(platform::AnyValue::box(*link)) : std::nullopt);
        actions.push_back(std::move(action));
    }

    setIsAccessibilityElement(true);
    setAccessibilityLabel(replacingAll(label, "Watchlist", "Watch list"));
    // The header trait is added to the traits already present, so other traits survive and
    // configuring again changes nothing.
    setAccessibilityTraits(accessibilityTraits() | platform::ui::AccessibilityTraits::header());
    setAccessibilityCustomActions(std::move(actions));
    setAccessibilityIdentifier(allyIdentifier);
}

} // namespace tovix
