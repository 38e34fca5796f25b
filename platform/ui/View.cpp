/*
 * Implements the view tree: geometry, parent links, deferred layout, appearance, sizes, first
 * responder, hit testing and constraint entry points. Setters record a value and, where it affects
 * layout, mark views through setNeedsLayout; LayoutPass collects the marks and runs layoutTree
 * from each root when a main-queue turn ends. Parents hold their subviews strongly and subviews
 * point back weakly, so a view needs a shared_ptr owner before it can join a tree. Joining and
 * leaving a parent go through insertAt and detachFromSuperview, which keep both links in step
 * between the will and did hooks.
 */
#include "platform/ui/View.hpp"

#include <algorithm>
#include <sstream>

#include "platform/core/Clock.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/dispatch/RunLoop.hpp"
#include "platform/ui/AccessibilityCustomAction.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Diagnostics.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"

namespace platform::ui {

// ---------------------------------------------------------------- layout pass

// The marked views, run at the end of each main-queue turn. A view marked outside a turn
// queues an empty turn so that the pass runs without the caller posting anything.
struct LayoutPass {
    // Layout may mark further views, so a run repeats; this bound ends a turn in which views keep
    // marking one another.
    static constexpr int maxRounds = 16;

    // The object is not destroyed at exit, so the turn-end observer does not depend on the order
    // in which statics go away.
    static LayoutPass& shared() {
        static auto* pass = new LayoutPass();
        return *pass;
    }

    // Weak, so that a mark does not keep a discarded view alive; run skips entries that have
    // expired.
    std::vector<std::weak_ptr<View>> marked;
    std::weak_ptr<int> wakeUp; // alive while an empty turn is queued
    bool observing = false;

    void mark(const std::shared_ptr<View>& view) {
        if (!observing) {
            observing = true;
            dispatch::RunLoop::main().addTurnEndObserver([] { LayoutPass::shared().run(); });
        }
        marked.push_back(view);
        // Inside a turn the observer runs at its end anyway. Outside one, the empty block owns the
        // token, so wakeUp stays valid while the block exists and further marks queue nothing
        // more.
        if (!dispatch::RunLoop::isInTurn() && wakeUp.expired()) {
            auto token = std::make_shared<int>(0);
            wakeUp = token;
            dispatch::DispatchQueue::main()->async([token] {});
        }
    }

