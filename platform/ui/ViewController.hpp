#pragma once
// The view controller: a view loaded on first use, the appearance callbacks, containment,
// modal presentation, and the transition callbacks of a width switch.
//
// Guarantees (main thread only):
// - loadView() and viewDidLoad() run once, on the first read of view() or loadViewIfNeeded().
// - Appearance: each transition gives each controller it concerns exactly one will- and one
//   did-callback. On push, pop, present, dismiss and tab switch the order is: the leaving
//   controller's viewWillDisappear, the arriving one's viewWillAppear, then in a later
//   main-queue turn the leaving one's viewDidDisappear, the arriving one's viewDidAppear,
//   then the completion. Containers forward the callbacks to the children on screen, after
//   their own. A controller not on screen (not in a visible window's tree) gets none.
// - present(): the presentation is made by the root-most ancestor of the caller. While that
//   ancestor already presents (or is dismissing) a controller, the call does nothing, its
//   completion never runs, and a diagnostic is recorded. Styles that cover the presenter
//   only partly or with see-through (over full screen, over current context, page and form
//   sheets, popovers, automatic) leave the presenter on screen: it hears nothing.
// - dismiss(): on a controller that presents, dismisses what it presents; otherwise asks the
//   controller that presented it. The completion runs in a later turn after the transition.
//   The presentation controller's delegate hears of interactive dismissals only.
// - Width switch: willTransition(to traits) → viewWillTransition(to size) → layout pass →
//   traitCollectionDidChange → alongside blocks → completion blocks (in a later turn),
//   each callback going to every controller in the windows, parents before children.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.hpp"
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/TraitCollection.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

class NavigationController;
class TabBarController;
class PresentationController;
class PopoverPresentationController;
class Window;
class Image;

// What an archived controller would be made from: the toolkit has no archives.
struct Coder {};

enum class ModalPresentationStyle {
    fullScreen,
    pageSheet,
    formSheet,
    currentContext,
    custom,
    overFullScreen,
    overCurrentContext,
    popover,
    none,
    automatic,
};
enum class ModalTransitionStyle { coverVertical, flipHorizontal, crossDissolve, partialCurl };
enum class StatusBarStyle { default_, lightContent, darkContent };
enum class StatusBarAnimation { none, fade, slide };

// A set of interface orientations.
struct InterfaceOrientationMask {
    unsigned bits = 0;
    static constexpr unsigned portraitBit = 1u << 1, portraitUpsideDownBit = 1u << 2,
                              landscapeLeftBit = 1u << 3, landscapeRightBit = 1u << 4;
    static InterfaceOrientationMask portrait() { return {portraitBit}; }
    static InterfaceOrientationMask landscape() { return {landscapeLeftBit | landscapeRightBit}; }
    static InterfaceOrientationMask all() {
        return {portraitBit | portraitUpsideDownBit | landscapeLeftBit | landscapeRightBit};
    }
    static InterfaceOrientationMask allButUpsideDown() {
        return {portraitBit | landscapeLeftBit | landscapeRightBit};
    }
    bool contains(InterfaceOrientationMask other) const { return (bits & other.bits) == other.bits; }
    bool operator==(const InterfaceOrientationMask&) const = default;
};

struct TabBarItem {
    std::optional<std::string> title;
    std::shared_ptr<Image> image;
    std::shared_ptr<Image> selectedImage;
    std::optional<std::string> badgeValue;
    long tag = 0;
    std::optional<std::string> accessibilityIdentifier;
};

// What a transition's alongside and completion blocks are told.
struct TransitionContext {
    bool isAnimated = true;
    bool isCancelled = false;
    double transitionDuration = 0;
};

// Collects the blocks that run with a transition (a width switch, a presentation).
class TransitionCoordinator {
public:
    using Block = std::function<void(const TransitionContext&)>;
    explicit TransitionCoordinator(TransitionContext context = {}) : context_(context) {}

    // Either may be empty. Returns true: the blocks will run.
    bool animateAlongsideTransition(Block animation, Block completion);
    const TransitionContext& context() const { return context_; }
    bool isAnimated() const { return context_.isAnimated; }
    double transitionDuration() const { return context_.transitionDuration; }

