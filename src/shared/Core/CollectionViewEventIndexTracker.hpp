#pragma once
// The titles of the rails already reported on a screen, so that each rail's impression
// is reported once however often its cells appear. Rails are told apart by their exact
// title. A plain value, used on the main thread by the screen that owns it.
#include <algorithm>
#include <string>
#include <vector>

namespace tovix {

class CollectionViewEventIndexTracker {
public:
    CollectionViewEventIndexTracker() = default;

    bool contains(const std::string& title) const {
        return std::find(register_.begin(), register_.end(), title) != register_.end();
    }
    void add(const std::string& title) {
        if (!contains(title))
            register_.push_back(title);
    }
    // Lets the storage go too.
    void reset() { std::vector<std::string>().swap(register_); }

private:
    std::vector<std::string> register_;
};

} // namespace tovix
