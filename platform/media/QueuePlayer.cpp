/*
 * Keeps a queue of items and computes the current one's play head from a monotonic clock. The
 * usual order for a change is: settle() writes the time elapsed so far into the item, the state
 * changes, then update() runs step(), which decides whether the head may move and arms one timer
 * for the next moment something can happen. That timer calls update() again, which closes the
 * loop. In between, the head follows from an anchor (item time and clock reading) and the rate.
 * Subscribers may call back in, so update() turns nested calls into further rounds.
 */
#include "platform/media/QueuePlayer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.hpp"
#include "platform/media/ExternalPlayback.hpp"
#include "platform/media/MainThread.hpp"
#include "platform/notifications/NotificationCenter.hpp"

namespace platform::media {

namespace {

// Absorbs floating-point error when times are compared. Added inside a floor() it is a fraction of
// an interval; elsewhere it is seconds.
constexpr double kQueueTimeEpsilon = 1e-6;

double monotonic() {
    return Clock::shared()->monotonicNow();
}

} // namespace

// Shared between the player's list and the caller's token. The interval is in seconds of item
// time, not clock time, and must be above 0 because settle() and scheduleNextEvent() divide by it;
// addPeriodicTimeObserver ensures that.
class PeriodicTimeObserver {
public:
    PeriodicTimeObserver(double interval, std::shared_ptr<dispatch::DispatchQueue> queue,
                         std::function<void(MediaTime)> block)
        : interval(interval), queue(std::move(queue)), block(std::move(block)) {}
    const double interval;
    const std::shared_ptr<dispatch::DispatchQueue> queue;
    const std::function<void(MediaTime)> block;
    bool active = true;
};

std::shared_ptr<QueuePlayer> QueuePlayer::create() {
    return std::make_shared<QueuePlayer>();
}

// The items go in after construction because insert() calls shared_from_this(), which needs an
// owning shared_ptr. Null and repeated items are skipped by canInsert().
std::shared_ptr<QueuePlayer> QueuePlayer::create(const std::vector<PlayerItemPtr>& items) {
    auto player = create();
    for (const auto& item : items)
        player->insert(item, nullptr);
    return player;
}

QueuePlayer::QueuePlayer() {
    detail::requireMainThread("QueuePlayer");
}

QueuePlayer::~QueuePlayer() {
    if (timer_)
        timer_->cancel();
    for (auto& item : items_)
        item->detach();
    for (auto& o : observers_)
        o->active = false;
}

// ---- Queue ----

bool QueuePlayer::canInsert(const PlayerItemPtr& item, const PlayerItemPtr& after) const {
    if (!item || !item->player_.expired() || std::find(items_.begin(), items_.end(), item) != items_.end())
        return false;
    return !after || std::find(items_.begin(), items_.end(), after) != items_.end();
}

void QueuePlayer::insert(const PlayerItemPtr& item, const PlayerItemPtr& after) {
    detail::requireMainThread("QueuePlayer::insert");
    if (!canInsert(item, after))
        return;
    auto at = after ? std::find(items_.begin(), items_.end(), after) + 1 : items_.end();
    items_.insert(at, item);
    item->attach(shared_from_this());
    // With nothing current, the front of the queue is taken up, which need not be the new item: if
    // B waits without being current and D is appended, B becomes current.
    if (!currentItem_.get())
        setCurrent(items_.front());
    update();
}

void QueuePlayer::remove(const PlayerItemPtr& item) {
    detail::requireMainThread("QueuePlayer::remove");
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    removeAt(static_cast<std::size_t>(it - items_.begin()));
}

void QueuePlayer::removeAt(std::size_t index) {
    // A copy keeps the item alive once erase() has dropped the queue's pointer.
    auto item = items_[index];
    bool wasCurrent = item == currentItem_.get();
    // Must run while the item is still current, or the time played since the last anchor would be
    // lost.
    if (wasCurrent)
        settle();
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    item->detach();
    if (wasCurrent) {
        // The queue and the old item are already up to date here, since subscribers hear of the
        // new current item synchronously.
        setCurrent(items_.empty() ? nullptr : items_.front());
        if (currentItem_.get())
            postTicksToAll();
    }
    update();
}

void QueuePlayer::removeAllItems() {
    detail::requireMainThread("QueuePlayer::removeAllItems");
    settle();
    auto old = std::move(items_);
    items_.clear();
    for (auto& item : old)
        item->detach();
    setCurrent(nullptr);
    update();
}

void QueuePlayer::advanceToNextItem() {
    detail::requireMainThread("QueuePlayer::advanceToNextItem");
    if (auto current = currentItem_.get()) {
        remove(current);
        return;
    }
    // Reached when replaceCurrentItem(nullptr) left items waiting with none current: the front one
    // starts without anything being removed.
    if (!items_.empty()) {
        setCurrent(items_.front());
        postTicksToAll();
        update();
    }
}

void QueuePlayer::replaceCurrentItem(const PlayerItemPtr& item) {
    detail::requireMainThread("QueuePlayer::replaceCurrentItem");
    auto current = currentItem_.get();
    if (item == current)
        return;
    // Checked before anything is touched, so a refused item leaves the queue as it was. An item
    // waiting further back in this queue is refused too.
    if (item && !canInsert(item, nullptr))
        return;
    settle();
    if (current) {
        items_.erase(std::find(items_.begin(), items_.end(), current));
        current->detach();
    }
    if (item) {
        items_.insert(items_.begin(), item);
        item->attach(shared_from_this());
    }
    setCurrent(item);
    if (item)
        postTicksToAll();
    update();
}

// Does not settle, so a caller replacing a current item has to do that first, and has to call
// update() afterwards to start the clock again. Clearing advancing_ first keeps playhead() from
// applying the old item's anchor to the new one.
void QueuePlayer::setCurrent(PlayerItemPtr item) {
    advancing_ = false;
    if (timer_) {
        timer_->cancel();
        timer_.reset();
    }
    if (currentItem_.get() == item)
        return;
    if (item) {
        // Set before the property changes, because subscribers run inside that assignment and may
        // ask for the time.
        anchorTime_ = item->time_;
        anchorMonotonic_ = monotonic();
    }
    currentItem_ = std::move(item);
}

// ---- Rate, time, seeking ----

void QueuePlayer::setRate(float rate) {
    detail::requireMainThread("QueuePlayer::setRate");
    // NaN, infinite and negative rates all count as paused.
    if (!std::isfinite(rate) || rate < 0)
        rate = 0;
    if (rate == rate_.get())
        return;
    // Elapsed time has to be charged at the old rate. After 10 s at 1.0, switching to 2.0 without
    // this would put the head at 20 instead of 10.
    settle();
    rate_ = rate;
    postTicksToAll();
    update();
}

// While advancing, extrapolates from the anchor: anchored at 12, 4 s later at rate 1.5 gives 18,
// cut to 16 if media is fetched only that far. While stopped, the item's stored time is exact.
double QueuePlayer::playhead() const {
    auto item = currentItem_.get();
    if (!item)
        return 0;
    if (!advancing_)
        return item->time_;
    double t = anchorTime_ + (monotonic() - anchorMonotonic_) * static_cast<double>(rate_.get());
    // Never past the fetched media nor the end.
    double limit = item->bufferEnd_;
    if (!item->isLive())
        limit = std::min(limit, item->durationSeconds());
    return std::min(t, limit);
}

MediaTime QueuePlayer::currentTime() const {
    if (!currentItem_.get())
        return MediaTime::zero();
    return MediaTime::fromSeconds(playhead());
}

void QueuePlayer::seek(MediaTime time) {
    seek(time, {});
}

void QueuePlayer::seek(MediaTime time, std::function<void(bool)> completion) {
    detail::requireMainThread("QueuePlayer::seek");
    auto item = currentItem_.get();
    if (!item) {
        if (completion)
            dispatch::DispatchQueue::main()->async(
                [completion = std::move(completion)] { completion(false); });
        return;
    }
    seekCurrent(item, time.seconds(), std::move(completion));
}

void QueuePlayer::seekCurrent(const PlayerItemPtr& item, double target,
                              std::function<void(bool)> completion) {
    // Refused before any state changes, so a seek already under way carries on.
    if (!std::isfinite(target)) {
        if (completion)
            dispatch::DispatchQueue::main()->async(
                [completion = std::move(completion)] { completion(false); });
        return;
    }
    // Ticks for boundaries crossed before the jump are posted here; the jump itself crosses none.
    settle();
    if (item->seekCompletion_) {
        auto interrupted = std::move(item->seekCompletion_);
        dispatch::DispatchQueue::main()->async([interrupted] { interrupted(false); });
    }
    item->seekCompletion_ = std::move(completion);
    item->seekInProgress_ = true;
    // Makes a completion that step() has already posted, but that has not yet run, report false.
    ++item->seekId_;
    item->reachedEnd_ = false;
    // The seekable range is not used before the item is ready, so only the lower bound of 0
    // applies. The stored time moves at once, and currentTime() reports the target while loading.
    if (!item->isReady()) {
        item->pendingSeek_ = std::max(0.0, target);
        item->time_ = *item->pendingSeek_;
    } else {
        item->time_ = item->clampToSeekable(target);
        item->restartBufferAt(item->time_);
    }
    // The clock stands still until step() finds media at the target.
    advancing_ = false;
    anchorTime_ = item->time_;
    anchorMonotonic_ = monotonic();
    update();
}

// ---- Observers ----

TimeObserverToken QueuePlayer::addPeriodicTimeObserver(MediaTime interval,
                                                       std::shared_ptr<dispatch::DispatchQueue> queue,
                                                       std::function<void(MediaTime)> block) {
    detail::requireMainThread("QueuePlayer::addPeriodicTimeObserver");
    double seconds = interval.seconds();
    if (!std::isfinite(seconds) || seconds <= 0)
        seconds = 1.0;
    auto observer = std::make_shared<PeriodicTimeObserver>(
        seconds, queue ? queue : dispatch::DispatchQueue::main(), std::move(block));
    // Settling before the observer joins keeps it from getting a tick for a boundary passed
    // earlier; update() then re-arms the timer with its interval included.
    settle();
    observers_.push_back(observer);
    update();
    return observer;
}

void QueuePlayer::removeTimeObserver(const TimeObserverToken& token) {
    detail::requireMainThread("QueuePlayer::removeTimeObserver");
    auto it = std::find(observers_.begin(), observers_.end(), token);
    if (it == observers_.end())
        return;
    (*it)->active = false;
    // Clearing active silences ticks already posted even if the caller still holds the token. An
    // armed timer may stay: when it fires, step() plans without this observer.
    observers_.erase(it);
}

// Posts hold weak references only, so a queued tick keeps neither player nor observer alive.
void QueuePlayer::postTicks(const std::vector<std::shared_ptr<PeriodicTimeObserver>>& observers) {
    std::weak_ptr<QueuePlayer> weak = weak_from_this();
    for (const auto& o : observers) {
        std::weak_ptr<PeriodicTimeObserver> wo = o;
        o->queue->async([weak, wo] {
            auto self = weak.lock();
            auto observer = wo.lock();
            if (!self || !observer || !observer->active)
                return;
            observer->block(self->currentTime());
        });
    }
}

void QueuePlayer::postTicksToAll() {
    if (currentItem_.get())
        postTicks(observers_);
}

void QueuePlayer::setErrorForTesting(std::optional<Error> error) {
    detail::requireMainThread("QueuePlayer::setErrorForTesting");
    settle();
    error_ = std::move(error);
    update();
}

bool QueuePlayer::isExternalPlaybackActive() const {
    return allowsExternalPlayback_ && ExternalPlayback::isAirPlayActive();
}

// ---- The clock ----

void QueuePlayer::itemDidChange(const PlayerItemPtr& item) {
    if (item == currentItem_.get())
        update();
}

void QueuePlayer::itemDidFail(const PlayerItemPtr& item) {
    if (item != currentItem_.get())
        return;
    settle();
    advancing_ = false;
    if (timer_) {
        timer_->cancel();
        timer_.reset();
    }
    if (item->seekCompletion_) {
        auto completion = std::move(item->seekCompletion_);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        item->seekCompletion_ = nullptr;
        dispatch::DispatchQueue::main()->async([completion] { completion(false); });
    }
    item->seekInProgress_ = false;
    notifications::NotificationCenter::defaultCenter()->post(PlayerItemFailedToPlayToEndTimeNotification,
                                                             item);
    // Passed over in a later turn, once the status observers have seen the failure.
    std::weak_ptr<QueuePlayer> weak = weak_from_this();
    std::weak_ptr<PlayerItem> weakItem = item;
    dispatch::DispatchQueue::main()->async([weak, weakItem] {
        auto self = weak.lock();
        auto failed = weakItem.lock();
        // The queue may have moved on before this turn; only an item that is still current is
        // removed.
        if (self && failed && self->currentItem_.get() == failed)
            self->remove(failed);
    });
}

// Moves the stored time and the anchor up to now and posts ticks for boundaries crossed. Does
// nothing while stopped, so repeated calls are harmless.
void QueuePlayer::settle() {
    auto item = currentItem_.get();
    if (!item || !advancing_)
        return;
    double before = item->time_;
    double now = playhead();
    // Land exactly on a whole interval the clock has reached, so ticks read round times.
    std::vector<std::shared_ptr<PeriodicTimeObserver>> crossed;
    for (const auto& o : observers_) {
        // With interval 0.5 and a head going from 1.0 to 1.4999999, k is 3 and the boundary 1.5;
        // the head snaps to 1.5 and one tick is posted. A stretch that spans several boundaries
        // still gives one tick: 0 to 3.2 at interval 1 reports only 3.
        double k = std::floor(now / o->interval + kQueueTimeEpsilon);
        double boundary = k * o->interval;
        if (std::fabs(now - boundary) < kQueueTimeEpsilon)
            now = boundary;
        if (boundary > before + kQueueTimeEpsilon && boundary <= now + kQueueTimeEpsilon)
            crossed.push_back(o);
    }
    item->time_ = now;
    anchorTime_ = now;
    anchorMonotonic_ = monotonic();
    if (!crossed.empty())
        postTicks(crossed);
}

void QueuePlayer::update() {
    // A call from within step(), say by a subscriber, only asks for another round; running it in
    // place would change state under the outer step.
    if (updating_) {
        updateAgain_ = true;
        return;
    }
    updating_ = true;
    int rounds = 0;
    do {
        updateAgain_ = false;
        step();
    } while (updateAgain_ && ++rounds < 1000);
    updating_ = false;
}

// Rebuilds the clock state from scratch: stop, finish a seek, handle the end, fetch media, then
// run again if allowed.
void QueuePlayer::step() {
    settle();
    if (timer_) {
        timer_->cancel();
        timer_.reset();
    }
    advancing_ = false;
    auto item = currentItem_.get();
    if (!item)
        return;
    item->ensureLoading();
    if (!item->isReady() || item->failed_) {
        if (!item->failed_)
            item->refreshFlags(item->time_);
        return;
    }
    double t = item->time_;
    // A live item has no end. For a duration of 10, a head at 9.9999995 counts as there.
    bool atEnd = !item->isLive() && t >= item->durationSeconds() - kQueueTimeEpsilon;

    // At the very end there may be no media left to hold the head, so reaching it also completes
    // the seek.
    if (item->seekInProgress_ && (item->bufferHolds(t) || atEnd)) {
        item->seekInProgress_ = false;
        if (auto completion = std::move(item->seekCompletion_)) {
            item->seekCompletion_ = nullptr;
            // Delivered in a later turn; a seek made meanwhile interrupts this one.
            std::weak_ptr<PlayerItem> weakItem = item;
            dispatch::DispatchQueue::main()->async([completion, weakItem, id = item->seekId_] {
                auto i = weakItem.lock();
                completion(i && i->seekId_ == id);
            });
        }
        postTicksToAll();
    }
    // reachedEnd_ lets the end be handled once until a seek clears it. A paused player parked at
    // the end reports nothing until the rate rises.
    if (atEnd && !item->seekInProgress_ && !item->reachedEnd_ && rate_.get() > 0 && !error_) {
        handleItemEnd(item);
        // This round armed no timer, so another is needed for whichever item is now current.
        updateAgain_ = true;
        return;
    }
    item->fillBuffer(t);
    item->refreshFlags(t);
    if (item != currentItem_.get())
        return; // an observer changed the queue; the next round looks again
    // If media runs out, advancing_ stays false and no timer is armed; the item's itemDidChange()
    // leads back here.
    advancing_ = rate_.get() > 0 && !error_ && !item->seekInProgress_ && !atEnd && item->bufferHolds(t);
    if (advancing_) {
        anchorTime_ = t;
        anchorMonotonic_ = monotonic();
        scheduleNextEvent(t);
    }
}

// Expects a rate above 0, which step() has checked. For t = 2.3 and interval 1 the next boundary
// is 3; for 2.9999999 the tolerance makes it 4. Times at or before t are dropped, since they would
// fire with no delay again and again.
void QueuePlayer::scheduleNextEvent(double t) {
    auto item = currentItem_.get();
    std::vector<double> times;
    item->addEventTimes(t, times);
    for (const auto& o : observers_)
        times.push_back((std::floor(t / o->interval + kQueueTimeEpsilon) + 1) * o->interval);
    double next = INFINITY;
    for (double x : times)
        if (x > t + kQueueTimeEpsilon)
            next = std::min(next, x);
    if (!std::isfinite(next))
        return;
    // Item time becomes clock time: from 4 to 6 at rate 2 is a 1 s wait.
    double delay = (next - t) / static_cast<double>(rate_.get());
    std::weak_ptr<QueuePlayer> weak = weak_from_this();
    timer_ = dispatch::DispatchWorkItem::create([weak] {
        if (auto self = weak.lock())
            self->update();
    });
    dispatch::DispatchQueue::main()->asyncAfter(delay, timer_);
}

void QueuePlayer::handleItemEnd(const PlayerItemPtr& item) {
    // Pinned to the exact duration. As advancing_ is cleared below, a settle() during removal
    // leaves it there.
    item->time_ = item->durationSeconds();
    item->reachedEnd_ = true;
    advancing_ = false;
    notifications::NotificationCenter::defaultCenter()->post(PlayerItemDidPlayToEndTimeNotification, item);
    if (currentItem_.get() != item)
        return; // an observer already changed the queue
    switch (actionAtItemEnd_) {
    case ActionAtItemEnd::advance:
        remove(item);
        break;
    case ActionAtItemEnd::pause:
        setRate(0);
        break;
    // The item stays current at its duration with the rate unchanged; a seek back resumes play.
    case ActionAtItemEnd::none:
        break;
    }
}

} // namespace platform::media
