#pragma once
// What table and collection views share for their updates: the record of one batch of
// inserts, deletes, reloads and moves, its check against the data source's counts before
// and after, and where an element before the batch stands after it.
// Deletes (and move sources) read positions before the batch, inserts (and move targets)
// positions after it, as on the platform.
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/IndexPath.hpp"

namespace platform::ui {

// Runs a list view's completion in a later main-queue turn, as the platform does; none runs nothing.
void completeInLaterTurn(std::function<void(bool)> completion, bool finished = true);

struct ListUpdate {
    std::set<std::size_t> insertedSections, deletedSections, reloadedSections;
    std::set<IndexPath> insertedItems, deletedItems, reloadedItems;
    std::vector<std::pair<IndexPath, IndexPath>> movedItems;

    bool empty() const {
        return insertedSections.empty() && deletedSections.empty() && reloadedSections.empty() &&
               insertedItems.empty() && deletedItems.empty() && reloadedItems.empty() && movedItems.empty();
    }

    // An invalid batch ends the program with what is wrong, as the platform does.
    // `noun` names the elements in the message ("rows", "items").
    void validate(const std::vector<std::size_t>& before, const std::vector<std::size_t>& after,
                  const std::string& noun) const;
    // The message validate() would end with, or nothing for a valid batch.
    std::optional<std::string> problem(const std::vector<std::size_t>& before,
                                       const std::vector<std::size_t>& after, const std::string& noun) const;

    // Where the section before the batch is after it; nothing when deleted or reloaded.
    std::optional<std::size_t> newSection(std::size_t oldSection) const;
    // Where the element before the batch is after it; nothing when deleted or reloaded
    // (itself or its section).
    std::optional<IndexPath> newIndexPath(const IndexPath& old) const;
    // The new places of those that survive the batch.
    std::set<IndexPath> newIndexPaths(const std::set<IndexPath>& old) const;

    // One edit of a list view, as its public calls make them.
    using Edit = std::function<void(ListUpdate&)>;
    static Edit reloading(const std::set<std::size_t>& sections);
    static Edit reloading(const std::vector<IndexPath>& items);
    static Edit inserting(const std::set<std::size_t>& sections);
    static Edit inserting(const std::vector<IndexPath>& items);
    static Edit deleting(const std::set<std::size_t>& sections);
    static Edit deleting(const std::vector<IndexPath>& items);
    static Edit moving(const IndexPath& from, const IndexPath& to);
    // Adds the edit to the open batch and answers true; without one answers false.
    static bool joinBatch(std::optional<ListUpdate>& batch, const Edit& edit);
    // The update of one edit alone.
    static ListUpdate of(const Edit& edit);
};

} // namespace platform::ui
