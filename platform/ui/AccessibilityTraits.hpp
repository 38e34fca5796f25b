/*
 * Packs accessibility traits into one 64-bit value, so that sets combine and compare with plain
 * bit operations. Each named factory yields a set with a single bit, except none, which is empty.
 * insert and remove change the set in place, while inserting, removing and the operators | and &
 * return a new one. Streaming a set goes through describe, so printed output and describe agree.
 */
#pragma once
// Accessibility traits: a bit set with add and remove.
#include <cstdint>
#include <ostream>
#include <string>

namespace platform::ui {

struct AccessibilityTraits {
    std::uint64_t bits = 0;

    static constexpr AccessibilityTraits none() { return {0}; }
    // The literals are 32-bit unsigned, which is enough up to bit 31; a trait at bit 32 or above
    // needs a 64-bit literal.
    static constexpr AccessibilityTraits button() { return {1u << 0}; }
    static constexpr AccessibilityTraits link() { return {1u << 1}; }
    static constexpr AccessibilityTraits image() { return {1u << 2}; }
    static constexpr AccessibilityTraits selected() { return {1u << 3}; }
    static constexpr AccessibilityTraits playsSound() { return {1u << 4}; }
    static constexpr AccessibilityTraits keyboardKey() { return {1u << 5}; }
    static constexpr AccessibilityTraits staticText() { return {1u << 6}; }
    static constexpr AccessibilityTraits summaryElement() { return {1u << 7}; }
    static constexpr AccessibilityTraits notEnabled() { return {1u << 8}; }
    static constexpr AccessibilityTraits updatesFrequently() { return {1u << 9}; }
    static constexpr AccessibilityTraits searchField() { return {1u << 10}; }
    static constexpr AccessibilityTraits startsMediaSession() { return {1u << 11}; }
    static constexpr AccessibilityTraits adjustable() { return {1u << 12}; }
    static constexpr AccessibilityTraits allowsDirectInteraction() { return {1u << 13}; }
    static constexpr AccessibilityTraits causesPageTurn() { return {1u << 14}; }
    // Bit 15 has no factory here: the numbering steps from 14 to 16.
    static constexpr AccessibilityTraits header() { return {1u << 16}; }
    static constexpr AccessibilityTraits tabBar() { return {1u << 17}; }

    // True when each bit of t is present, not just one: a set of 9 (button and selected) does not
    // contain 3 (button and link), since 9 & 3 is 1. The empty set is contained in any set.
    constexpr bool contains(AccessibilityTraits t) const { return (bits & t.bits) == t.bits; }
    constexpr bool isEmpty() const { return bits == 0; }
    // Adding a trait already there, or removing one that is not, changes nothing.
    constexpr void insert(AccessibilityTraits t) { bits |= t.bits; }
    constexpr void remove(AccessibilityTraits t) { bits &= ~t.bits; }
    constexpr AccessibilityTraits inserting(AccessibilityTraits t) const { return {bits | t.bits}; }
    constexpr AccessibilityTraits removing(AccessibilityTraits t) const { return {bits & ~t.bits}; }

    constexpr AccessibilityTraits operator|(AccessibilityTraits t) const { return {bits | t.bits}; }
    constexpr AccessibilityTraits operator&(AccessibilityTraits t) const { return {bits & t.bits}; }
    // insert returns nothing, so the comma runs it first and then yields *this for the reference.
    constexpr AccessibilityTraits& operator|=(AccessibilityTraits t) { return insert(t), *this; }
    bool operator==(const AccessibilityTraits&) const = default;
};

// The trait names joined by "|" ("none" when empty), for test output and the shell.
std::string describe(AccessibilityTraits traits);
inline std::ostream& operator<<(std::ostream& os, AccessibilityTraits t) {
    return os << describe(t);
}

} // namespace platform::ui
