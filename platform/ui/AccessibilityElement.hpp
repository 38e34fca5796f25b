#pragma once
// The accessibility fields every view has, and the stand-alone element a container
// lists among its children. Getters are virtual so that an adopter can compute them.
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AccessibilityCustomAction.hpp"
#include "platform/ui/AccessibilityTraits.hpp"
#include "platform/ui/Geometry.hpp"

namespace platform::ui {

class AccessibilityElement {
public:
    AccessibilityElement() = default;
    // An element of a container (an adopter's own element kind).
    explicit AccessibilityElement(const std::shared_ptr<AccessibilityElement>& container) : container_(container) {}
    // A stand-alone element inside a container (a view, usually).
    static std::shared_ptr<AccessibilityElement>
    create(std::shared_ptr<AccessibilityElement> container = nullptr);
    virtual ~AccessibilityElement() = default;
    AccessibilityElement(const AccessibilityElement&) = delete;
    AccessibilityElement& operator=(const AccessibilityElement&) = delete;

    // Names the object in the main-thread check and in descriptions.
    virtual const char* kindName() const { return "AccessibilityElement"; }

    // A stand-alone element is an element by default; a plain view is not.
    virtual bool isAccessibilityElement() const;
    void setIsAccessibilityElement(bool value);
    virtual std::optional<std::string> accessibilityLabel() const { return label_; }
    void setAccessibilityLabel(std::optional<std::string> value);
    virtual std::optional<std::string> accessibilityHint() const { return hint_; }
    void setAccessibilityHint(std::optional<std::string> value);
    virtual std::optional<std::string> accessibilityValue() const { return value_; }
    void setAccessibilityValue(std::optional<std::string> value);
    virtual std::optional<std::string> accessibilityIdentifier() const { return identifier_; }
    void setAccessibilityIdentifier(std::optional<std::string> value);
    // What the element is, given by the code that makes it (an item's id, a control's role:
    // "watch", "dismiss"; never its label), for tools that name elements (the device shell).
    // Beside the accessibility identifier, which it leaves alone. An element's full key is its
    // keyed ancestors' keys with its own. Empty: none given.
    const std::string& elementKey() const { return elementKey_; }
    void setElementKey(std::string value);
    virtual std::optional<std::string> accessibilityLanguage() const { return language_; }
    void setAccessibilityLanguage(std::optional<std::string> value);
    virtual AccessibilityTraits accessibilityTraits() const { return traits_; }
    void setAccessibilityTraits(AccessibilityTraits value);
    // With a frame in container space set, the frame is that rectangle in the container
    // view's window coordinates (as the container is laid out now); else the frame set here.
    virtual Rect accessibilityFrame() const;
    void setAccessibilityFrame(Rect value);
    // A rectangle in the container's own bounds; absent when never set.
    const std::optional<Rect>& accessibilityFrameInContainerSpace() const { return frameInContainer_; }
    void setAccessibilityFrameInContainerSpace(std::optional<Rect> value);
    // Where the element is touched when activated (and where the viewer's events land on a view),
    // in window coordinates; absent: the centre of its frame on the screen.
    const std::optional<Point>& accessibilityActivationPoint() const { return activationPoint_; }
    void setAccessibilityActivationPoint(std::optional<Point> value);

    // Explicit order of the children; absent means the subviews in order.
    virtual std::optional<std::vector<std::shared_ptr<AccessibilityElement>>> accessibilityElements() const {
        return elements_;
    }
    void setAccessibilityElements(std::optional<std::vector<std::shared_ptr<AccessibilityElement>>> value);
    virtual bool shouldGroupAccessibilityChildren() const { return groupChildren_; }
    void setShouldGroupAccessibilityChildren(bool value);
    virtual bool accessibilityElementsHidden() const { return elementsHidden_; }
    void setAccessibilityElementsHidden(bool value);
    virtual bool accessibilityViewIsModal() const { return viewIsModal_; }
    void setAccessibilityViewIsModal(bool value);
    virtual bool accessibilityRespondsToUserInteraction() const { return respondsToUserInteraction_; }
    void setAccessibilityRespondsToUserInteraction(bool value);

    virtual std::vector<std::shared_ptr<AccessibilityCustomAction>> accessibilityCustomActions() const {
        return customActions_;
    }
    void setAccessibilityCustomActions(std::vector<std::shared_ptr<AccessibilityCustomAction>> value);

    std::shared_ptr<AccessibilityElement> accessibilityContainer() const { return container_.lock(); }
    void setAccessibilityContainer(const std::shared_ptr<AccessibilityElement>& container);

    // The assistive technology activates the element (a double tap). False: not handled,
    // and the platform then taps the element's centre.
    virtual bool accessibilityActivate() { return false; }
    virtual void accessibilityIncrement() {}
    virtual void accessibilityDecrement() {}

protected:
    // What isAccessibilityElement answers when never set.
    virtual bool defaultIsAccessibilityElement() const { return true; }

private:
    std::optional<bool> isElement_;
    std::optional<std::string> label_, hint_, value_, identifier_, language_;
    std::string elementKey_;
    AccessibilityTraits traits_;
    Rect frame_;
    std::optional<Rect> frameInContainer_;
    std::optional<Point> activationPoint_;
    std::optional<std::vector<std::shared_ptr<AccessibilityElement>>> elements_;
    bool groupChildren_ = false;
    bool elementsHidden_ = false;
    bool viewIsModal_ = false;
    bool respondsToUserInteraction_ = true;
    std::vector<std::shared_ptr<AccessibilityCustomAction>> customActions_;
    std::weak_ptr<AccessibilityElement> container_;
};

} // namespace platform::ui