    // Each round climbs from the marked views to their roots and lays out every root once: three
    // marked labels in one window lead to one layoutTree call.
    void run() {
        for (int round = 0; round < maxRounds; ++round) {
            std::vector<std::shared_ptr<View>> roots;
            // The list is emptied before any layout runs, so marks made during this round are
            // gathered for the next.
            auto pending = std::exchange(marked, {});
            for (auto& weak : pending) {
                auto view = weak.lock();
                // The view may have been laid out since it was marked, for instance by
                // layoutIfNeeded; its entry is then stale.
                if (!view || !view->needsLayout_)
                    continue;
                while (auto up = view->superview())
                    view = up;
                if (std::find(roots.begin(), roots.end(), view) == roots.end())
                    roots.push_back(view);
            }
            if (roots.empty())
                return;
            for (auto& root : roots)
                root->layoutTree();
        }
        // Reached when every round found work. Views marked during the last round are in the list
        // now, and those laid out since are not counted.
        std::size_t still = 0;
        for (auto& weak : marked)
            if (auto view = weak.lock(); view && view->needsLayout_)
                ++still;
        if (still > 0)
            diagnostics::report("layout loop: " + std::to_string(still) + " views still need layout after " +
                                std::to_string(maxRounds) + " layout rounds in one turn");
        // Left marked: the next turn tries again, but no turn is queued for them.
    }
};

// ---------------------------------------------------------------- measurer

namespace {
// One measurer for all views, empty until setDefaultSizeMeasurer stores one; measure tests for
// that before calling it.
SizeMeasurer& defaultMeasurer() {
    static auto* measurer = new SizeMeasurer();
    return *measurer;
}
} // namespace

// ---------------------------------------------------------------- view

std::shared_ptr<View> View::owned(const char* member) const {
    // weak_from_this stays empty until a shared_ptr owns the view, which is not yet so in a
    // constructor. The cast lets const methods hand out a mutable pointer.
    auto self = std::const_pointer_cast<View>(weak_from_this().lock());
    if (!self)
        fatal(std::string(kindName()) + "." + member +
              ": the view has no owner yet (called from its constructor?); make it with std::make_shared "
              "first");
    return self;
}

std::shared_ptr<View> View::create(Rect frame) {
    return std::make_shared<View>(frame);
}

View::View(Rect frame) : frame_(frame) {
    requireMainThread("View", "init");
}

View::~View() = default;

// States at their defaults are left out. Subclasses such as Toolbar and TextView append their own
// part to this text.
std::string View::describe() const {
    std::ostringstream out;
    out << kindName() << " " << frame_;
    if (tag_ != 0)
        out << " tag=" << tag_;
    if (hidden_)
        out << " hidden";
    if (alpha_ != 1)
        out << " alpha=" << alpha_;
    if (auto label = accessibilityLabel())
        out << " label=\"" << *label << "\"";
    if (auto id = accessibilityIdentifier())
        out << " id=\"" << *id << "\"";
    return out.str();
}

namespace {

// The address of this constant is the key of the attached value; its content is not used.
constexpr char kHeldUntil = 0;

// A view the block of an animation in flight moves or fades: it holds the touches landing on it
// until the animation ends.
void noteAnimated(View& view) {
    // Without a time, an earlier hold stays stored and runs out by itself when heldByAnimation
    // compares it with the clock.
    if (auto until = ViewAnimation::blockHoldsTouchesUntil())
        view.attachedValues().set(&kHeldUntil, AnyValue(*until));
}

// A view with no stored time, or with one that is not a number, counts as not held.
bool heldByAnimation(const View& view) {
    auto found = view.attachedValues().find(&kHeldUntil);
    auto until = found ? found->asDouble() : std::nullopt;
    return until && *until > Clock::shared()->monotonicNow();
}

} // namespace

void View::setFrame(Rect frame) {
    requireMainThread(kindName(), "setFrame");
    noteAnimated(*this);
    const Size old = frame_.size;
    frame_ = frame;
    // No layer is created for this: one made later copies the frame in layer().
    if (layer_)
        layer_->setFrame(frame);
    frameSizeChanged(old);
}

void View::setBounds(Rect bounds) {
    requireMainThread(kindName(), "setBounds");
    noteAnimated(*this);
    // Read before frame_ changes, because the new frame is built round the old centre. A frame of
    // {0, 0, 100, 100} given bounds of 50 by 50 becomes {25, 25, 50, 50}.
    const Point c = center();
    const Size old = frame_.size;
    boundsOrigin_ = bounds.origin;
    frame_ = {c.x - bounds.size.width / 2, c.y - bounds.size.height / 2, bounds.size.width,
              bounds.size.height};
    if (layer_)
        layer_->setFrame(frame_);
    frameSizeChanged(old);
}

void View::setCenter(Point c) {
    requireMainThread(kindName(), "setCenter");
    noteAnimated(*this);
    // The size stays the same, so a move by the centre marks nothing for layout.
    frame_.origin = {c.x - frame_.size.width / 2, c.y - frame_.size.height / 2};
    if (layer_)
        layer_->setFrame(frame_);
}

// A pure move returns early. A new size marks the view for its own content and the parent too,
// whose arrangement may depend on it.
void View::frameSizeChanged(Size old) {
    if (old == frame_.size)
        return;
    setNeedsLayout();
    if (auto parent = superview())
        parent->setNeedsLayout();
}

// Recorded without being applied: convert and frontMostAt work from frames and bounds, so
// positions come out as if the view had no transform.
void View::setTransform(AffineTransform transform) {
    requireMainThread(kindName(), "setTransform");
    noteAnimated(*this);
    transform_ = transform;
}

namespace {
// The offset of a view's bounds origin in its root's coordinates.
Point originInRoot(const View& view) {
    // Starting from minus the view's own bounds origin removes its scrolling; each step up adds
    // the frame origin less the parent's scrolling. A view at (10, 20) in a root scrolled to (0,
    // 100) gives (10, -80).
    Point p{-view.bounds().origin.x, -view.bounds().origin.y};
    const View* v = &view;
    while (auto parent = v->superview()) {
        p.x += v->frame().origin.x - parent->bounds().origin.x;
        p.y += v->frame().origin.y - parent->bounds().origin.y;
        v = parent.get();
    }
    // A window's own frame is in screen coordinates; its content is not offset by it.
    return p;
}
} // namespace

// Goes by way of the root, so both views should share one. With origins of (10, 20) here and (4,
// 5) there, the point (1, 1) becomes (7, 16). A null view means root coordinates.
Point View::convert(Point point, const std::shared_ptr<const View>& other) const {
    const Point mine = originInRoot(*this);
    Point theirs{};
    if (other)
        theirs = originInRoot(*other);
    return {point.x + mine.x - theirs.x, point.y + mine.y - theirs.y};
}

Rect View::convert(Rect rect, const std::shared_ptr<const View>& other) const {
    return {convert(rect.origin, other), rect.size};
}

// Outside a window the result is in the coordinates of the topmost view.
Rect View::frameInWindow() const {
    return convert(bounds(), nullptr);
}

// ---- tree

std::shared_ptr<Window> View::window() const {
    // The search starts at the superview, so a window gets null for itself; insertAt and isVisible
    // handle that case on their own.
    for (auto v = superview(); v; v = v->superview())
        if (auto w = std::dynamic_pointer_cast<Window>(v))
            return w;
    return nullptr;
}

// A view counts as its own descendant, which insertAt relies on to refuse adding a view to itself.
bool View::isDescendant(const View& ancestor) const {
    for (const View* v = this; v; v = v->superview_.lock().get())
        if (v == &ancestor)
            return true;
    return false;
}

void View::addSubview(const std::shared_ptr<View>& view) {
    requireMainThread(kindName(), "addSubview");
    insertAt(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    requireMainThread(kindName(), "insertSubview");
    insertAt(view, index);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    requireMainThread(kindName(), "insertSubviewBelow");
    insertBeside(view, sibling, false);
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    requireMainThread(kindName(), "insertSubviewAbove");
    insertBeside(view, sibling, true);
}

void View::insertBeside(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling, bool above) {
    if (view == sibling)
        return;
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    if (it == subviews_.end()) {
        // A sibling that is not a subview here, null included, puts the view on top.
        insertAt(view, subviews_.size());
        return;
    }
    std::size_t index = static_cast<std::size_t>(it - subviews_.begin()) + (above ? 1 : 0);
    // Moving within this view: the sibling's index drops when the view sat before it.
    auto self = std::find(subviews_.begin(), subviews_.end(), view);
    // insertAt counts positions after taking the view out. Moving A above C in [A, B, C] starts
    // with index 3, drops to 2 and ends as [B, C, A].
    if (self != subviews_.end() && self < it)
        --index;
    insertAt(view, index);
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    requireMainThread(kindName(), "bringSubviewToFront");
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end())
        return;
    // The last subview is the front-most. Rotating keeps the order of the others: [A, B, C] with A
    // brought forward becomes [B, C, A]. No tree hooks run.
    std::rotate(it, it + 1, subviews_.end());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    requireMainThread(kindName(), "sendSubviewToBack");
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end())
        return;
    // The mirror case: sending C back turns [A, B, C] into [C, A, B].
    std::rotate(subviews_.begin(), it, it + 1);
}

