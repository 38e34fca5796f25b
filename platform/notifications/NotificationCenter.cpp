/*
 * Keeps a shared registry of observers and delivers posted notifications to them. An observer is
 * listed twice, once in overall registration order and once by name or among those that hear every
 * name. A post copies the matching entries under the registry lock, releases it, then runs their
 * blocks inline or on their queue. Removal takes entries off the lists under that lock, then
 * retires them one by one outside it, waiting for calls still running on other threads. Tokens
 * refer to the registry weakly, so they may outlive the centre.
 */
#include "platform/notifications/NotificationCenter.hpp"

#include <algorithm>
#include <condition_variable>
#include <thread>
#include <unordered_map>

namespace platform::notifications {

namespace {

// The fields above the mutex are set before the entry is listed and are then read without the
// entry's mutex, which guards only removed and callers.
struct Entry {
    std::uint64_t id = 0;
    std::optional<NotificationName> name;
    ObjectFilter object;
    std::shared_ptr<dispatch::DispatchQueue> queue;
    NotificationCenter::Block block;
    bool hasTarget = false;
    std::weak_ptr<const void> target;

    // Calls in progress, by thread, so that removal can wait for the others to finish.
    std::mutex mutex;
    std::condition_variable cv;
    bool removed = false;
    std::vector<std::thread::id> callers;

    // Checks and registers in one critical section, so a call either starts before retire() sets
    // removed, and is waited for, or does not start.
    bool enter() {
        std::lock_guard lock(mutex);
        if (removed)
            return false;
        callers.push_back(std::this_thread::get_id());
        return true;
    }
    void exit() {
        std::lock_guard lock(mutex);
        // Erases a single occurrence: a block that posts again can enter twice on one thread, and
        // the outer call must stay counted.
        callers.erase(std::find(callers.begin(), callers.end(), std::this_thread::get_id()));
        cv.notify_all();
    }
    // After this returns the block is not running on another thread and never starts again.
    void retire() {
        std::unique_lock lock(mutex);
        removed = true;
        const auto self = std::this_thread::get_id();
        // The calling thread's own ids are ignored, since a block that removes its own observer
        // would otherwise wait for itself. With callers {self, other} it waits; with {self, self}
        // it returns.
        cv.wait(lock, [&] {
            return std::all_of(callers.begin(), callers.end(), [&](auto id) { return id == self; });
        });
    }

    bool targetGone() const { return hasTarget && target.expired(); }
    bool sameTarget(const std::weak_ptr<const void>& other) const {
        // Two weak pointers share an owner when neither orders before the other. This compares
        // control blocks, so it works without locking and even after the target has died.
        return hasTarget && !target.owner_before(other) && !other.owner_before(target);
    }
};

void call(const std::shared_ptr<Entry>& entry, const Notification& notification) {
    if (!entry->enter())
        return;
    // A destructor does the exit so that a throwing block still leaves callers; otherwise retire()
    // would wait forever.
    struct Exit {
        Entry& e;
        ~Exit() { e.exit(); }
    } exit{*entry};
    entry->block(notification);
}

} // namespace

struct NotificationToken::Registry {
    using List = std::vector<std::shared_ptr<Entry>>;

    std::mutex mutex;
    // Every observer in registration order, and the same observers by name (ids ascending
    // in each list), so that a post reads only the observers it may reach.
    List entries;
    std::unordered_map<NotificationName, List> byName;
    List anyName;
    std::uint64_t nextId = 1;

    // Creates the list for a name not seen before. The caller holds the lock.
    List& listFor(const Entry& e) { return e.name ? byName[*e.name] : anyName; }

    std::shared_ptr<Entry> add(std::shared_ptr<Entry> entry) {
        std::lock_guard lock(mutex);
        // Ids are given out under the same lock as the insertions, which keeps each list
        // ascending. They start at 1 because a token uses 0 for no observer.
        entry->id = nextId++;
        entries.push_back(entry);
        listFor(*entry).push_back(entry);
        return entry;
    }

    // The observers of `name` in registration order (lock held).
    template <typename Visit> void forEachCandidate(const NotificationName& name, Visit visit) {
        // A name without observers reads this empty list, so posting it does not insert into
        // byName.
        static const List none;
        auto it = byName.find(name);
        const List& named = it == byName.end() ? none : it->second;
        auto a = named.begin();
        auto b = anyName.cbegin();
        while (a != named.end() || b != anyName.cend()) {
            // Merges two ascending lists by taking the smaller id. Named ids {2, 5} and unnamed
            // ids {1, 4} are visited as 1, 2, 4, 5.
            if (b == anyName.cend() || (a != named.end() && (*a)->id < (*b)->id))
                visit(*a++);
            else
                visit(*b++);
        }
    }