    // For the transition's driver.
    void runAlongside();
    void runCompletions();
    std::size_t pendingBlocks() const { return alongside_.size() + completions_.size(); }

private:
    TransitionContext context_;
    std::vector<Block> alongside_;
    std::vector<Block> completions_;
};

class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    enum class AppearanceState { disappeared, appearing, appeared, disappearing };

    ViewController();
    // Archives do not exist here: "init(coder:) has not been implemented".
    explicit ViewController(const Coder& coder);
    virtual ~ViewController();
    static std::shared_ptr<ViewController> create() { return std::make_shared<ViewController>(); }

    // A short name for diagnostics and the shell.
    virtual std::string describe() const;

    // ---- the view
    const std::shared_ptr<View>& view();
    const std::shared_ptr<View>& viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded();
    // Replaces the view; with an empty one the next read loads anew.
    void setView(std::shared_ptr<View> view);
    // Makes the view; the base makes a plain view with the frame of the environment's window.
    virtual void loadView();
    virtual void viewDidLoad() {}

    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void viewSafeAreaInsetsDidChange() {}
    // Called by the view before and after its own layoutSubviews, and when it enters or
    // leaves a window (a child's view added to an on-screen parent's tree appears).
    void viewWillLayout();
    void viewDidLayout();
    void viewDidMoveToWindow();

    AppearanceState appearanceState() const { return appearance_; }
    bool isOnScreen() const {
        return appearance_ == AppearanceState::appeared || appearance_ == AppearanceState::appearing;
    }
    // Manual forwarding for containers that opt out of the automatic one.
    virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();

    // ---- transitions
    // The base forwards to the children (and to what this controller presents).
    virtual void viewWillTransition(Size size, const std::shared_ptr<TransitionCoordinator>& coordinator);
    virtual void willTransition(const TraitCollection& traits,
                                const std::shared_ptr<TransitionCoordinator>& coordinator);
    virtual void traitCollectionDidChange(const std::optional<TraitCollection>& previous) { (void)previous; }
    // The view's traits (its window's, or the environment's).
    TraitCollection traitCollection() const;

    // ---- state and preferences
    std::optional<std::string> title() const { return title_; }
    // Also the navigation item's title and the tab bar item's title.
    void setTitle(std::optional<std::string> title);
    // What the screen shows (a programme's id, a collection's, a page), given by the app where it
    // knows it, for tools that name the screen in front (the device shell: its class and this).
    // Not an element key of the view: an ancestor's key would be part of every key inside it.
    // Empty: none given.
    const std::string& screenItem() const { return screenItem_; }
    void setScreenItem(std::string item);
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated);
    Size preferredContentSize() const { return preferredContentSize_; }
    void setPreferredContentSize(Size size);
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::default_; }
    virtual bool prefersStatusBarHidden() const { return false; }
    virtual StatusBarAnimation preferredStatusBarUpdateAnimation() const { return StatusBarAnimation::fade; }
    virtual bool prefersHomeIndicatorAutoHidden() const { return false; }
    virtual InterfaceOrientationMask supportedInterfaceOrientations() const;
    virtual bool shouldAutorotate() const { return true; }
    virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const {
        return InterfaceOrientation::portrait;
    }
    // The controller whose status-bar preferences count (the platform asks the child).
    virtual std::shared_ptr<ViewController> childForStatusBarStyle() const { return nullptr; }
    virtual std::shared_ptr<ViewController> childForStatusBarHidden() const { return nullptr; }
    void setNeedsStatusBarAppearanceUpdate() { ++statusBarUpdates_; }
    int statusBarAppearanceUpdates() const { return statusBarUpdates_; }
    virtual void touchesBegan(const std::vector<Touch>& touches) { (void)touches; }
    virtual void touchesEnded(const std::vector<Touch>& touches) { (void)touches; }
    EdgeInsets additionalSafeAreaInsets;
    bool hidesBottomBarWhenPushed = false;
    bool extendedLayoutIncludesOpaqueBars = false;
    bool modalPresentationCapturesStatusBarAppearance = false;
    std::optional<std::string> restorationIdentifier;

    // ---- containment
    std::shared_ptr<ViewController> parent() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& children() const { return children_; }
    // Calls willMove(toParent: this) on the child; the caller adds its view and calls didMove.
    void addChild(const std::shared_ptr<ViewController>& child);
    // Calls didMove(toParent: nothing); the caller calls willMove(nothing) before.
    void removeFromParent();
    virtual void willMove(const std::shared_ptr<ViewController>& parent) { (void)parent; }
    virtual void didMove(const std::shared_ptr<ViewController>& parent) { (void)parent; }
    bool isMovingToParent() const { return movingToParent_; }
    bool isMovingFromParent() const { return movingFromParent_; }
    // The children on screen while this one is (containers show one at a time).
    virtual std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const { return children_; }

    // The nearest enclosing navigation (tab bar) controller, if any.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;
    NavigationItem& navigationItem() { return navigationItem_; }
    const NavigationItem& navigationItem() const { return navigationItem_; }
    TabBarItem tabBarItem;

    // ---- presentation
    void present(const std::shared_ptr<ViewController>& controller, bool animated,
                 std::function<void()> completion = {});
    void dismiss(bool animated, std::function<void()> completion = {});
    // What this controller (or the ancestor that presents for it) presents.
    std::shared_ptr<ViewController> presentedViewController() const;
    // The controller that presented this one (or an ancestor of it).
    std::shared_ptr<ViewController> presentingViewController() const;
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }
    ModalPresentationStyle modalPresentationStyle = ModalPresentationStyle::automatic;
    ModalTransitionStyle modalTransitionStyle = ModalTransitionStyle::coverVertical;
    bool isModalInPresentation = false;
    bool definesPresentationContext = false;
    // Made on first use (a popover one while the style is popover).
    std::shared_ptr<PresentationController> presentationController();
    // Present while the style is popover; absent otherwise.
    std::shared_ptr<PopoverPresentationController> popoverPresentationController();
    // Whether a presentation in this style takes the presenter off screen.
    static bool removesPresenter(ModalPresentationStyle style);
    // The last present() was animated.
    bool lastTransitionAnimated() const { return lastAnimated_; }

    // The window the view is in, if any.
    std::shared_ptr<Window> window() const;
    // Every controller in the key window's tree and what it presents, parents first.
    static std::vector<std::shared_ptr<ViewController>> allOnScreen();
    // Installs the width-switch driver on the shared environment (setting a window's root does it).
    static void installTransitionDriver();
    // The window's root appears (makeKeyAndVisible or a root set on a visible window).
    static void windowDidSetRoot(Window& window, const std::shared_ptr<ViewController>& old,
                                 const std::shared_ptr<ViewController>& root);