void View::exchangeSubviews(std::size_t first, std::size_t second) {
    requireMainThread(kindName(), "exchangeSubviews");
    // An index past the end leaves the order as it is.
    if (first < subviews_.size() && second < subviews_.size())
        std::swap(subviews_[first], subviews_[second]);
}

// A view leaving its window gives up being first responder (dropped when it refuses).
void View::resignFirstResponderInside(Window& window, View& subtree) {
    auto responder = window.firstResponder();
    // A responder elsewhere in the window keeps its place.
    if (!responder || !responder->isDescendant(subtree))
        return;
    if (!responder->resignFirstResponder())
        window.firstResponder_.reset();
}

// The will hooks run while the old links still hold, then both links change, then the did hooks
// see the new tree. Overrides may read superview() or window() in them, so the order must stay.
void View::insertAt(const std::shared_ptr<View>& view, std::size_t index) {
    if (!view)
        return;
    // Without this a cycle would form, and the loops that climb superviews would not end.
    if (isDescendant(*view))
        fatal(std::string(kindName()) + ".addSubview: a view cannot be added inside itself");
    // Asked for before anything changes, so an unowned parent stops here with the tree untouched.
    auto me = owned("addSubview");
    if (view->superview().get() == this) {
        // A move within this view: no tree hooks.
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        // Erased before inserting, so index refers to the list without the view; one beyond its
        // end appends.
        subviews_.erase(it);
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())),
                         view);
        return;
    }
    auto newWindow = window();
    // window() looks above this view, so a parent that is itself the window has to be checked
    // separately.
    if (!newWindow)
        newWindow = std::dynamic_pointer_cast<Window>(me);
    const auto oldWindow = view->window();
    // Has to come before the detach: resignFirstResponder finds the window by climbing from the
    // responder.
    if (oldWindow && oldWindow != newWindow)
        resignFirstResponderInside(*oldWindow, *view);
    if (auto oldParent = view->superview())
        oldParent->willRemoveSubview(view);
    view->willMoveToSuperview(me);
    // A move between two parents in the same window sends no window hooks.
    if (newWindow != oldWindow)
        view->tellWindowWillChange(newWindow);
    // The old parent has already been told above; passing false avoids a second willRemoveSubview.
    view->detachFromSuperview(false);
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())),
                     view);
    view->superview_ = me;
    if (newWindow != oldWindow)
        view->tellWindowDidChange();
    view->didMoveToSuperview();
    didAddSubview(view);
    // Without a colour of its own the view now inherits from a new chain. The hook runs even if
    // the inherited colour happens to be equal.
    if (!view->tintColor_)
        view->tintChanged();
    view->setNeedsLayout();
    setNeedsLayout();
}

// Cuts both links. Callers that run the hooks at their own point in the sequence pass false.
void View::detachFromSuperview(bool notify) {
    auto parent = superview();
    if (!parent)
        return;
    auto self = shared_from_this(); // alive through the hooks
    if (notify)
        parent->willRemoveSubview(self);
    auto& siblings = parent->subviews_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    superview_.reset();
    parent->setNeedsLayout();
}

void View::removeFromSuperview() {
    requireMainThread(kindName(), "removeFromSuperview");
    auto parent = superview();
    if (!parent)
        return;
    // The parent's list may hold the last reference, so this one carries the view through to
    // didMoveToSuperview.
    auto self = shared_from_this();
    const auto oldWindow = window();
    if (oldWindow)
        resignFirstResponderInside(*oldWindow, *this);
    parent->willRemoveSubview(self);
    willMoveToSuperview(nullptr);
    if (oldWindow)
        tellWindowWillChange(nullptr);
    // Runs while the superview link is still in place, so the ancestors can be reached from the
    // view.
    deactivateConstraintsLeaving(*this);
    detachFromSuperview(false);
    if (oldWindow)
        tellWindowDidChange();
    didMoveToSuperview();
}

void View::tellWindowWillChange(const std::shared_ptr<Window>& newWindow) {
    willMoveToWindow(newWindow);
    // Iterates over a copy, because a hook may add or remove subviews; the copy keeps the
    // iterators valid and the views alive.
    for (auto subviews = subviews_; auto& sub : subviews)
        sub->tellWindowWillChange(newWindow);
}

// News travels downwards: the view's own hook, then its controller, then the subviews.
void View::tellWindowDidChange() {
    didMoveToWindow();
    if (auto controller = controller_.lock())
        controller->viewDidMoveToWindow();
    for (auto subviews = subviews_; auto& sub : subviews)
        sub->tellWindowDidChange();
}

// Depth first, starting with the view itself. With duplicate tags, a match deep inside the first
// subview is returned before the second subview.
std::shared_ptr<View> View::viewWithTag(long tag) {
    if (tag_ == tag)
        return shared_from_this();
    for (auto& sub : subviews_)
        if (auto found = sub->viewWithTag(tag))
            return found;
    return nullptr;
}

// Empty hooks for subclasses, called around the link changes in insertAt and removeFromSuperview.
void View::willMoveToSuperview(const std::shared_ptr<View>&) {}
void View::didMoveToSuperview() {}
void View::willMoveToWindow(const std::shared_ptr<Window>&) {}
void View::didMoveToWindow() {}
void View::didAddSubview(const std::shared_ptr<View>&) {}
void View::willRemoveSubview(const std::shared_ptr<View>&) {}

