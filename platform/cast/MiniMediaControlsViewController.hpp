#pragma once
// The ready-made mini controller, docked by the app at the bottom of its window. It is active
// while its context has a connected session; each change of that (a connection, an end) tells
// the delegate shouldAppear(active) in a later main turn, after the session events. Its view
// shows the device and what plays; minHeight is the height it needs when shown.
// Main thread only.
#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ViewController.hpp"

namespace platform::cast {

class CastContext;
class MiniMediaControlsViewController;

class MiniMediaControlsViewControllerDelegate {
public:
    virtual ~MiniMediaControlsViewControllerDelegate() = default;
    virtual void miniMediaControlsViewControllerShouldAppear(
        const std::shared_ptr<MiniMediaControlsViewController>& controller, bool shouldAppear) = 0;
};

class MiniMediaControlsViewController : public ui::ViewController {
public:
    static constexpr double kMinHeight = 64;

    static std::shared_ptr<MiniMediaControlsViewController> create(std::weak_ptr<CastContext> context);
    explicit MiniMediaControlsViewController(std::weak_ptr<CastContext> context);

    bool active() const;
    double minHeight() const { return kMinHeight; }

    void setDelegate(std::weak_ptr<MiniMediaControlsViewControllerDelegate> delegate);
    std::shared_ptr<MiniMediaControlsViewControllerDelegate> delegate() const { return delegate_.lock(); }

    const std::shared_ptr<ui::Label>& titleLabel() { return loaded().title_; }
    const std::shared_ptr<ui::Label>& subtitleLabel() { return loaded().subtitle_; }
    const std::shared_ptr<ui::Button>& playPauseButton() { return loaded().playPause_; }

    void loadView() override;

private:
    friend class CastContext;
    MiniMediaControlsViewController& loaded();
    void sessionsChanged();
    void refresh();

    std::weak_ptr<CastContext> context_;
    std::weak_ptr<MiniMediaControlsViewControllerDelegate> delegate_;
    bool lastActive_ = false;
    std::shared_ptr<ui::Label> title_;
    std::shared_ptr<ui::Label> subtitle_;
    std::shared_ptr<ui::Button> playPause_;
};

} // namespace platform::cast
