/*
 * Records one batch of list edits, checks it against the counts before and after, and maps old
 * positions to new ones. Edits are closures that either join an open batch or fill a fresh
 * ListUpdate. problem() tests section edits first, then item paths, then the item balance of each
 * surviving section, and stops at the first fault; validate() makes that message fatal. The
 * mapping first closes the gaps left by departures, then opens room for arrivals in ascending
 * order, which the ordered sets provide.
 */
#include "platform/ui/ListUpdate.hpp"

#include <algorithm>
#include <sstream>

#include "platform/core/Fatal.hpp"
#include "platform/dispatch/Dispatch.hpp"

namespace platform::ui {

void completeInLaterTurn(std::function<void(bool)> completion, bool finished) {
    // An empty completion queues nothing. Otherwise the closure owns the function, so it outlives
    // the caller's frame.
    if (completion)
        dispatch::DispatchQueue::main()->async(
            [completion = std::move(completion), finished] { completion(finished); });
}

namespace {
std::string path(const IndexPath& p) {
    std::ostringstream os;
    os << p;
    return os.str();
}
} // namespace

std::optional<std::size_t> ListUpdate::newSection(std::size_t oldSection) const {
    if (deletedSections.count(oldSection) || reloadedSections.count(oldSection))
        return std::nullopt;
    // Deletions below the old index pull it down. With sections 0 deleted and 1 inserted, old
    // section 2 becomes 1 here, and the loop below lifts it back to 2.
    std::size_t s = oldSection - std::count_if(deletedSections.begin(), deletedSections.end(),
                                               [&](std::size_t d) { return d < oldSection; });
    // Ascending order matters because each step can bring the next insert into reach: from s = 1,
    // inserts 1 and 2 give 2, then 3. Taken in reverse, they would stop at 2, a place already
    // taken by an insert.
    for (std::size_t inserted : insertedSections)
        if (inserted <= s)
            ++s;
    return s;
}

std::optional<IndexPath> ListUpdate::newIndexPath(const IndexPath& old) const {
    auto section = newSection(old.section);
    if (!section || deletedItems.count(old) || reloadedItems.count(old))
        return std::nullopt;
    // A moved item's target is already a position after the batch, so it is returned without any
    // shifting.
    for (const auto& [from, to] : movedItems)
        if (from == old)
            return to;
    std::size_t item = old.item;
    // The comparison uses old.item rather than the shrinking item, since deletions and move
    // sources are all numbered as before the batch.
    for (const auto& deleted : deletedItems)
        if (deleted.section == old.section && deleted.item < old.item)
            --item;
    for (const auto& [from, to] : movedItems)
        if (from.section == old.section && from.item < old.item)
            --item;
    // Inserts and move targets are merged into one sorted set, so they can be applied in a single
    // ascending pass. They are matched against the new section number, while departures above used
    // the old one. Example: old item 3, with item 0 deleted, 5 moved to 1 and an insert at 2,
    // drops to 2, then rises past 1 and 2 to end at 4.
    std::set<std::size_t> arriving;
    for (const auto& inserted : insertedItems)
        if (inserted.section == *section)
            arriving.insert(inserted.item);
    for (const auto& [from, to] : movedItems)
        if (to.section == *section)
            arriving.insert(to.item);
    for (std::size_t a : arriving)
        if (a <= item)
            ++item;
    return IndexPath{*section, item};
}

std::optional<std::string> ListUpdate::problem(const std::vector<std::size_t>& before,
                                               const std::vector<std::size_t>& after,
                                               const std::string& noun) const {
    std::ostringstream os;
    // This is unsigned and could wrap, so the check below tests the sum against the deletions
    // before comparing with it.
    const std::size_t expectedSections = before.size() + insertedSections.size() - deletedSections.size();
    for (std::size_t s : deletedSections)
        if (s >= before.size()) {
            os << "Invalid update: attempt to delete section " << s << ", but there are only "
               << before.size() << " sections before the update";
            return os.str();
        }
    for (std::size_t s : reloadedSections)
        if (s >= before.size()) {
            os << "Invalid update: attempt to reload section " << s << ", but there are only "
               << before.size() << " sections before the update";
            return os.str();
        }
    // With 3 sections before, 1 inserted and 2 deleted, there must be 2 after. Reloaded sections
    // do not affect the count.
    if (before.size() + insertedSections.size() < deletedSections.size() ||
        after.size() != expectedSections) {
        os << "Invalid update: invalid number of sections. The number of sections after the update ("
           << after.size() << ") must be equal to the number before the update (" << before.size()
           << "), plus or minus the number of sections inserted or deleted (" << insertedSections.size()
           << " inserted, " << deletedSections.size() << " deleted).";
        return os.str();
    }
    for (std::size_t s : insertedSections)
        if (s >= after.size()) {
            os << "Invalid update: attempt to insert section " << s << ", but there are only " << after.size()
               << " sections after the update";
            return os.str();
        }
    // Both helpers write the message into os when they return false, so the caller can return it
    // at once. The section is tested before the item to keep the count lookup in range.
    auto existedBefore = [&](const IndexPath& p, const char* what) -> bool {
        if (p.section >= before.size() || p.item >= before[p.section]) {
            os << "Invalid update: attempt to " << what << " " << noun << " " << path(p)
               << ", which does not exist before the update";
            return false;
        }
        return true;
    };
    auto existsAfter = [&](const IndexPath& p, const char* what) -> bool {
        if (p.section >= after.size() || p.item >= after[p.section]) {
            os << "Invalid update: attempt to " << what << " " << noun << " " << path(p)
               << ", which does not exist after the update";
            return false;
        }
        return true;
    };
    for (const auto& p : deletedItems)
        if (!existedBefore(p, "delete"))
            return os.str();
    for (const auto& p : reloadedItems)
        if (!existedBefore(p, "reload"))
            return os.str();
    for (const auto& p : insertedItems)
        if (!existsAfter(p, "insert"))
            return os.str();
    // The short circuit keeps a move with both ends bad from writing two messages.
    for (const auto& [from, to] : movedItems)
        if (!existedBefore(from, "move") || !existsAfter(to, "move"))
            return os.str();

    // Walks the old sections that survive; an inserted section has no earlier count to balance, so
    // its own is accepted as it is.
    for (std::size_t old = 0; old < before.size(); ++old) {
        if (deletedSections.count(old))
            continue;
        // A reloaded section is read anew: its count may change.
        if (reloadedSections.count(old))
            continue;
        // Deleted and reloaded sections were skipped, so newSection has a value. The section
        // checks above also keep it below after.size().
        const std::size_t now = *newSection(old);
        std::size_t inserted = 0, deleted = 0, movedIn = 0, movedOut = 0;
        // Each comparison adds 1 or 0. Arrivals are counted by the new section number and
        // departures by the old; a move within one section counts on both sides and cancels out.
        for (const auto& p : insertedItems)
            inserted += p.section == now;
        for (const auto& p : deletedItems)
            deleted += p.section == old;
        for (const auto& [from, to] : movedItems) {
            movedOut += from.section == old;
            movedIn += to.section == now;
        }
        // The first test keeps the unsigned subtraction from wrapping. Example: 5 before, 2
        // inserted, 1 deleted and 1 moved out require 5 after.
        if (before[old] + inserted + movedIn < deleted + movedOut ||
            after[now] != before[old] + inserted + movedIn - deleted - movedOut) {
            os << "Invalid update: invalid number of " << noun << " in section " << now << ". The number of "
               << noun << " in an existing section after the update (" << after[now]
               << ") must be equal to the number before the update (" << before[old]
               << "), plus or minus the number inserted or deleted (" << inserted << " inserted, " << deleted
               << " deleted) and plus or minus the number moved into or out of that section (" << movedIn
               << " moved in, " << movedOut << " moved out).";
            return os.str();
        }
    }
    return std::nullopt;
}

void ListUpdate::validate(const std::vector<std::size_t>& before, const std::vector<std::size_t>& after,
                          const std::string& noun) const {
    if (auto message = problem(before, after, noun))
        fatal(*message);
}

// The result can be smaller than the input, as paths that were deleted or reloaded are dropped.
std::set<IndexPath> ListUpdate::newIndexPaths(const std::set<IndexPath>& old) const {
    std::set<IndexPath> result;
    for (const auto& path : old)
        if (auto now = newIndexPath(path))
            result.insert(*now);
    return result;
}

// Each of these factories copies its arguments into the closure, so an edit can run after the
// caller's containers are gone. Repeated sections or paths collapse in the sets.
ListUpdate::Edit ListUpdate::reloading(const std::set<std::size_t>& sections) {
    return [sections](ListUpdate& u) { u.reloadedSections.insert(sections.begin(), sections.end()); };
}
ListUpdate::Edit ListUpdate::reloading(const std::vector<IndexPath>& items) {
    return [items](ListUpdate& u) { u.reloadedItems.insert(items.begin(), items.end()); };
}
ListUpdate::Edit ListUpdate::inserting(const std::set<std::size_t>& sections) {
    return [sections](ListUpdate& u) { u.insertedSections.insert(sections.begin(), sections.end()); };
}
ListUpdate::Edit ListUpdate::inserting(const std::vector<IndexPath>& items) {
    return [items](ListUpdate& u) { u.insertedItems.insert(items.begin(), items.end()); };
}
ListUpdate::Edit ListUpdate::deleting(const std::set<std::size_t>& sections) {
    return [sections](ListUpdate& u) { u.deletedSections.insert(sections.begin(), sections.end()); };
}
ListUpdate::Edit ListUpdate::deleting(const std::vector<IndexPath>& items) {
    return [items](ListUpdate& u) { u.deletedItems.insert(items.begin(), items.end()); };
}
ListUpdate::Edit ListUpdate::moving(const IndexPath& from, const IndexPath& to) {
    // Moves go into a vector, so they keep their order and repeats are not merged.
    return [from, to](ListUpdate& u) { u.movedItems.emplace_back(from, to); };
}

// On false the edit has not run, and the caller still has to apply it, for example through of().
bool ListUpdate::joinBatch(std::optional<ListUpdate>& batch, const Edit& edit) {
    if (!batch)
        return false;
    edit(*batch);
    return true;
}

ListUpdate ListUpdate::of(const Edit& edit) {
    ListUpdate update;
    edit(update);
    return update;
}

} // namespace platform::ui
