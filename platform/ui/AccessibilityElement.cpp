/*
 * Stores the accessibility fields behind setters that check for the main thread and pass
 * kindName(), so a derived kind is named by its own override. Most setters just replace the stored
 * value; the virtual getters read it, and the frame is worked out on each call from one of two
 * stored rectangles. Ownership runs downwards: an element shares its listed children and custom
 * actions but refers to its container weakly. The custom actions' creation, setters and perform()
 * are implemented here too, and describe() turns a trait mask into text.
 */
#include "platform/ui/AccessibilityElement.hpp"

#include <cstdio>
#include <utility>

#include "platform/ui/MainThread.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

namespace {
struct Named {
    std::uint64_t bits;
    const char* name;
};
// The order of the rows is the order of the names in describe(). A trait without a row still shows
// up there, as part of the hexadecimal remainder.
constexpr Named traitNames[] = {
    {AccessibilityTraits::button().bits, "button"},
    {AccessibilityTraits::link().bits, "link"},
    {AccessibilityTraits::image().bits, "image"},
    {AccessibilityTraits::selected().bits, "selected"},
    {AccessibilityTraits::playsSound().bits, "playsSound"},
    {AccessibilityTraits::keyboardKey().bits, "keyboardKey"},
    {AccessibilityTraits::staticText().bits, "staticText"},
    {AccessibilityTraits::summaryElement().bits, "summaryElement"},
    {AccessibilityTraits::notEnabled().bits, "notEnabled"},
    {AccessibilityTraits::updatesFrequently().bits, "updatesFrequently"},
    {AccessibilityTraits::searchField().bits, "searchField"},
    {AccessibilityTraits::startsMediaSession().bits, "startsMediaSession"},
    {AccessibilityTraits::adjustable().bits, "adjustable"},
    {AccessibilityTraits::allowsDirectInteraction().bits, "allowsDirectInteraction"},
    {AccessibilityTraits::causesPageTurn().bits, "causesPageTurn"},
    {AccessibilityTraits::header().bits, "header"},
    {AccessibilityTraits::tabBar().bits, "tabBar"},
};
} // namespace

// Joins the names of the set traits with "|" and ends with any bits no row covers, in hexadecimal.
// Selected and button together give "button|selected", in table order; button plus bit 40, if no
// row had that bit, would give "button|0x10000000000".
std::string describe(AccessibilityTraits traits) {
    std::string out;
    std::uint64_t rest = traits.bits;
    for (auto& n : traitNames) {
        if ((traits.bits & n.bits) == 0)
            continue;
        // Clears the named bits from the remainder only; the test above keeps using the full mask,
        // so a row is matched whatever earlier rows have cleared.
        rest &= ~n.bits;
        if (!out.empty())
            out += "|";
        out += n.name;
    }
    if (rest != 0) {
        // Appended piece by piece: gcc 12 warns falsely (-Wrestrict) on a concatenated temporary.
        if (!out.empty())
            out += "|";
        // The longest result is "0x", 16 digits and the terminator, 19 characters, so 24 are
        // enough.
        char hex[24];
        std::snprintf(hex, sizeof hex, "0x%llx", static_cast<unsigned long long>(rest));
        out += hex;
    }
    // "none" means no bit at all was set, since unnamed bits would have added their hexadecimal
    // form.
    return out.empty() ? "none" : out;
}

// The new element does not keep its container alive, and nothing here adds it to the container's
// own list of elements; that takes setAccessibilityElements() on the container.
std::shared_ptr<AccessibilityElement>
AccessibilityElement::create(std::shared_ptr<AccessibilityElement> container) {
    auto element = std::make_shared<AccessibilityElement>();
    element->container_ = container;
    return element;
}

bool AccessibilityElement::isAccessibilityElement() const {
    // An explicit false differs from never set, which falls back to the kind's default. The
    // argument of value_or is evaluated either way, so the virtual default runs even when a value
    // is stored.
    return isElement_.value_or(defaultIsAccessibilityElement());
}

void AccessibilityElement::setIsAccessibilityElement(bool value) {
    requireMainThread(kindName(), "setIsAccessibilityElement");
    isElement_ = value;
}

void AccessibilityElement::setAccessibilityLabel(std::optional<std::string> value) {
    requireMainThread(kindName(), "setAccessibilityLabel");
    label_ = std::move(value);
}

void AccessibilityElement::setAccessibilityHint(std::optional<std::string> value) {
    requireMainThread(kindName(), "setAccessibilityHint");
    hint_ = std::move(value);
}

void AccessibilityElement::setAccessibilityValue(std::optional<std::string> value) {
    requireMainThread(kindName(), "setAccessibilityValue");
    value_ = std::move(value);
}

void AccessibilityElement::setElementKey(std::string value) {
    requireMainThread(kindName(), "setElementKey");
    elementKey_ = std::move(value);
}