// ---- appearance

void View::setHidden(bool hidden) {
    requireMainThread(kindName(), "setHidden");
    // The parent hears about a real change, not about a repeated value.
    if (hidden_ == hidden)
        return;
    hidden_ = hidden;
    if (auto parent = superview())
        parent->subviewDidChangeHidden(*this);
}

void View::setAlpha(double alpha) {
    requireMainThread(kindName(), "setAlpha");
    noteAnimated(*this);
    // Values outside the range are held to it: 1.5 is stored as 1.
    alpha_ = std::clamp(alpha, 0.0, 1.0);
}

void View::setOpaque(bool opaque) {
    requireMainThread(kindName(), "setOpaque");
    opaque_ = opaque;
}

void View::setTag(long tag) {
    requireMainThread(kindName(), "setTag");
    tag_ = tag;
}

void View::setUserInteractionEnabled(bool enabled) {
    requireMainThread(kindName(), "setUserInteractionEnabled");
    userInteractionEnabled_ = enabled;
}

void View::setMultipleTouchEnabled(bool enabled) {
    requireMainThread(kindName(), "setMultipleTouchEnabled");
    multipleTouchEnabled_ = enabled;
}

void View::setAccessibilityIgnoresInvertColors(bool ignores) {
    requireMainThread(kindName(), "setAccessibilityIgnoresInvertColors");
    ignoresInvertColors_ = ignores;
}

void View::setClipsToBounds(bool clips) {
    requireMainThread(kindName(), "setClipsToBounds");
    clipsToBounds_ = clips;
    if (layer_)
        layer_->setMasksToBounds(clips);
}

void View::setContentMode(ContentMode mode) {
    requireMainThread(kindName(), "setContentMode");
    contentMode_ = mode;
}

void View::setBackgroundColor(std::optional<Color> color) {
    requireMainThread(kindName(), "setBackgroundColor");
    backgroundColor_ = color;
    if (layer_)
        layer_->setBackgroundColor(color);
}

// The nearest view with its own colour decides, beginning with this one; the system tint is the
// last resort.
Color View::tintColor() const {
    for (const View* v = this; v; v = v->superview_.lock().get())
        if (v->tintColor_)
            return *v->tintColor_;
    return systemTintColor();
}

void View::setTintColor(std::optional<Color> color) {
    requireMainThread(kindName(), "setTintColor");
    // Effective colours are compared, not stored ones: setting explicitly the colour that was
    // inherited so far notifies nobody.
    const Color before = tintColor();
    tintColor_ = color;
    if (tintColor() != before)
        tintChanged();
}

void View::tintChanged() {
    tintColorDidChange();
    // A subview with its own tint shields its whole subtree, where nothing has changed.
    for (auto subviews = subviews_; auto& sub : subviews)
        if (!sub->tintColor_)
            sub->tintChanged();
}

bool View::isVisible() const {
    // A window has no window above it and is judged by its own state; any other view outside a
    // window is not visible.
    if (!window())
        return dynamic_cast<const Window*>(this) != nullptr && !hidden_ && alpha_ > 0.01;
    // Each alpha is tested by itself, without multiplying: a view at 0.1 inside a parent at 0.1
    // still counts as visible.
    for (const View* v = this; v; v = v->superview_.lock().get())
        if (v->hidden_ || v->alpha_ <= 0.01)
            return false;
    return true;
}

// Made at first use and then kept. Frame, background and clipping set before that are copied in
// here; later changes are passed on by their setters.
const std::shared_ptr<Layer>& View::layer() const {
    if (layer_ && layer_->view_.expired())
        layer_->view_ = std::const_pointer_cast<View>(weak_from_this().lock());
    if (!layer_) {
        requireMainThread(kindName(), "layer");
        layer_ = makeLayer();
        // A layer made in a constructor learns its view on a later call.
        layer_->view_ = std::const_pointer_cast<View>(weak_from_this().lock());
        layer_->setFrame(frame_);
        layer_->setBackgroundColor(backgroundColor_);
        layer_->setMasksToBounds(clipsToBounds_);
    }
    return layer_;
}

std::shared_ptr<Layer> View::makeLayer() const {
    return Layer::create();
}

// ---- traits

TraitCollection View::traitCollection() const {
    if (auto w = window())
        return w->traitCollection();
    return Environment::shared()->traitCollection();
}

void View::traitCollectionDidChange(const TraitCollection&) {}

// ---- layout

void View::setNeedsLayout() {
    requireMainThread(kindName(), "setNeedsLayout");
    // Set even when the view cannot be listed yet, so a layoutTree coming from an ancestor still
    // lays it out.
    needsLayout_ = true;
    // Keeps the pass's list free of repeated entries; layoutTree clears the flag when it lays the
    // view out.
    if (layoutListed_)
        return;
    // Marked in a constructor: listed when the view is next marked (adding it to a tree does).
    auto self = std::const_pointer_cast<View>(weak_from_this().lock());
    if (!self)
        return;
    layoutListed_ = true;
    LayoutPass::shared().mark(self);
}

void View::layoutIfNeeded() {
    requireMainThread(kindName(), "layoutIfNeeded");
    // From the highest marked ancestor, so that a parent's layout comes first.
    View* start = this;
    // The loop does not stop at the first marked ancestor. With both a card and the page around it
    // marked, the page is chosen. With none marked, layout starts at this view.
    for (auto v = superview(); v; v = v->superview())
        if (v->needsLayout_)
            start = v.get();
    start->layoutTree();
}

