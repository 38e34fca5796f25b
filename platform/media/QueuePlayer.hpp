#pragma once
// A simulated queue player on the clock port. Items play one after the other; the play head
// of the current item moves with the clock only while the rate is above 0, the item is ready
// and its fetched media holds the play head. Nothing is decoded or shown.
//
// Threads: main only; every state change happens on main, and the observable values
// (rate, current item) deliver their current value on subscription, then every change,
// synchronously there. Seek completions and periodic-observer blocks are posted to their
// queues in a later turn and read the time when they run.
//
// Item end: the player posts PlayerItemDidPlayToEndTimeNotification with the item as object
// while it is still the current item, then (action at item end "advance") removes it and
// makes the next one current. A current item that fails is passed over in a later turn.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Error.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/media/MediaTime.hpp"
#include "platform/media/PlayerItem.hpp"
#include "platform/reactive/Reactive.hpp"

namespace platform::media {

class PeriodicTimeObserver;
// Returned by addPeriodicTimeObserver; hand it to removeTimeObserver.
using TimeObserverToken = std::shared_ptr<PeriodicTimeObserver>;

enum class ActionAtItemEnd { advance, pause, none };

class QueuePlayer : public std::enable_shared_from_this<QueuePlayer> {
public:
    static std::shared_ptr<QueuePlayer> create();
    static std::shared_ptr<QueuePlayer> create(const std::vector<PlayerItemPtr>& items);
    QueuePlayer();
    ~QueuePlayer();
    QueuePlayer(const QueuePlayer&) = delete;
    QueuePlayer& operator=(const QueuePlayer&) = delete;

    // The queue, current item first.
    std::vector<PlayerItemPtr> items() const { return items_; }
    // False for an item already in a queue, and for an `after` item not in this one.
    bool canInsert(const PlayerItemPtr& item, const PlayerItemPtr& after) const;
    // After `after`; after none appends. Into an empty queue the item becomes current.
    void insert(const PlayerItemPtr& item, const PlayerItemPtr& after);
    // Removing the current item makes the next one current.
    void remove(const PlayerItemPtr& item);
    void removeAllItems();
    void advanceToNextItem();
    // The current item leaves the queue; `item` (when given) takes its place as current.
    // With none, no item is current until the next insert or advance.
    void replaceCurrentItem(const PlayerItemPtr& item);

    PlayerItemPtr currentItem() const { return currentItem_.get(); }
    reactive::Publisher<PlayerItemPtr, reactive::Never> currentItemPublisher() const {
        return currentItem_.publisher();
    }

    void play() { setRate(1.0f); }
    void pause() { setRate(0.0f); }
    float rate() const { return rate_.get(); }
    void setRate(float rate);
    reactive::Publisher<float, reactive::Never> ratePublisher() const { return rate_.publisher(); }

    // The current item's time; zero without one.
    MediaTime currentTime() const;
    // Seeks the current item; the target is clamped to its seekable range (held until the
    // item is ready). The completion runs on main once media at the target is fetched:
    // finished false when a newer seek interrupts it or the item goes away.
    void seek(MediaTime time);
    void seek(MediaTime time, std::function<void(bool finished)> completion);

    ActionAtItemEnd actionAtItemEnd() const { return actionAtItemEnd_; }
    void setActionAtItemEnd(ActionAtItemEnd action) { actionAtItemEnd_ = action; }

    // A failure of the player itself (none while it can play). Set by tests and the shell.
    const std::optional<Error>& error() const { return error_; }
    void setErrorForTesting(std::optional<Error> error);

    // Fires at every whole multiple of `interval` of item time while the play head moves,
    // and once after every completed seek, rate change and change of the current item, at
    // the time then current. The block runs on `queue` (main when null).
    TimeObserverToken addPeriodicTimeObserver(MediaTime interval,
                                              std::shared_ptr<dispatch::DispatchQueue> queue,
                                              std::function<void(MediaTime)> block);
    void removeTimeObserver(const TimeObserverToken& token);

    // External playback (AirPlay): active while allowed and the simulated route is
    // external (ExternalPlayback::setAirPlayActive).
    bool allowsExternalPlayback() const { return allowsExternalPlayback_; }
    void setAllowsExternalPlayback(bool allows) { allowsExternalPlayback_ = allows; }
    bool usesExternalPlaybackWhileExternalScreenIsActive() const { return usesExternalWhileScreenActive_; }
    void setUsesExternalPlaybackWhileExternalScreenIsActive(bool uses) {
        usesExternalWhileScreenActive_ = uses;
    }
    bool isExternalPlaybackActive() const;

private:
    friend class PlayerItem;
    void itemDidChange(const PlayerItemPtr& item);
    void itemDidFail(const PlayerItemPtr& item);
    void seekCurrent(const PlayerItemPtr& item, double target, std::function<void(bool)> completion);

    void update();
    void step();
    void settle();
    double playhead() const;
    void scheduleNextEvent(double t);
    void postTicks(const std::vector<std::shared_ptr<PeriodicTimeObserver>>& observers);
    void postTicksToAll();
    void handleItemEnd(const PlayerItemPtr& item);
    void setCurrent(PlayerItemPtr item);
    void removeAt(std::size_t index);

    std::vector<PlayerItemPtr> items_;
    reactive::ObservableProperty<PlayerItemPtr> currentItem_{nullptr};
    reactive::ObservableProperty<float> rate_{0.0f};
    std::optional<Error> error_;
    ActionAtItemEnd actionAtItemEnd_ = ActionAtItemEnd::advance;
    bool allowsExternalPlayback_ = true;
    bool usesExternalWhileScreenActive_ = false;

    std::vector<std::shared_ptr<PeriodicTimeObserver>> observers_;

    // The play head moves from anchorTime_ at anchorMonotonic_ while advancing_.
    bool advancing_ = false;
    double anchorTime_ = 0;
    double anchorMonotonic_ = 0;
    std::shared_ptr<dispatch::DispatchWorkItem> timer_;
    bool updating_ = false;
    bool updateAgain_ = false;
};

using QueuePlayerPtr = std::shared_ptr<QueuePlayer>;

} // namespace platform::media