protected:
    // Whether the presentation controller is a popover one (the style is popover).
    virtual bool usesPopoverPresentation() const;
    // Called by present() before anything changes: a subclass refuses a presentation it
    // cannot be shown in (a fatal error, as on the platform).
    virtual void checkPresentation(const TraitCollection& traits) { (void)traits; }
    // Runs `block` in a later main-queue turn while this controller lives.
    void later(std::function<void(ViewController&)> block);

private:
    friend class NavigationController;
    friend class TabBarController;
    friend class PresentationController;
    void forwardAppearance(bool begin, bool appearing, bool animated);
    std::shared_ptr<ViewController> rootAncestor() const;
    // Shown as a popover (not over the whole window) in the current traits.
    static bool usesPopover(const std::shared_ptr<ViewController>& controller);

    std::shared_ptr<View> view_;
    bool loadingView_ = false;
    AppearanceState appearance_ = AppearanceState::disappeared;
    std::optional<std::string> title_;
    std::string screenItem_;
    bool editing_ = false;
    Size preferredContentSize_{};
    int statusBarUpdates_ = 0;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    bool movingToParent_ = false;
    bool movingFromParent_ = false;
    NavigationItem navigationItem_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    bool lastAnimated_ = false;
    std::shared_ptr<PresentationController> presentationController_;
};

} // namespace platform::ui
