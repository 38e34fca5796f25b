// Rail impressions are remembered by exact title until the tracker is reset.
#include <gtest/gtest.h>

#include "src/shared/Core/CollectionViewEventIndexTracker.hpp"

namespace {

using tovix::CollectionViewEventIndexTracker;

TEST(CollectionViewEventIndexTracker, NewTrackerHoldsNothing) {
    const CollectionViewEventIndexTracker tracker;
    for (const char* title : {"", "Popular", "popular"})
        EXPECT_FALSE(tracker.contains(title)) << title;
}

TEST(CollectionViewEventIndexTracker, ExactTextOnly) {
    CollectionViewEventIndexTracker tracker;
    tracker.add("Popular Now");
    EXPECT_TRUE(tracker.contains("Popular Now"));
    EXPECT_FALSE(tracker.contains("popular now"));
    EXPECT_FALSE(tracker.contains("Popular Now "));
    EXPECT_FALSE(tracker.contains("Popular"));
}

TEST(CollectionViewEventIndexTracker, AddingTwiceKeepsOneAndResetForgetsAll) {
    CollectionViewEventIndexTracker tracker;
    tracker.add("A");
    tracker.add("A");
    tracker.add("B");
    EXPECT_TRUE(tracker.contains("A"));
    tracker.reset();
    EXPECT_FALSE(tracker.contains("A"));
    EXPECT_FALSE(tracker.contains("B"));
    // One entry after a re-add: a reset and one more add leave it once.
    tracker.add("A");
    tracker.reset();
    EXPECT_FALSE(tracker.contains("A"));
}

} // namespace