void View::layoutTree() {
    // Keeps the view alive if a controller or layoutSubviews removes it from its parent.
    auto self = shared_from_this();
    if (needsLayout_) {
        // Cleared before the callbacks, so a mark made during this layout is a new one and is
        // taken up by the next round.
        needsLayout_ = false;
        layoutListed_ = false;
        auto controller = controller_.lock();
        if (controller)
            controller->viewWillLayout();
        layoutSubviews();
        if (controller)
            controller->viewDidLayout();
    }
    // Unmarked views are descended into as well, since a marked one may lie deeper. The copy
    // guards against changes to the list, and the parent test skips subviews that an earlier
    // sibling's layout moved away.
    for (auto subviews = subviews_; auto& sub : subviews)
        if (sub->superview().get() == this)
            sub->layoutTree();
}

// Overrides that build on this, as Toolbar does, call it first and then place their own content.
void View::layoutSubviews() {
    applyPinnedFrames(*this);
}

EdgeInsets View::safeAreaInsets() const {
    EdgeInsets result;
    if (auto w = window(); w && w.get() != this) {
        const EdgeInsets ws = w->safeAreaInsets();
        const Rect mine = frameInWindow();
        const Rect wb = w->bounds();
        // Just the part of the window's inset that reaches into the view counts. With a top inset
        // of 44, a view starting at 20 gets 24 and one starting at 100 gets 0.
        result.top = std::max(0.0, ws.top - (mine.minY() - wb.minY()));
        result.left = std::max(0.0, ws.left - (mine.minX() - wb.minX()));
        result.bottom = std::max(0.0, ws.bottom - (wb.maxY() - mine.maxY()));
        result.right = std::max(0.0, ws.right - (wb.maxX() - mine.maxX()));
        // An inset cannot exceed the view: one 10 high under an overlap of 24 gets 10.
        result.top = std::min(result.top, frame_.size.height);
        result.bottom = std::min(result.bottom, frame_.size.height);
        result.left = std::min(result.left, frame_.size.width);
        result.right = std::min(result.right, frame_.size.width);
    }
    // Added after the limits above, so the total may be larger than the view. For a window, or a
    // view outside one, these are the entire result.
    result.top += additionalSafeAreaInsets_.top;
    result.left += additionalSafeAreaInsets_.left;
    result.bottom += additionalSafeAreaInsets_.bottom;
    result.right += additionalSafeAreaInsets_.right;
    return result;
}

void View::setAdditionalSafeAreaInsets(EdgeInsets insets) {
    requireMainThread(kindName(), "setAdditionalSafeAreaInsets");
    // Equal insets return early, so a layout that sets them each time does not mark the view
    // again.
    if (insets == additionalSafeAreaInsets_)
        return;
    additionalSafeAreaInsets_ = insets;
    safeAreaInsetsDidChange();
    setNeedsLayout();
}

void View::setLayoutMargins(EdgeInsets margins) {
    requireMainThread(kindName(), "setLayoutMargins");
    layoutMargins_ = margins;
    setNeedsLayout();
}

void View::setPreservesSuperviewLayoutMargins(bool value) {
    requireMainThread(kindName(), "setPreservesSuperviewLayoutMargins");
    preservesSuperviewLayoutMargins_ = value;
}

void View::setInsetsLayoutMarginsFromSafeArea(bool value) {
    requireMainThread(kindName(), "setInsetsLayoutMarginsFromSafeArea");
    insetsLayoutMarginsFromSafeArea_ = value;
}

// The result is in the view's own bounds. A top margin of 8 with a safe area of 44 insets the top
// by 52 when the flag is set, otherwise by 8.
Rect View::layoutMarginsFrame() const {
    EdgeInsets m = layoutMargins_;
    if (insetsLayoutMarginsFromSafeArea_) {
        const EdgeInsets s = safeAreaInsets();
        m = {m.top + s.top, m.left + s.left, m.bottom + s.bottom, m.right + s.right};
    }
    return inset(bounds(), m);
}

void View::setTranslatesAutoresizingMaskIntoConstraints(bool value) {
    requireMainThread(kindName(), "setTranslatesAutoresizingMaskIntoConstraints");
    translatesAutoresizingMask_ = value;
}

// ---- sizes

Size View::intrinsicContentSize() const {
    // The override comes first, then a measurer asked without constraints on either side. With
    // neither, both sides report that there is no intrinsic size.
    if (intrinsicOverride_)
        return *intrinsicOverride_;
    if (auto measured = measure({noIntrinsicMetric, noIntrinsicMetric}))
        return *measured;
    return {noIntrinsicMetric, noIntrinsicMetric};
}

void View::setIntrinsicContentSizeOverride(std::optional<Size> size) {
    requireMainThread(kindName(), "setIntrinsicContentSizeOverride");
    intrinsicOverride_ = size;
    invalidateIntrinsicContentSize();
}

void View::invalidateIntrinsicContentSize() {
    requireMainThread(kindName(), "invalidateIntrinsicContentSize");
    // The parent arranges the view by this size, so the parent is marked; without one there is
    // nothing to do.
    if (auto parent = superview())
        parent->setNeedsLayout();
}

Size View::sizeThatFits(Size size) const {
    if (auto measured = measure(size))
        return *measured;
    // With no measurer to ask, the present size counts as fitting, so sizeToFit leaves the view
    // unchanged.
    return frame_.size;
}

void View::sizeToFit() {
    requireMainThread(kindName(), "sizeToFit");
    const Size fitted = sizeThatFits(frame_.size);
    setFrame({frame_.origin, fitted});
}