void AccessibilityElement::setAccessibilityIdentifier(std::optional<std::string> value) {
    requireMainThread(kindName(), "setAccessibilityIdentifier");
    identifier_ = std::move(value);
}

void AccessibilityElement::setAccessibilityLanguage(std::optional<std::string> value) {
    requireMainThread(kindName(), "setAccessibilityLanguage");
    language_ = std::move(value);
}

void AccessibilityElement::setAccessibilityTraits(AccessibilityTraits value) {
    requireMainThread(kindName(), "setAccessibilityTraits");
    traits_ = value;
}

// While a frame in container space is set, this value is stored but accessibilityFrame() does not
// use it.
void AccessibilityElement::setAccessibilityFrame(Rect value) {
    requireMainThread(kindName(), "setAccessibilityFrame");
    frame_ = value;
}

void AccessibilityElement::setAccessibilityActivationPoint(std::optional<Point> value) {
    requireMainThread(kindName(), "setAccessibilityActivationPoint");
    activationPoint_ = value;
}

// Converting on every call lets the result follow the container when it moves. If the container is
// released, was never set or is not a View, the cast gives null and the rectangle is returned
// unconverted, still in container space.
Rect AccessibilityElement::accessibilityFrame() const {
    if (!frameInContainer_)
        return frame_;
    auto container = container_.lock();
    auto view = std::dynamic_pointer_cast<const View>(container);
    return view ? view->convert(*frameInContainer_, nullptr) : *frameInContainer_;
}

// Passing no value makes accessibilityFrame() return the frame from setAccessibilityFrame() again.
void AccessibilityElement::setAccessibilityFrameInContainerSpace(std::optional<Rect> value) {
    requireMainThread(kindName(), "setAccessibilityFrameInContainerSpace");
    frameInContainer_ = value;
}

// An empty list is kept as a set value and stays distinct from an absent one. The children are
// held strongly, but their container references are not changed here.
void AccessibilityElement::setAccessibilityElements(
    std::optional<std::vector<std::shared_ptr<AccessibilityElement>>> value) {
    requireMainThread(kindName(), "setAccessibilityElements");
    elements_ = std::move(value);
}

void AccessibilityElement::setShouldGroupAccessibilityChildren(bool value) {
    requireMainThread(kindName(), "setShouldGroupAccessibilityChildren");
    groupChildren_ = value;
}

void AccessibilityElement::setAccessibilityElementsHidden(bool value) {
    requireMainThread(kindName(), "setAccessibilityElementsHidden");
    elementsHidden_ = value;
}

void AccessibilityElement::setAccessibilityViewIsModal(bool value) {
    requireMainThread(kindName(), "setAccessibilityViewIsModal");
    viewIsModal_ = value;
}

void AccessibilityElement::setAccessibilityRespondsToUserInteraction(bool value) {
    requireMainThread(kindName(), "setAccessibilityRespondsToUserInteraction");
    respondsToUserInteraction_ = value;
}

// Replaces the whole list. The element shares ownership of its actions, so a handler that captures
// the element strongly would keep both alive; capture it weakly, as the target–action form does
// with its target.
void AccessibilityElement::setAccessibilityCustomActions(
    std::vector<std::shared_ptr<AccessibilityCustomAction>> value) {
    requireMainThread(kindName(), "setAccessibilityCustomActions");
    customActions_ = std::move(value);
}

// Changes only the weak reference to the container. The lists of the former and the new container
// stay as they are, and a null pointer clears the reference.
void AccessibilityElement::setAccessibilityContainer(const std::shared_ptr<AccessibilityElement>& container) {
    requireMainThread(kindName(), "setAccessibilityContainer");
    container_ = container;
}

// ---------------------------------------------------------------- custom actions

std::shared_ptr<AccessibilityCustomAction> AccessibilityCustomAction::create(std::string name,
                                                                             Handler handler) {
    // The target–action overload builds its action through this one, so this check covers both
    // forms.
    requireMainThread("AccessibilityCustomAction", "init");
    // The action must be owned by a shared_ptr from the start, because perform() calls
    // shared_from_this().
    return std::make_shared<AccessibilityCustomAction>(std::move(name), std::move(handler));
}

void AccessibilityCustomAction::setName(std::string name) {
    requireMainThread("AccessibilityCustomAction", "setName");
    name_ = std::move(name);
}

void AccessibilityCustomAction::setUserInfo(AnyMap userInfo) {
    requireMainThread("AccessibilityCustomAction", "setUserInfo");
    userInfo_ = std::move(userInfo);
}

bool AccessibilityCustomAction::perform() {
    requireMainThread("AccessibilityCustomAction", "perform");
    if (!handler_)
        return false;
    // The handler may drop the last outside reference to this action, for example by replacing the
    // element's list of actions. Without this copy, handler_ would be destroyed while it is still
    // running.
    auto keep = shared_from_this();
    return handler_(*this);
}

} // namespace platform::ui
