#pragma once
// A notification centre: observers by name and optional object, with a block and an
// optional queue, or a weakly held target and its action. Thread-safe.
//
// post() runs each matching observer in registration order:
// - without a queue, inline on the posting thread;
// - with a queue, on that queue, and post() returns only after it has run (inline when
//   the poster already runs on that queue, which would otherwise deadlock).
// A removed observer is never called again once removal returns (unless the removal
// comes from its own block, which finishes).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "platform/dispatch/Dispatch.hpp"

namespace platform::notifications {

using NotificationName = std::string;

struct Notification {
    NotificationName name;
    // The sender: null, a boxed std::shared_ptr<T> (see post) or any value.
    AnyValue object;
    AnyMap userInfo;

    // The sender as the type it was posted with, or null.
    template <typename T> std::shared_ptr<T> objectAs() const {
        if (auto p = object.asPtr<std::shared_ptr<T>>())
            return *p;
        return nullptr;
    }
};

// Which senders an observer hears. Objects match by identity and are not kept alive
// by the filter; other values match by equality. The poster and the observer name the
// object through the same pointer type.
class ObjectFilter {
public:
    // Any sender, none included.
    ObjectFilter() = default;
    ObjectFilter(std::nullptr_t) {}
    template <typename T> ObjectFilter(const std::shared_ptr<T>& object) {
        if (!object)
            return;
        std::weak_ptr<T> weak = object;
        match_ = [weak](const AnyValue& sender) {
            auto p = sender.asPtr<std::shared_ptr<T>>();
            return p && *p && !weak.owner_before(*p) && !p->owner_before(weak);
        };
    }
    static ObjectFilter value(AnyValue value) {
        ObjectFilter f;
        if (!value.isNull())
            f.match_ = [value = std::move(value)](const AnyValue& sender) { return sender == value; };
        return f;
    }

    bool isAny() const { return !match_; }
    bool matches(const AnyValue& sender) const { return !match_ || match_(sender); }

private:
    std::function<bool(const AnyValue&)> match_;
};

class NotificationCenter;

// Removes its observer when destroyed (or on remove()). Move-only.
class [[nodiscard]] NotificationToken {
public:
    NotificationToken() = default;
    ~NotificationToken() { remove(); }
    NotificationToken(NotificationToken&& other) noexcept;
    NotificationToken& operator=(NotificationToken&& other) noexcept;
    NotificationToken(const NotificationToken&) = delete;
    NotificationToken& operator=(const NotificationToken&) = delete;

    void remove();
    bool isActive() const { return id_ != 0; }

private:
    friend class NotificationCenter;
    struct Registry;
    NotificationToken(std::weak_ptr<Registry> registry, std::uint64_t id)
        : registry_(std::move(registry)), id_(id) {}

    std::weak_ptr<Registry> registry_;
    std::uint64_t id_ = 0;
};

class NotificationCenter {
public:
    using Block = std::function<void(const Notification&)>;

    static std::shared_ptr<NotificationCenter> defaultCenter();
    static std::shared_ptr<NotificationCenter> create();
    NotificationCenter();
    ~NotificationCenter();

    // An absent name hears every notification. A null queue runs the block inline.
    NotificationToken addObserver(std::optional<NotificationName> name, ObjectFilter object,
                                  std::shared_ptr<dispatch::DispatchQueue> queue, Block block);
    NotificationToken addObserver(std::optional<NotificationName> name, Block block) {
        return addObserver(std::move(name), {}, nullptr, std::move(block));
    }

    // Target and action: the target is held weakly, a released one is skipped and its
    // registration dropped. Removed with removeObserver(target[, name]).
    template <typename T>
    void addObserver(const std::shared_ptr<T>& target, void (T::*action)(const Notification&),
                     std::optional<NotificationName> name, ObjectFilter object = {}) {
        std::weak_ptr<T> weak = target;
        addTargetObserver(std::weak_ptr<const void>(target), std::move(name), std::move(object),
                          [weak, action](const Notification& n) {
                              if (auto t = weak.lock())
                                  ((*t).*action)(n);
                          });
    }
    template <typename T>
    void addObserver(const std::shared_ptr<T>& target, std::function<void(T&, const Notification&)> action,
                     std::optional<NotificationName> name, ObjectFilter object = {}) {
        std::weak_ptr<T> weak = target;
        addTargetObserver(std::weak_ptr<const void>(target), std::move(name), std::move(object),
                          [weak, action = std::move(action)](const Notification& n) {
                              if (auto t = weak.lock())
                                  action(*t, n);
                          });
    }

    void removeObserver(NotificationToken& token) { token.remove(); }
    template <typename T>
    void removeObserver(const std::shared_ptr<T>& target,
                        std::optional<NotificationName> name = std::nullopt) {
        removeTargetObserver(std::weak_ptr<const void>(target), name);
    }

    void post(const Notification& notification);
    void post(NotificationName name, AnyValue object = {}, AnyMap userInfo = {}) {
        post(Notification{std::move(name), std::move(object), std::move(userInfo)});
    }
    // Boxes the sender so that observers can filter on it and read it back with objectAs<T>().
    template <typename T>
    void post(NotificationName name, const std::shared_ptr<T>& object, AnyMap userInfo = {}) {
        post(Notification{std::move(name), object ? AnyValue::box(object) : AnyValue(), std::move(userInfo)});
    }

    // Observers now registered (removed and released ones excluded).
    std::size_t observerCount() const;

private:
    void addTargetObserver(std::weak_ptr<const void> target, std::optional<NotificationName> name,
                           ObjectFilter object, Block block);
    void removeTargetObserver(const std::weak_ptr<const void>& target,
                              const std::optional<NotificationName>& name);

    std::shared_ptr<NotificationToken::Registry> registry_;
};

} // namespace platform::notifications
