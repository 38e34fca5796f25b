/*
 * Ties a spinner's visibility to its animating flag: startAnimating and stopAnimating set
 * animating_ first and then, while hidesWhenStopped_ holds, show or hide the view.
 */
#include "platform/ui/ActivityIndicatorView.hpp"

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::create(ActivityIndicatorStyle style) {
    return std::make_shared<ActivityIndicatorView>(style);
}

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style) : View(Rect{}) {
    style_ = style;
    setUserInteractionEnabled(false);
    // Agrees with the members' initial values, stopped and hiding when stopped; changing either
    // default means changing this too.
    setHidden(true);
}

std::string ActivityIndicatorView::describe() const {
    return View::describe() + (animating_ ? " animating" : " stopped");
}

void ActivityIndicatorView::startAnimating() {
    requireMainThread(kindName(), "startAnimating");
    animating_ = true;
    if (hidesWhenStopped_)
        setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    requireMainThread(kindName(), "stopAnimating");
    animating_ = false;
    if (hidesWhenStopped_)
        setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool value) {
    requireMainThread(kindName(), "setHidesWhenStopped");
    hidesWhenStopped_ = value;
    // Turning the flag on while the spinner runs hides nothing yet; the next stopAnimating does.
    if (value && !animating_)
        setHidden(true);
}

} // namespace platform::ui