    // Unlists under the lock, retires outside it: a block running elsewhere may post.
    template <typename Pred> void removeIf(Pred pred) {
        List removed;
        {
            std::lock_guard lock(mutex);
            // Stable, so the survivors keep their registration order while the matches gather at
            // the tail.
            auto it = std::stable_partition(entries.begin(), entries.end(),
                                            [&](const auto& e) { return !pred(*e); });
            removed.assign(std::make_move_iterator(it), std::make_move_iterator(entries.end()));
            entries.erase(it, entries.end());
            for (const auto& e : removed) {
                List& list = listFor(*e);
                list.erase(std::find(list.begin(), list.end(), e));
                // Drops the name with its last observer. The reference held in list dangles after
                // this, so nothing may use it below.
                if (list.empty() && e->name)
                    byName.erase(*e->name);
            }
        }
        for (auto& e : removed)
            e->retire();
    }
};

NotificationToken::NotificationToken(NotificationToken&& other) noexcept
    : registry_(std::move(other.registry_)), id_(std::exchange(other.id_, 0)) {}

NotificationToken& NotificationToken::operator=(NotificationToken&& other) noexcept {
    // Without this check a self-move would remove the token's own observer.
    if (this != &other) {
        remove();
        registry_ = std::move(other.registry_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void NotificationToken::remove() {
    // The id is cleared first, so a second remove(), such as the one from the destructor, returns
    // at once.
    const std::uint64_t id = std::exchange(id_, 0);
    if (id == 0)
        return;
    // Yields null once the centre and its registry are gone; then there is nothing to unlist.
    if (auto registry = registry_.lock())
        registry->removeIf([id](const Entry& e) { return e.id == id; });
    registry_.reset();
}

NotificationCenter::NotificationCenter() : registry_(std::make_shared<NotificationToken::Registry>()) {}

NotificationCenter::~NotificationCenter() = default;

std::shared_ptr<NotificationCenter> NotificationCenter::defaultCenter() {
    // Never destroyed: observers may post while the process exits.
    static auto* center = new std::shared_ptr<NotificationCenter>(create());
    return *center;
}

std::shared_ptr<NotificationCenter> NotificationCenter::create() {
    return std::make_shared<NotificationCenter>();
}

NotificationToken NotificationCenter::addObserver(std::optional<NotificationName> name, ObjectFilter object,
                                                  std::shared_ptr<dispatch::DispatchQueue> queue,
                                                  Block block) {
    auto entry = std::make_shared<Entry>();
    entry->name = std::move(name);
    entry->object = std::move(object);
    entry->queue = std::move(queue);
    entry->block = std::move(block);
    registry_->add(entry);
    return NotificationToken(registry_, entry->id);
}

void NotificationCenter::addTargetObserver(std::weak_ptr<const void> target,
                                           std::optional<NotificationName> name, ObjectFilter object,
                                           Block block) {
    auto entry = std::make_shared<Entry>();
    entry->name = std::move(name);
    entry->object = std::move(object);
    entry->block = std::move(block);
    entry->hasTarget = true;
    entry->target = std::move(target);
    // A post drops released targets of its own name only; the others go here.
    registry_->removeIf([](const Entry& e) { return e.targetGone(); });
    registry_->add(entry);
}

void NotificationCenter::removeTargetObserver(const std::weak_ptr<const void>& target,
                                              const std::optional<NotificationName>& name) {
    // Without a name, this removes all of the target's registrations.
    registry_->removeIf([&](const Entry& e) { return e.sameTarget(target) && (!name || e.name == name); });
}

void NotificationCenter::post(const Notification& notification) {
    // A snapshot that shares ownership of the entries. Blocks can therefore add, remove or post
    // without holding the registry lock; an observer added meanwhile waits for the next post, and
    // one removed meanwhile is refused by enter().
    std::vector<std::shared_ptr<Entry>> matching;
    bool released = false;
    {
        std::lock_guard lock(registry_->mutex);
        registry_->forEachCandidate(notification.name, [&](const std::shared_ptr<Entry>& e) {
            if (e->targetGone())
                released = true;
            else if (e->object.matches(notification.object))
                matching.push_back(e);
        });
    }
    // Done after the scope above because removeIf() takes the same non-recursive mutex.
    if (released)
        registry_->removeIf([](const Entry& e) { return e.targetGone(); });

    for (const auto& entry : matching) {
        if (!entry->queue || entry->queue->isCurrent())
            call(entry, notification);
        else
            entry->queue->sync([&] { call(entry, notification); });
    }
}

std::size_t NotificationCenter::observerCount() const {
    std::lock_guard lock(registry_->mutex);
    // Released targets can stay listed until a later post or registration drops them, so they are
    // filtered out here.
    return static_cast<std::size_t>(std::count_if(registry_->entries.begin(), registry_->entries.end(),
                                                  [](const auto& e) { return !e->targetGone(); }));
}

} // namespace platform::notifications
