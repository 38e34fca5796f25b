#pragma once
// What table and collection views share for their reusable views: the registrations and
// reuse pool by key, and the views shown at the last layout pass by where they stand.
// Main thread only, like the views that own them.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/View.hpp"

namespace platform::ui {

template <class Key, class Reusable> class ReusePool {
public:
    using Factory = std::function<std::shared_ptr<Reusable>()>;

    // The last registration under a key wins.
    void registerFactory(const Key& key, Factory factory) { factories_[key] = std::move(factory); }

    struct Dequeued {
        std::shared_ptr<Reusable> view;
        // New from the registration (it may be null), not out of the pool.
        bool made = false;
        // Neither pooled nor registered: the view is null.
        bool registered = true;
    };
    // The last pooled view, after its prepareForReuse(); else a new one from the registration.
    Dequeued dequeue(const Key& key) {
        auto& pool = pool_[key];
        if (!pool.empty()) {
            auto view = pool.back();
            pool.pop_back();
            view->prepareForReuse();
            return {view};
        }
        auto factory = factories_.find(key);
        if (factory == factories_.end())
            return {nullptr, false, false};
        return {factory->second(), true};
    }

    void enqueue(const Key& key, std::shared_ptr<Reusable> view) { pool_[key].push_back(std::move(view)); }

private:
    std::map<Key, Factory> factories_;
    std::map<Key, std::vector<std::shared_ptr<Reusable>>> pool_;
};

template <class Key, class Shown> class ShownViews {
public:
    std::shared_ptr<Shown> find(const Key& key) const {
        auto found = views_.find(key);
        return found == views_.end() ? nullptr : found->second;
    }
    void insert(const Key& key, std::shared_ptr<Shown> view) { views_[key] = std::move(view); }

    // Off the list and out of its superview; null when nothing stands there.
    std::shared_ptr<Shown> take(const Key& key) {
        auto found = views_.find(key);
        if (found == views_.end())
            return nullptr;
        auto view = found->second;
        views_.erase(found);
        view->removeFromSuperview();
        return view;
    }

    std::vector<Key> keys() const {
        std::vector<Key> result;
        for (const auto& [key, view] : views_)
            result.push_back(key);
        return result;
    }
    template <class Set> std::vector<Key> keysNotIn(const Set& wanted) const {
        std::vector<Key> result;
        for (const auto& [key, view] : views_)
            if (!wanted.count(key))
                result.push_back(key);
        return result;
    }
    std::vector<std::shared_ptr<Shown>> views() const {
        std::vector<std::shared_ptr<Shown>> result;
        for (const auto& [key, view] : views_)
            result.push_back(view);
        return result;
    }
    std::optional<Key> keyOf(const View& view) const {
        for (const auto& [key, shown] : views_)
            if (shown.get() == &view)
                return key;
        return std::nullopt;
    }
    // Where the shown view is, or the one that holds it.
    std::optional<Key> keyHolding(const View& view) const {
        for (const auto& [key, shown] : views_)
            if (shown.get() == &view || view.isDescendant(*shown))
                return key;
        return std::nullopt;
    }

    // After an update: each view moves to its new key; one without a key is handed to
    // `dropped` (still at its old key) before the moves take effect.
    void remap(const std::function<std::optional<Key>(const Key&)>& newKey,
               const std::function<void(const Key&)>& dropped) {
        std::map<Key, std::shared_ptr<Shown>> kept;
        std::vector<Key> gone;
        for (const auto& [key, view] : views_) {
            if (auto now = newKey(key))
                kept[*now] = view;
            else
                gone.push_back(key);
        }
        for (const auto& key : gone)
            dropped(key);
        views_ = std::move(kept);
    }

    template <class F> void forEach(F&& f) const {
        for (const auto& [key, view] : views_)
            f(key, view);
    }

private:
    std::map<Key, std::shared_ptr<Shown>> views_;
};

} // namespace platform::ui
