#pragma once
// The headless view: a node of the view tree with the properties screens write (frame,
// hidden, alpha, colours, tag, layer values, accessibility fields) and the hooks they
// override. Nothing is drawn.
//
// Thread: created, read and changed on the main thread only; every mutation checks it
// (MainThread.hpp).
// Layout: setNeedsLayout() marks the view; at the end of the current main-queue turn
// (or of the next one, when marked outside a turn) the layout pass runs
// layoutSubviews() on every marked view, parents before children. A pass that keeps
// marking views is cut off after a fixed number of rounds and reported
// (Diagnostics.hpp). layoutIfNeeded() runs the same work at once for one tree.
// Tree hooks: on add and remove a view hears willMoveToSuperview, willMoveToWindow,
// didMoveToWindow, didMoveToSuperview in that order (the window hooks reach every
// descendant whose window changes); the superview hears didAddSubview / willRemoveSubview.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AttachedValues.hpp"
#include "platform/ui/AccessibilityElement.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Layer.hpp"
#include "platform/ui/LayoutAnchor.hpp"
#include "platform/ui/TraitCollection.hpp"
#include "platform/ui/Transform.hpp"

namespace platform::ui {

class Window;
class ViewController;
class ConstraintMaker;
class GestureRecognizer;

// A measurer answers a fitting-size query for views that have no metric override of
// their own (text, images): absent means it has no answer for that view.
using SizeMeasurer = std::function<std::optional<Size>(const class View& view, Size fitting)>;

// The platform's "no intrinsic metric".
inline constexpr double noIntrinsicMetric = -1;

enum class ContentMode {
    scaleToFill,
    scaleAspectFit,
    scaleAspectFill,
    redraw,
    center,
    top,
    bottom,
    left,
    right,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight
};

class View : public AccessibilityElement,
             public std::enable_shared_from_this<View>,
             public NamedLayoutAnchors<View> {
public:
    static std::shared_ptr<View> create(Rect frame = {});
    explicit View(Rect frame = {});
    ~View() override;

    const char* kindName() const override { return "View"; }
    // This view's owner; a fatal error naming the member when there is none yet (a tree,
    // anchor or gesture call from the view's own constructor).
    std::shared_ptr<View> owned(const char* member) const;

    // One line for the shell's text rendering and for test output.
    virtual std::string describe() const;

    // ---- geometry
    Rect frame() const { return frame_; }
    virtual void setFrame(Rect frame);
    Rect bounds() const { return {boundsOrigin_, frame_.size}; }
    // Keeps the centre; the bounds origin shifts what subviews show (scrolling).
    virtual void setBounds(Rect bounds);
    Point center() const { return {frame_.midX(), frame_.midY()}; }
    void setCenter(Point center);
    const AffineTransform& transform() const { return transform_; }
    void setTransform(AffineTransform transform);

    // A point or rect in this view's bounds expressed in `other`'s bounds; null `other`
    // means the window (or the root of the tree). Transforms are not applied.
    Point convert(Point point, const std::shared_ptr<const View>& other) const;
    Rect convert(Rect rect, const std::shared_ptr<const View>& other) const;
    // This view's frame in its window's (or root's) coordinates.
    Rect frameInWindow() const;

    // ---- tree
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    // The window this view is in, if any (a window is its own window).
    virtual std::shared_ptr<Window> window() const;
    // Adding a view that has a superview moves it; adding the view itself or one of its
    // ancestors is a fatal error (a loop).
    void addSubview(const std::shared_ptr<View>& view);
    // An index past the end appends.
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    // A sibling that is not a subview of this view appends (below) or appends (above).
    void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    void exchangeSubviews(std::size_t first, std::size_t second);
    void removeFromSuperview();
    bool isDescendant(const View& ancestor) const;
    // This view or the first descendant, depth first, with the tag.
    std::shared_ptr<View> viewWithTag(long tag);

    virtual void willMoveToSuperview(const std::shared_ptr<View>& newSuperview);
    virtual void didMoveToSuperview();
    virtual void willMoveToWindow(const std::shared_ptr<Window>& newWindow);
    virtual void didMoveToWindow();
    virtual void didAddSubview(const std::shared_ptr<View>& subview);
    virtual void willRemoveSubview(const std::shared_ptr<View>& subview);
    // A subview was hidden or shown (a stack view collapses it).
    virtual void subviewDidChangeHidden(View& subview) { (void)subview; }

    // ---- appearance
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque);
    long tag() const { return tag_; }
    void setTag(long tag);
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled);
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled);
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);
    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> color);
    // Inherited from the superview when not set; the system tint at the root.
    Color tintColor() const;
    const std::optional<Color>& ownTintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color);
    // Called on this view and its descendants that inherit the tint, when it changes.
    virtual void tintColorDidChange() {}
    static Color systemTintColor() { return Color::rgb(0, 122.0 / 255, 1); }

    // The system's colour inversion leaves this view as it is (a picture, a photo).
    bool accessibilityIgnoresInvertColors() const { return ignoresInvertColors_; }
    void setAccessibilityIgnoresInvertColors(bool ignores);

    // Shown on screen: in a window, not hidden, alpha above 0.01, and so is every ancestor.
    virtual bool isVisible() const;

    // The backing layer, made on first use by makeLayer().
    const std::shared_ptr<Layer>& layer() const;

    // ---- traits
    // The window's traits; the environment's when the view is in no window.
    virtual TraitCollection traitCollection() const;
    virtual void traitCollectionDidChange(const TraitCollection& previous);

    // ---- layout
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view's tree now: from the highest marked ancestor down.
    void layoutIfNeeded();
    // The base applies the frames of subviews pinned to all edges of this view or its
    // safe area (LayoutConstraint.hpp); overrides call it first.
    virtual void layoutSubviews();
    void setNeedsDisplay() { ++displayRequests_; }
    // Draws the view's own content into the current graphics context (GraphicsContext.hpp:
    // display(view) runs it); the base draws nothing.
    virtual void draw(const Rect& rect) { (void)rect; }
    int displayRequests() const { return displayRequests_; }

    // The window's safe-area insets where they overlap this view, plus the view's own
    // additional insets (the controllers set those).
    virtual EdgeInsets safeAreaInsets() const;
    const EdgeInsets& additionalSafeAreaInsets() const { return additionalSafeAreaInsets_; }
    void setAdditionalSafeAreaInsets(EdgeInsets insets);
    Rect safeAreaFrame() const { return inset(bounds(), safeAreaInsets()); }
    virtual void safeAreaInsetsDidChange() {}
    // 8 points on each edge by default.
    const EdgeInsets& layoutMargins() const { return layoutMargins_; }
    void setLayoutMargins(EdgeInsets margins);
    bool preservesSuperviewLayoutMargins() const { return preservesSuperviewLayoutMargins_; }
    void setPreservesSuperviewLayoutMargins(bool value);
    bool insetsLayoutMarginsFromSafeArea() const { return insetsLayoutMarginsFromSafeArea_; }
    void setInsetsLayoutMarginsFromSafeArea(bool value);
    // The margins as a frame in bounds (with the safe area added when it insets them).
    Rect layoutMarginsFrame() const;

    bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizingMask_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool value);

    // ---- sizes
    // The override when set; else the measurer's answer for an unbounded size; else
    // noIntrinsicMetric for both.
    virtual Size intrinsicContentSize() const;
    const std::optional<Size>& intrinsicContentSizeOverride() const { return intrinsicOverride_; }
    void setIntrinsicContentSizeOverride(std::optional<Size> size);
    void invalidateIntrinsicContentSize();
    // The measurer's answer; else the current bounds size (the platform's default).
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();
    // The measurer's answer; else the intrinsic size where it has one; else sizeThatFits.
    virtual Size systemLayoutSizeFitting(Size target) const;
    // With fitting priorities (required keeps that dimension at the target); the default
    // answers as above.
    virtual Size systemLayoutSizeFitting(Size target, LayoutPriority horizontalFitting,
                                         LayoutPriority verticalFitting) const;
    // This view's measurer, else the process-wide one.
    void setSizeMeasurer(SizeMeasurer measurer);
    static void setDefaultSizeMeasurer(SizeMeasurer measurer);
    // The process-wide one; empty when none is set.
    static SizeMeasurer defaultSizeMeasurer();
    std::optional<Size> measure(Size fitting) const;

    // ---- content hugging and compression (records)
    float contentHuggingPriority(bool vertical) const { return hugging_[vertical]; }
    void setContentHuggingPriority(float priority, bool vertical);
    float contentCompressionResistancePriority(bool vertical) const { return compression_[vertical]; }
    void setContentCompressionResistancePriority(float priority, bool vertical);

    // ---- responder: one first responder per window. A text input that becomes first
    // responder brings up the software keyboard; when it resigns and no other text input
    // takes over, the keyboard hides (Keyboard.hpp). A view outside a window cannot
    // become first responder; leaving the window resigns it.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool isTextInput() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // Resigns the first responder inside this view's tree; `force` ignores a refusal.
    bool endEditing(bool force);

    // ---- gestures (GestureRecognizer.hpp)
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
    // Where the viewer's touch lands on this view, in its window's (or its root's) coordinates:
    // its accessibility activation point when one is set, else the centre of its part on the
    // screen (inside the window and the scroll views it lies in). A view of no size (no layout
    // gave it one) is touched where its first ancestor with a size is. None when nothing of it
    // is on the screen.
    std::optional<Point> touchPoint() const;
    // Touches reach this view: interaction enabled, not hidden, alpha above 0.01, and so is
    // every ancestor, and nothing stands in front of it (isBehind) at `point` (in this view's
    // bounds; its touch point when none is given).
    bool receivesTouches(std::optional<Point> point = std::nullopt) const;
    // What is presented over this view (an alert, an action sheet, a presented screen): what
    // the controller showing it presents, or an ancestor of that. A presentation is modal: the
    // viewer's touches, typing, drags and assistive gestures reach only what it shows.
    std::shared_ptr<ViewController> presentationOver() const;
    // What takes a touch meant for this view at `point` (in its bounds; its touch point when
    // none is given), as the device's hit test gives a touch to the front-most view under it:
    // hidden views, views at alpha 0.01 or below and views that take no interaction are passed
    // over with their subviews, later subviews before earlier ones, the windows of a higher level
    // before this one. When the front-most view there is neither this view nor one of its
    // subviews, the answer is the top of what it lies in (the window above, or the subview of the
    // nearest common ancestor: the dimmed layer over the page while a side menu is open, the
    // menu's panel). None when this view takes it, when the point falls on one of its ancestors
    // only, or on another view of the same screen (the view of the controller it lies in, with the
    // bars of its navigation and tab containers): frames no solver gave. A point off the screen is
    // taken as the view's touch point; a view with nothing on the screen (past the window's edge,
    // where the open menu pushed the page, or past its rail's) is covered by what covers its
    // nearest ancestor that shows, and by nothing when none does.
    // A view of no size does not bound its subviews here (no layout gave it one), and a view that
    // an animation in flight moves or fades holds the touches that land on it until the
    // animation ends, whatever its interaction flag says (ViewAnimation::blockHoldsTouchesUntil).
    std::shared_ptr<View> coveredBy(std::optional<Point> point = std::nullopt) const;
    // Something presented over this view or a view in front taking its touch: the viewer's events
    // go to what is in front. Every event delivery of the toolkit asks this.
    bool isBehind(std::optional<Point> point = std::nullopt) const {
        return presentationOver() != nullptr || coveredBy(point) != nullptr;
    }

    // ---- the viewer's assistive gestures: a double tap activates the element, the actions
    // rotor runs one of its custom actions by name. False when nothing handled it or
    // something is presented over the view.
    bool doubleTapForAccessibility();
    bool performCustomAction(const std::string& name);

    // ---- constraints (LayoutConstraint.hpp, ConstraintMaker.hpp); the named anchors are the base's
    LayoutAnchor firstBaselineAnchor() { return anchor(LayoutAttribute::firstBaseline); }
    LayoutAnchor lastBaselineAnchor() { return anchor(LayoutAttribute::lastBaseline); }
    LayoutAnchor anchor(LayoutAttribute attribute);

    const std::shared_ptr<LayoutGuide>& safeAreaLayoutGuide();
    const std::shared_ptr<LayoutGuide>& layoutMarginsGuide();
    const std::vector<std::shared_ptr<LayoutGuide>>& layoutGuides() const { return guides_; }
    void addLayoutGuide(const std::shared_ptr<LayoutGuide>& guide);
    void removeLayoutGuide(const std::shared_ptr<LayoutGuide>& guide);

    // The active constraints this view keeps (those whose first item is this view or one
    // of its guides).
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return constraints_; }
    void addConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    void removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint);

    // The builder (ConstraintMaker.hpp); each returns the constraints the block made.
    std::vector<std::shared_ptr<LayoutConstraint>>
    makeConstraints(const std::function<void(ConstraintMaker&)>& block);
    std::vector<std::shared_ptr<LayoutConstraint>>
    remakeConstraints(const std::function<void(ConstraintMaker&)>& block);
    std::vector<std::shared_ptr<LayoutConstraint>>
    updateConstraints(const std::function<void(ConstraintMaker&)>& block);
    // Deactivates and forgets every builder constraint of this view.
    void removeBuilderConstraints();
    const std::vector<std::shared_ptr<LayoutConstraint>>& builderConstraints() const {
        return builderConstraints_;
    }

    // ---- accessibility: a plain view is not an element; a hidden one is never read
    // (AccessibilityBus.hpp for the posts).

    // ---- layout files: called on every view a layout file built, after its factory has
    // built the whole file and connected the outlets (LayoutFactories.hpp). Empty here.
    virtual void awakeFromNib() {}

    // ---- the controller whose view this is (set by the controller layer): it hears
    // viewWillLayoutSubviews / viewDidLayoutSubviews around this view's layoutSubviews and
    // the trait changes this view hears.
    std::shared_ptr<ViewController> owningViewController() const { return controller_.lock(); }
    void setOwningViewController(std::weak_ptr<ViewController> controller) {
        controller_ = std::move(controller);
    }

    // ---- values the app's extensions attach under their own keys (AttachedValues.hpp),
    // held by the view until replaced or the view is destroyed.
    AttachedValues& attachedValues() { return attached_; }
    const AttachedValues& attachedValues() const { return attached_; }