Size View::systemLayoutSizeFitting(Size target) const {
    // A measurer is asked before the intrinsic size here, so its answer also goes ahead of an
    // override.
    if (auto measured = measure(target))
        return *measured;
    const Size intrinsic = intrinsicContentSize();
    // An intrinsic size is taken when both sides are known; with one missing, sizeThatFits decides
    // both.
    if (intrinsic.width != noIntrinsicMetric && intrinsic.height != noIntrinsicMetric)
        return intrinsic;
    return sizeThatFits(target);
}

Size View::systemLayoutSizeFitting(Size target, LayoutPriority horizontalFitting,
                                   LayoutPriority verticalFitting) const {
    Size size = systemLayoutSizeFitting(target);
    // A required priority fixes that side to the target. For a target of 320 by 0 and a fitted
    // size of 200 by 40, a required width alone gives 320 by 40.
    if (horizontalFitting >= layoutPriorityRequired)
        size.width = target.width;
    if (verticalFitting >= layoutPriorityRequired)
        size.height = target.height;
    return size;
}

void View::setSizeMeasurer(SizeMeasurer measurer) {
    requireMainThread(kindName(), "setSizeMeasurer");
    measurer_ = std::move(measurer);
}

void View::setDefaultSizeMeasurer(SizeMeasurer measurer) {
    requireMainThread("View", "setDefaultSizeMeasurer");
    defaultMeasurer() = std::move(measurer);
}

SizeMeasurer View::defaultSizeMeasurer() {
    requireMainThread("View", "defaultSizeMeasurer");
    return defaultMeasurer();
}

// The view's own measurer replaces the shared one. An empty result tells the callers to use their
// own fallback.
std::optional<Size> View::measure(Size fitting) const {
    if (measurer_)
        return measurer_(*this, fitting);
    if (defaultMeasurer())
        return defaultMeasurer()(*this, fitting);
    return std::nullopt;
}

void View::setContentHuggingPriority(float priority, bool vertical) {
    requireMainThread(kindName(), "setContentHuggingPriority");
    // The flag serves as the index: 0 is horizontal, 1 vertical.
    hugging_[vertical] = priority;
}

void View::setContentCompressionResistancePriority(float priority, bool vertical) {
    requireMainThread(kindName(), "setContentCompressionResistancePriority");
    compression_[vertical] = priority;
}

// ---- responder

namespace {
// Set while a text input takes over from another first responder.
bool keepKeyboard = false;
} // namespace

bool View::becomeFirstResponder() {
    requireMainThread(kindName(), "becomeFirstResponder");
    auto w = window();
    // Responder status is kept by the window, so a view outside one cannot take it.
    if (!w || !canBecomeFirstResponder())
        return false;
    auto current = w->firstResponder();
    if (current.get() == this)
        return true;
    if (current) {
        // Switching between text inputs keeps the keyboard up.
        const bool outer = keepKeyboard;
        // Read by the old responder's resignFirstResponder. The previous value is put back
        // afterwards, since a resignation may itself start another change of responder.
        keepKeyboard = isTextInput();
        const bool resigned = current->resignFirstResponder();
        keepKeyboard = outer;
        // The old responder refused and keeps its status, so nothing has changed.
        if (!resigned)
            return false;
    }
    // Assigned after the resignation, which clears firstResponder_ in the window.
    w->firstResponder_ = owned("becomeFirstResponder");
    if (isTextInput())
        Environment::shared()->keyboard().show();
    return true;
}

bool View::resignFirstResponder() {
    requireMainThread(kindName(), "resignFirstResponder");
    auto w = window();
    // Having nothing to give up counts as success: true means the view is not the responder now.
    if (!w || w->firstResponder().get() != this)
        return true;
    if (!canResignFirstResponder())
        return false;
    w->firstResponder_.reset();
    // The keyboard stays when another text input is taking over, so it does not hide and show
    // again.
    if (isTextInput() && !keepKeyboard)
        Environment::shared()->keyboard().hide();
    return true;
}

bool View::isFirstResponder() const {
    auto w = window();
    return w && w->firstResponder().get() == this;
}

bool View::endEditing(bool force) {
    requireMainThread(kindName(), "endEditing");
    auto w = window();
    if (!w)
        return true;
    auto responder = w->firstResponder();
    // A responder outside this view's subtree is left alone, and that is a success too.
    if (!responder || !responder->isDescendant(*this))
        return true;
    if (responder->resignFirstResponder())
        return true;
    if (!force)
        return false;
    // Forced after a refusal: the link is cut here and the keyboard hidden, as a successful
    // resignation would have done.
    w->firstResponder_.reset();
    if (responder->isTextInput())
        Environment::shared()->keyboard().hide();
    return true;
}

// ---- gestures

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    requireMainThread(kindName(), "addGestureRecognizer");
    if (!recognizer)
        return;
    // A recognizer belongs to one view at a time, so it leaves the old view's list before joining
    // this one.
    if (auto old = recognizer->view(); old && old.get() != this)
        old->removeGestureRecognizer(recognizer);
    if (std::find(recognizers_.begin(), recognizers_.end(), recognizer) == recognizers_.end())
        recognizers_.push_back(recognizer);
    recognizer->view_ = owned("addGestureRecognizer");
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    requireMainThread(kindName(), "removeGestureRecognizer");
    auto it = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
    if (it == recognizers_.end())
        return;
    recognizers_.erase(it);
    recognizer->view_.reset();
}

bool View::receivesTouches(std::optional<Point> point) const {
    // One disabled, hidden or nearly transparent view anywhere above is enough to keep touches
    // away.
    for (const View* v = this; v; v = v->superview_.lock().get())
        if (!v->userInteractionEnabled_ || v->hidden_ || v->alpha_ <= 0.01)
            return false;
    return !isBehind(point);
}

