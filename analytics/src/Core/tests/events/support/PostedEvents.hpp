#pragma once
// What the emit primitive posts, as a recording observer of the default notification
// centre hears it, and readable failure output for context dictionaries.
#include <algorithm>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analytics/src/Core/AnalyticEventContext.hpp"
#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "platform/notifications/NotificationCenter.hpp"

namespace platform {
inline void PrintTo(const AnyMap& map, std::ostream* os) {
    *os << "{";
    bool first = true;
    for (const auto& [k, v] : map) {
        *os << (first ? "" : ", ") << k << ": " << v.debugDescription();
        first = false;
    }
    *os << "}";
}
inline void PrintTo(const AnyValue& value, std::ostream* os) {
    *os << value.debugDescription();
}
} // namespace platform

namespace analytics::events_test {

struct Posted {
    std::string name;
    ContextDictionary context;
    bool operator==(const Posted&) const = default;
};

inline void PrintTo(const Posted& p, std::ostream* os) {
    *os << p.name << " ";
    platform::PrintTo(p.context, os);
}

// Hears every notification of the default centre while it lives.
class PostedEvents {
public:
    PostedEvents() {
        token_ = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
            std::nullopt, [this](const platform::notifications::Notification& n) {
                std::lock_guard lock(mutex_);
                posted_.push_back({n.name, n.userInfo});
            });
    }
    std::vector<Posted> all() const {
        std::lock_guard lock(mutex_);
        return posted_;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& p : all())
            out.push_back(p.name);
        return out;
    }
    // The only event posted so far (an empty one when there is not exactly one).
    Posted single() const {
        auto p = all();
        if (p.size() == 1)
            return p.front();
        std::string name = "<";
        name += std::to_string(p.size());
        name += " events>";
        return Posted{name, {}};
    }

private:
    mutable std::mutex mutex_;
    std::vector<Posted> posted_;
    platform::notifications::NotificationToken token_;
};

// An emitter whose primitive records instead of posting.
template <typename Emitter> class RecordingEmitter : public Emitter {
public:
    void emit(const std::string& eventName, const ContextDictionary& context) const override {
        emitted.push_back({eventName, context});
    }
    mutable std::vector<Posted> emitted;
};

inline std::vector<std::string> keysOf(const ContextDictionary& context) {
    auto k = context.keys();
    std::sort(k.begin(), k.end());
    return k;
}

inline std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

inline platform::AnyValue texts(std::initializer_list<const char*> items) {
    platform::AnyList l;
    for (auto* i : items)
        l.emplace_back(i);
    return l;
}

} // namespace analytics::events_test
