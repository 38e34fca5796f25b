#pragma once
// The object that manages one modal presentation, and its delegate. The delegate hears of
// dismissals the viewer makes (a swipe down on a sheet), never of dismiss() calls.
// Main thread only.
#include <memory>

#include "platform/ui/TraitCollection.hpp"

namespace platform::ui {

class PresentationController;
class ViewController;
enum class ModalPresentationStyle;

class AdaptivePresentationControllerDelegate {
public:
    virtual ~AdaptivePresentationControllerDelegate() = default;
    virtual bool presentationControllerShouldDismiss(PresentationController&) { return true; }
    virtual void presentationControllerWillDismiss(PresentationController&) {}
    virtual void presentationControllerDidDismiss(PresentationController&) {}
    // The viewer tried to dismiss a controller that refuses it.
    virtual void presentationControllerDidAttemptToDismiss(PresentationController&) {}
};

class PresentationController : public std::enable_shared_from_this<PresentationController> {
public:
    explicit PresentationController(const std::shared_ptr<ViewController>& presented);
    virtual ~PresentationController() = default;

    std::shared_ptr<ViewController> presentedViewController() const { return presented_.lock(); }
    std::shared_ptr<ViewController> presentingViewController() const;
    std::shared_ptr<AdaptivePresentationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AdaptivePresentationControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // The viewer swipes the presented controller away: refused when it is modal in
    // presentation or the delegate says no; otherwise will-dismiss, the dismissal, and
    // did-dismiss when it has finished.
    void dismissInteractively();

protected:
    std::weak_ptr<AdaptivePresentationControllerDelegate> delegate_;

private:
    std::weak_ptr<ViewController> presented_;
};

} // namespace platform::ui