protected:
    virtual std::shared_ptr<Layer> makeLayer() const;
    bool defaultIsAccessibilityElement() const override { return false; }

private:
    friend class Window;
    friend struct LayoutPass;
    friend class LayoutConstraint;
    friend class ConstraintMaker;
    void insertAt(const std::shared_ptr<View>& view, std::size_t index);
    // Below or above a subview; a sibling that is not one appends.
    void insertBeside(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling, bool above);
    void detachFromSuperview(bool notify);
    static void resignFirstResponderInside(Window& window, View& subtree);
    void tellWindowWillChange(const std::shared_ptr<Window>& newWindow);
    void tellWindowDidChange();
    void layoutTree();
    void tintChanged();
    void frameSizeChanged(Size old);

    Rect frame_;
    Point boundsOrigin_;
    AffineTransform transform_;
    std::weak_ptr<View> superview_;
    std::vector<std::shared_ptr<View>> subviews_;
    bool hidden_ = false;
    double alpha_ = 1;
    bool opaque_ = true;
    long tag_ = 0;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    bool clipsToBounds_ = false;
    bool ignoresInvertColors_ = false;
    ContentMode contentMode_ = ContentMode::scaleToFill;
    std::optional<Color> backgroundColor_;
    std::optional<Color> tintColor_;
    mutable std::shared_ptr<Layer> layer_;
    bool needsLayout_ = false;
    bool layoutListed_ = false; // marked with the layout pass (not possible before there is an owner)
    int displayRequests_ = 0;
    EdgeInsets additionalSafeAreaInsets_;
    EdgeInsets layoutMargins_{8, 8, 8, 8};
    bool preservesSuperviewLayoutMargins_ = false;
    bool insetsLayoutMarginsFromSafeArea_ = true;
    bool translatesAutoresizingMask_ = true;
    std::optional<Size> intrinsicOverride_;
    SizeMeasurer measurer_;
    float hugging_[2] = {250, 250};
    float compression_[2] = {750, 750};
    std::weak_ptr<ViewController> controller_;
    AttachedValues attached_;
    std::shared_ptr<LayoutGuide> safeAreaGuide_, marginsGuide_;
    std::vector<std::shared_ptr<LayoutGuide>> guides_;
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
    // Every active constraint that names this view or one of its guides as either item, so
    // that layout, activation and removal look only at the views concerned.
    std::vector<std::weak_ptr<LayoutConstraint>> namingConstraints_;
    std::vector<std::shared_ptr<LayoutConstraint>> builderConstraints_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
};

} // namespace platform::ui
