/*
 * Runs the viewer's dismissal of a presented controller and consults the delegate at each stage.
 * The presenter is looked up through the presented controller, so once that is gone there is
 * nothing to dismiss and the call returns quietly.
 */
#include "platform/ui/PresentationController.hpp"

#include "platform/ui/MainThread.hpp"
#include "platform/ui/ViewController.hpp"

namespace platform::ui {

PresentationController::PresentationController(const std::shared_ptr<ViewController>& presented)
    : presented_(presented) {}

std::shared_ptr<ViewController> PresentationController::presentingViewController() const {
    auto presented = presentedViewController();
    return presented ? presented->presentingViewController() : nullptr;
}

void PresentationController::dismissInteractively() {
    requireMainThread("PresentationController", "dismissInteractively");
    auto presented = presentedViewController();
    if (!presented || !presented->presentingViewController())
        return;
    auto self = shared_from_this();
    auto d = delegate();
    if (presented->isModalInPresentation || (d && !d->presentationControllerShouldDismiss(*this))) {
        if (d)
            d->presentationControllerDidAttemptToDismiss(*this);
        return;
    }
    if (d)
        d->presentationControllerWillDismiss(*this);
    // The completion holds self strongly, so the reference passed to did-dismiss is still valid
    // then; the delegate is looked up again because it may be gone by that time.
    presented->dismiss(true, [self] {
        if (auto d = self->delegate())
            d->presentationControllerDidDismiss(*self);
    });
}

} // namespace platform::ui