// The nearest controller up the tree gives the answer, even when it presents nothing; controllers
// further out are not asked.
std::shared_ptr<ViewController> View::presentationOver() const {
    for (const View* v = this; v; v = v->superview_.lock().get())
        if (auto vc = v->owningViewController())
            return vc->presentedViewController();
    return nullptr;
}

namespace {

bool hasSize(const View& view) {
    return view.frame().size.width > 0 && view.frame().size.height > 0;
}

const View* rootOf(const View& view) {
    const View* root = &view;
    while (auto parent = root->superview())
        root = parent.get();
    return root;
}

// The front-most view under the point (in the view's bounds) that takes the touch, as the device's
// hit test finds it; a view of no size bounds nothing and is never hit itself.
std::shared_ptr<View> frontMostAt(const std::shared_ptr<View>& view, Point point) {
    if (view->isHidden() || view->alpha() <= 0.01)
        return nullptr;
    // A disabled view normally lets the touch through to what lies behind it. While an animation
    // holds it, it stays in the way.
    if (!view->isUserInteractionEnabled() && !heldByAnimation(*view))
        return nullptr;
    // A view of no size does not limit the search, so its subviews can still be hit.
    const bool sized = hasSize(*view);
    if (sized && !view->bounds().contains(point))
        return nullptr;
    const auto& subviews = view->subviews();
    // Runs from the last subview to the first, because later ones lie in front. The point is
    // converted into each subview's own bounds.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (auto hit = frontMostAt(*it, view->convert(point, *it)))
            return hit;
    return sized ? view : nullptr;
}

// The subview of `top` that holds `view` (or `view` itself when `top` is its superview).
std::shared_ptr<View> branchOf(const std::shared_ptr<View>& view, const View& top) {
    // For a label in a card in a page under the root, branchOf(label, root) is the page. When top
    // is not above the view, the climb ends at the tree's topmost view.
    auto v = view;
    while (v) {
        auto parent = v->superview();
        if (!parent || parent.get() == &top)
            return v;
        v = parent;
    }
    // Reached when view is null from the start.
    return view;
}

} // namespace

std::optional<Point> View::touchPoint() const {
    // A point set explicitly is returned as it is, without the visibility steps below.
    if (accessibilityActivationPoint())
        return *accessibilityActivationPoint();
    const View* from = this;
    // A view of no size borrows the nearest ancestor that has one.
    while (from && !hasSize(*from))
        from = from->superview_.lock().get();
    if (!from)
        return std::nullopt;
    // Only its part on the screen can be touched (a long list reaches past the window's edges, a
    // rail's cards past the rail's).
    Rect mine = from->frameInWindow();
    for (const View* v = from->superview_.lock().get(); v; v = v->superview_.lock().get()) {
        if (!hasSize(*v))
            continue;
        // Root coordinates already have the root's scrolling taken out, so its visible part starts
        // at zero and not at its bounds origin.
        if (!v->superview())
            mine = mine.intersection(Rect{0, 0, v->bounds().size.width, v->bounds().size.height});
        else if (dynamic_cast<const ScrollView*>(v))
            mine = mine.intersection(v->frameInWindow());
        if (mine.isEmpty())
            return std::nullopt;
    }
    // The middle of what is left. A row from 180 to 240 in a scroll view ending at 200 keeps 180
    // to 200, so y is 190.
    return Point{mine.midX(), mine.midY()};
}

// Tells what would take a touch meant for this view, or null when nothing does. It settles a point
// in root coordinates, tries windows of a higher level, hit tests its own tree, and then discounts
// hits that belong to the view or its own screen.
std::shared_ptr<View> View::coveredBy(std::optional<Point> point) const {
    const View* from = this;
    while (from && !hasSize(*from))
        from = from->superview_.lock().get();
    // A view of no size anywhere up its tree is left to what holds it.
    if (!from)
        return nullptr;
    auto root = std::const_pointer_cast<View>(rootOf(*this)->shared_from_this());
    // The given point is in this view's bounds and is carried into root coordinates, which the
    // steps below use.
    std::optional<Point> at = point ? std::optional<Point>(convert(*point, nullptr)) : std::nullopt;
    // A point off the screen is no place a finger lands: the view is touched where it shows.
    if (!at || (hasSize(*root) && !root->bounds().contains(*at)))
        at = touchPoint();
    if (!at) {
        // Nothing of it is on the screen (past the window's edge, or past its rail's): it is
        // reached only through what shows it, so what stands in front of that stands in front of
        // it too (the open side menu's dimmed layer over the page it pushed aside).
        for (auto v = from->superview(); v; v = v->superview())
            if (v->touchPoint())
                return v->coveredBy();
        return nullptr;
    }
    // The windows of a higher level lie over this one.
    if (auto window = std::dynamic_pointer_cast<Window>(root)) {
        for (const auto& other : Application::shared()->windows()) {
            // Windows of the same level are not treated as lying in front.
            if (other == window || other->windowLevel() <= window->windowLevel())
                continue;
            // Goes through screen coordinates: add this window's origin, subtract the other's. The
            // point (10, 10) in a window at (0, 0) is (10, -90) in one at (0, 100), which lies
            // above its content.
            const Point there{at->x + window->frame().origin.x - other->frame().origin.x,
                              at->y + window->frame().origin.y - other->frame().origin.y};
            if (auto hit = frontMostAt(other, there))
                return branchOf(hit, *other);
        }
    }
    auto hit = frontMostAt(root, *at);
    // A hit on the view's own content is no cover. Neither is a hit on an ancestor, which means
    // that nothing in front of it took the touch.
    if (!hit || hit.get() == from || hit->isDescendant(*from) || from->isDescendant(*hit))
        return nullptr;
    // Inside its own screen (the view of the controller it lies in, with the navigation and tab
    // bars around it) the frames come from code, no solver places them: what takes its touch is
    // what lies outside that screen.
    const View* screen = from;
    // Climbs to the first view that belongs to a controller, or to the topmost view when there is
    // none.
    while (screen->superview() && !screen->owningViewController())
        screen = screen->superview().get();
    if (auto owner = screen->owningViewController()) {
        // Widens the screen while the parent is a navigation or tab bar controller with a loaded
        // view. A page in a navigation controller inside a tab bar controller ends at the latter,
        // so neither bar is reported as a cover.
        for (auto parent = owner->parent(); parent && parent->isViewLoaded() &&
                                            (std::dynamic_pointer_cast<NavigationController>(parent) ||
                                             std::dynamic_pointer_cast<TabBarController>(parent));
             parent = parent->parent())
            owner = parent;
        if (hit->isDescendant(*owner->view()))
            return nullptr;
    }
    // The nearest common ancestor: what holds both.
    for (auto v = hit->superview(); v; v = v->superview())
        if (from->isDescendant(*v))
            return branchOf(hit, *v);
    // The hit and the view share a root, so the loop above ends there at the latest.
    return nullptr;
}

