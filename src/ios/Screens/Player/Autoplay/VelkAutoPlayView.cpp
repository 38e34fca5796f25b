/*
 * Shows a countdown panel for the next video and asks a weakly held delegate to start or cancel
 * playback. show() slides the panel in and starts a repeating timer; each tick() redraws the title
 * and counts down until playback is requested, while the buttons end the countdown early. Both
 * ways out go through hide(), and isOnScreen keeps showing and hiding from running twice. The
 * panel moves by changing its trailing constraint and laying out the superview inside an
 * animation. create() loads the layout by type name, so registerVelkAutoPlayViewLayout() has to
 * run first.
 */
#include "src/ios/Screens/Player/Autoplay/VelkAutoPlayView.hpp"

#include <algorithm>

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Extensions/ViewConveniences.hpp"

namespace tovix {

using platform::ui::Color;
using platform::ui::ControlEvents;
using platform::ui::ControlState;

std::shared_ptr<VelkAutoPlayView> VelkAutoPlayView::create() {
    return platform::ui::LayoutFactories::loadView<VelkAutoPlayView>(
        platform::ui::simpleTypeName<VelkAutoPlayView>(), nullptr);
}

// A running timer's closure owns the view, so releasing the view from outside does not end a
// countdown; hide() does.
VelkAutoPlayView::~VelkAutoPlayView() {
    if (timer_)
        timer_->invalidate();
}

// Turns a missing outlet into an immediate stop that names it, instead of a null dereference
// somewhere later.
template <class T> T& VelkAutoPlayView::outlet(const std::shared_ptr<T>& value, const char* name) const {
    if (!value)
        platform::fatal(std::string("Unexpectedly found nil while unwrapping an outlet: ") + name);
    return *value;
}

void VelkAutoPlayView::awakeFromNib() {
    auto& trailing = outlet(trailingConstraint_, "trailingConstraint");
    // Called only for its check. layoutSubviews() tolerates a missing width constraint, so without
    // this a badly wired layout would go unnoticed.
    outlet(compactWidthConstraint_, "compactWidthConstraint");
    // Must be read before the first hide(), which overwrites the constant with the off-screen
    // value; show() uses the saved margin to bring the panel back.
    marginOffset_ = trailing.constant();

    auto& title = outlet(titleLabel_, "titleLabel");
    auto& details = outlet(detailsLabel_, "detailsLabel");
    title.setText(std::string(titleStaticText));
    details.setText(std::string());

    // Needs the view to be owned by a shared_ptr already, so this wiring cannot move into the
    // constructor.
    auto self = std::static_pointer_cast<VelkAutoPlayView>(shared_from_this());
    auto& play = outlet(playButton_, "playButton");
    play.addTarget(self, "handlePlayButton:", &VelkAutoPlayView::handlePlayButton,
                   ControlEvents::touchUpInside());
    play.setAccessibilityHint("Double tap to play next episode now");
    play.setAccessibilityLabel("Play next episode");

    auto& close = outlet(closeButton_, "closeButton");
    close.addTarget(self, "handleCancelButton:", &VelkAutoPlayView::handleCancelButton,
                    ControlEvents::touchUpInside());
    close.setAccessibilityHint("Double tap to stop playing next episode");
    close.setAccessibilityLabel("Stop play next");
    close.setImage(plume::PlumeImageAsset::Close::_32().image(), ControlState::normal());
    close.setTintColor(Color::white());
    close.setTitle(std::string(), ControlState::normal());
    // Insets of 12 on each side leave 32 by 32 for the image inside the 56 by 56 button built
    // below.
    close.setImageEdgeInsets(platform::ui::EdgeInsets{12, 12, 12, 12});

    close.setAccessibilityIdentifier(std::string(AccessibilityIds::Player::Autoplay::closeBtton));
    play.setAccessibilityIdentifier(std::string(AccessibilityIds::Player::Autoplay::playButton));
    title.setAccessibilityIdentifier(std::string(AccessibilityIds::Player::Autoplay::remainingTimeTitle));
    details.setAccessibilityIdentifier(std::string(AccessibilityIds::Player::Autoplay::nextVideoTitle));

    // show() ignores a view that is not hidden, so the view has to be hidden before its first use;
    // hide() acts only if isOnScreen is set at this point.
    hide(false);
}

void VelkAutoPlayView::didMoveToSuperview() {
    View::didMoveToSuperview();
    // Also called on removal, when there is no superview to pin the edges to.
    if (!superview())
        return;
    remakeConstraints([](platform::ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
    // Attaching the view to a parent ends a countdown in progress without telling the delegate.
    hide(false);
}

void VelkAutoPlayView::layoutSubviews() {
    View::layoutSubviews();
    // In compact width the panel fills the view except for the margin on both sides: 375 - 2 * 16
    // = 343. Other size classes leave the constant as it is.
    if (traitCollection().horizontalSizeClass == platform::ui::UserInterfaceSizeClass::compact &&
        compactWidthConstraint_)
        compactWidthConstraint_->setConstant(bounds().size.width - 2 * marginOffset_);
}

// Ignored while the panel is showing and also while it is still sliding out, since an animated
// hide() clears isOnScreen at once but sets hidden only when the animation ends.
void VelkAutoPlayView::show(const std::string& detailsText, std::int64_t remainingTime) {
    if (isOnScreen || !isHidden())
        return;
    setHidden(false);
    isOnScreen = true;
    outlet(detailsLabel_, "detailsLabel").setText(detailsText);
    // Negative times count as 0. A time of 2 is stored as 3 and shown at once as "3 secs"; the
    // ticks then show 3, 2, 1 and 1, and the fourth one requests playback.
    remainingTime_ = std::max<std::int64_t>(0, remainingTime) + 1;
    startTimer();
    refreshTitle();
    outlet(trailingConstraint_, "trailingConstraint").setConstant(marginOffset_);
    if (auto parent = superview()) {
        parent->bringSubviewToFront(shared_from_this());
        std::weak_ptr<platform::ui::View> weakParent = parent;
        // The constraint change takes effect in the parent's layout pass, so running that pass
        // inside the animation is what makes the panel slide.
        platform::ui::ViewAnimation::animate(animateDuration, [weakParent] {
            if (auto p = weakParent.lock())
                p->layoutIfNeeded();
        });
    }
    postAccessibilityScreenChangeNotificationFromMainThread(*this, titleLabel_);
}

// Stops the countdown and moves the panel out, but never calls the delegate; callers do that
// themselves afterwards. Without a superview there is nothing to animate, so the view is hidden at
// once.
void VelkAutoPlayView::hide(bool animated) {
    if (!isOnScreen)
        return;
    isOnScreen = false;
    stopTimer();
    // Places the panel beyond the trailing edge. For a width of 375 and a margin of 16 the
    // constant is -391, which puts the panel's trailing edge 391 past the view's own.
    outlet(trailingConstraint_, "trailingConstraint").setConstant(-(bounds().size.width + marginOffset_));
    auto parent = superview();
    if (parent && animated) {
        std::weak_ptr<platform::ui::View> weakParent = parent;
        std::weak_ptr<platform::ui::View> weakSelf = shared_from_this();
        platform::ui::ViewAnimation::animate(
            animateDuration,
            [weakParent] {
                if (auto p = weakParent.lock())
                    p->layoutIfNeeded();
            },
            [weakSelf](bool) {
                // Hidden only after the slide, or the panel would vanish at its start. The weak
                // pointer lets the view go away in the meantime.
                if (auto view = weakSelf.lock())
                    view->setHidden(true);
            });
    } else {
        setHidden(true);
    }
}

void VelkAutoPlayView::startTimer() {
    // Ends any earlier timer first, so two can never count down the same remainingTime_.
    stopTimer();
    auto self = std::static_pointer_cast<VelkAutoPlayView>(shared_from_this());
    // The timer holds the view until it is invalidated, as a run-loop timer holds its target.
    timer_ = platform::dispatch::Timer::scheduledTimer(
        tickInterval, true, [self](const std::shared_ptr<platform::dispatch::Timer>&) { self->tick(); });
}

// Invalidating is what makes the timer drop its hold on the view; resetting the pointer alone
// would not.
void VelkAutoPlayView::stopTimer() {
    if (timer_)
        timer_->invalidate();
    timer_.reset();
}

void VelkAutoPlayView::tick() {
    // Dismissing invalidates the timer, whose closure may hold the last reference to the view, and
    // remainingTime_ is still written after that.
    auto keepAlive = shared_from_this();
    refreshTitle();
    if (remainingTime_ <= 0)
        dismissAndRequestAutoplayback(false);
    remainingTime_ -= 1;
}

void VelkAutoPlayView::refreshTitle() {
    // Never shows 0: the last tick, with nothing remaining, still reads "1 sec".
    const std::int64_t n = std::max<std::int64_t>(1, remainingTime_);
    const std::string unit = n < 2 ? "sec" : "secs";
    auto regular = styleRegular(std::string(titleStaticText) + " ", Color::white(), 14);
    auto bold = styleBold(std::to_string(n) + " " + unit, Color::white(), 14);
    outlet(titleLabel_, "titleLabel").setAttributedText(toAttributedString({regular, bold}));
}

void VelkAutoPlayView::dismissAndRequestAutoplayback(bool userInitated) {
    // Allows one request per showing, so a tap on play and the final tick cannot both start
    // playback. hide() clears the flag before the delegate is called.
    if (!isOnScreen)
        return;
    hide(true);
    if (auto d = delegate.lock())
        d->requestAutoPlayback(userInitated);
}

void VelkAutoPlayView::handlePlayButton() {
    dismissAndRequestAutoplayback(true);
}

void VelkAutoPlayView::handleCancelButton() {
    // Stays set after this; show() does not clear it.
    userCancelledAutoPlay_ = true;
    hide(true);
    if (auto d = delegate.lock())
        d->requestCancelAutoplay();
}

// The layout file: a clear full-size view holding the panel at its bottom trailing corner;
// the panel's trailing margin is the trailing constraint (root trailing = panel trailing +
// margin), its compact width the width constraint. Labels on top, the buttons below.
struct VelkAutoPlayViewLayout {
    static constexpr double margin = 16;
    static std::vector<std::shared_ptr<platform::ui::View>> build(void*) {
        using namespace platform::ui;
        auto root = std::make_shared<VelkAutoPlayView>(Rect{0, 0, 375, 667});
        root->setBackgroundColor(Color::clear());
        auto panel = View::create(Rect{0, 0, 343, 120});
        panel->setBackgroundColor(Color::black().withAlphaComponent(0.8));
        panel->layer()->setCornerRadius(8);
        root->addSubview(panel);
        auto title = Label::create();
        title->setTextColor(Color::white());
        auto details = Label::create();
        details->setTextColor(Color::white());
        details->setNumberOfLines(2);
        auto play = Button::create(ButtonType::custom);
        play->setImage(plume::PlumeImageAsset::PlayFilled::_32().image(), ControlState::normal());
        play->setTintColor(Color::white());
        auto close = Button::create(ButtonType::custom);
        // The element type is spelled out because labels and buttons have different pointer types.
        // They are added before any constraints are made, since equalToSuperview() needs a
        // superview.
        for (auto v : std::initializer_list<std::shared_ptr<View>>{title, details, play, close})
            panel->addSubview(v);
        title->makeConstraints([](ConstraintMaker& m) { m.top().left().equalToSuperview().offset(12); });
        details->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(title->bottomAnchor()).offset(4);
            m.left().equalToSuperview().offset(12);
        });
        play->makeConstraints([](ConstraintMaker& m) { m.bottom().left().equalToSuperview().offset(12); });
        close->makeConstraints([](ConstraintMaker& m) {
            m.top().right().equalToSuperview();
            m.size().equalTo(Size{56, 56});
        });
        panel->makeConstraints([](ConstraintMaker& m) { m.bottom().equalToSuperview().offset(-margin); });

        // This constraint and the width are built by hand because the view keeps them and changes
        // their constants later.
        auto trailing = LayoutConstraint::create(LayoutItem(std::static_pointer_cast<View>(root)),
                                                 LayoutAttribute::trailing, LayoutRelation::equal,
                                                 LayoutItem(panel), LayoutAttribute::trailing, 1, margin);
        auto width =
            LayoutConstraint::create(LayoutItem(panel), LayoutAttribute::width, LayoutRelation::equal,
                                     LayoutItem(), LayoutAttribute::notAnAttribute, 1, 343);
        trailing->setActive(true);
        width->setActive(true);

        // awakeFromNib() stops the program on any of these left empty, so all six must be set
        // before the view is handed back.
        root->titleLabel_ = title;
        root->detailsLabel_ = details;
        root->closeButton_ = close;
        root->playButton_ = play;
        root->trailingConstraint_ = trailing;
        root->compactWidthConstraint_ = width;
        return {root};
    }
};

void registerVelkAutoPlayViewLayout() {
    platform::ui::LayoutFactories::registerNib(platform::ui::simpleTypeName<VelkAutoPlayView>(),
                                               &VelkAutoPlayViewLayout::build);
}

} // namespace tovix