bool View::doubleTapForAccessibility() {
    requireMainThread(kindName(), "doubleTapForAccessibility");
    if (isBehind())
        return false;
    // The action may remove the view from its parent and with it the last other reference.
    auto keepAlive = shared_from_this();
    return accessibilityActivate();
}

bool View::performCustomAction(const std::string& name) {
    requireMainThread(kindName(), "performCustomAction");
    if (isBehind())
        return false;
    auto keepAlive = shared_from_this();
    // The first action of that name is performed, and its own result is returned; later duplicates
    // are not tried.
    for (const auto& action : accessibilityCustomActions())
        if (action && action->name() == name)
            return action->perform();
    return false;
}

// ---- constraints

LayoutAnchor View::anchor(LayoutAttribute attribute) {
    // An anchor refers to the view through a shared pointer, so asking for one in a constructor is
    // fatal.
    return {LayoutItem(owned("anchor")), attribute};
}

const std::shared_ptr<LayoutGuide>& View::safeAreaLayoutGuide() {
    // Made once and kept, so constraints built at different times refer to the same guide.
    if (!safeAreaGuide_) {
        safeAreaGuide_ = LayoutGuide::create(LayoutGuide::Kind::safeArea);
        safeAreaGuide_->owningView_ = owned("safeAreaLayoutGuide");
    }
    return safeAreaGuide_;
}

const std::shared_ptr<LayoutGuide>& View::layoutMarginsGuide() {
    if (!marginsGuide_) {
        marginsGuide_ = LayoutGuide::create(LayoutGuide::Kind::layoutMargins);
        marginsGuide_->owningView_ = owned("layoutMarginsGuide");
    }
    return marginsGuide_;
}

void View::addLayoutGuide(const std::shared_ptr<LayoutGuide>& guide) {
    requireMainThread(kindName(), "addLayoutGuide");
    // A guide already in the list is not added twice.
    if (!guide || std::find(guides_.begin(), guides_.end(), guide) != guides_.end())
        return;
    guide->owningView_ = owned("addLayoutGuide");
    guides_.push_back(guide);
}

void View::removeLayoutGuide(const std::shared_ptr<LayoutGuide>& guide) {
    requireMainThread(kindName(), "removeLayoutGuide");
    guides_.erase(std::remove(guides_.begin(), guides_.end(), guide), guides_.end());
    // Another view may have taken the guide since, and its link must stay; so the link is cleared
    // if it still points here.
    if (guide && guide->owningView().get() == this)
        guide->owningView_.reset();
}

void View::addConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    // The view keeps no record of the constraint: adding activates it, and removeConstraint
    // deactivates it, whichever view is asked.
    requireMainThread(kindName(), "addConstraint");
    if (constraint)
        constraint->setActive(true);
}

void View::removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint) {
    requireMainThread(kindName(), "removeConstraint");
    if (constraint)
        constraint->setActive(false);
}

std::vector<std::shared_ptr<LayoutConstraint>>
View::makeConstraints(const std::function<void(ConstraintMaker&)>& block) {
    // This and the next two methods hand the block to the same builder and differ in the mode,
    // which decides how it treats existing constraints.
    requireMainThread(kindName(), "makeConstraints");
    return ConstraintMaker::run(*this, ConstraintMaker::Mode::make, block);
}

std::vector<std::shared_ptr<LayoutConstraint>>
View::remakeConstraints(const std::function<void(ConstraintMaker&)>& block) {
    requireMainThread(kindName(), "remakeConstraints");
    return ConstraintMaker::run(*this, ConstraintMaker::Mode::remake, block);
}

std::vector<std::shared_ptr<LayoutConstraint>>
View::updateConstraints(const std::function<void(ConstraintMaker&)>& block) {
    requireMainThread(kindName(), "updateConstraints");
    return ConstraintMaker::run(*this, ConstraintMaker::Mode::update, block);
}

void View::removeBuilderConstraints() {
    requireMainThread(kindName(), "removeBuilderConstraints");
    // The list is emptied before deactivating, so code reached from there does not find the old
    // constraints in it.
    auto old = std::exchange(builderConstraints_, {});
    LayoutConstraint::deactivate(old);
}

} // namespace platform::ui
