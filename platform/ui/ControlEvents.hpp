/*
 * Two value types each wrap a 32-bit mask, one for the events of a control and one for its states,
 * so that sets combine with | and compare by value. The constants are constexpr functions that
 * return a mask, and the stream operators print whatever describe() returns. The mask is public
 * and unchecked, so it can also hold bits that have no name here.
 */
#pragma once
// The events a control sends and the states it shows: bit sets, as the platform has them.
#include <cstdint>
#include <ostream>
#include <string>

namespace platform::ui {

struct ControlEvents {
    std::uint32_t bits = 0;

    static constexpr ControlEvents touchDown() { return {1u << 0}; }
    static constexpr ControlEvents touchDownRepeat() { return {1u << 1}; }
    static constexpr ControlEvents touchDragInside() { return {1u << 2}; }
    static constexpr ControlEvents touchDragOutside() { return {1u << 3}; }
    static constexpr ControlEvents touchDragEnter() { return {1u << 4}; }
    static constexpr ControlEvents touchDragExit() { return {1u << 5}; }
    static constexpr ControlEvents touchUpInside() { return {1u << 6}; }
    static constexpr ControlEvents touchUpOutside() { return {1u << 7}; }
    static constexpr ControlEvents touchCancel() { return {1u << 8}; }
    static constexpr ControlEvents valueChanged() { return {1u << 12}; }
    static constexpr ControlEvents primaryActionTriggered() { return {1u << 13}; }
    static constexpr ControlEvents editingDidBegin() { return {1u << 16}; }
    static constexpr ControlEvents editingChanged() { return {1u << 17}; }
    static constexpr ControlEvents editingDidEnd() { return {1u << 18}; }
    static constexpr ControlEvents editingDidEndOnExit() { return {1u << 19}; }
    // Covers bits 0 to 11: the nine touch events above and three bits without a name here.
    // valueChanged, at bit 12, falls outside.
    static constexpr ControlEvents allTouchEvents() { return {0x00000FFFu}; }
    static constexpr ControlEvents allEditingEvents() { return {0x000F0000u}; }
    static constexpr ControlEvents allEvents() { return {0xFFFFFFFFu}; }

    constexpr bool intersects(ControlEvents e) const { return (bits & e.bits) != 0; }
    // Needs each bit of e, so an empty e is contained in every set, while intersects() with an
    // empty e is false. For 0x41 (touchDown and touchUpInside), intersects(allTouchEvents()) is
    // true but contains(allTouchEvents()) is false.
    constexpr bool contains(ControlEvents e) const { return (bits & e.bits) == e.bits; }
    constexpr bool isEmpty() const { return bits == 0; }
    constexpr ControlEvents operator|(ControlEvents e) const { return {bits | e.bits}; }
    constexpr ControlEvents operator&(ControlEvents e) const { return {bits & e.bits}; }
    // Flips all 32 bits, the unnamed ones too; combine it with & to take events out of a set.
    constexpr ControlEvents operator~() const { return {~bits}; }
    bool operator==(const ControlEvents&) const = default;
};

// The event names joined by "|" ("none" when empty).
std::string describe(ControlEvents events);
inline std::ostream& operator<<(std::ostream& os, ControlEvents e) {
    return os << describe(e);
}

struct ControlState {
    std::uint32_t bits = 0;

    // Zero means that no other state is set, so contains(normal()) is true for every state. Test
    // for it with == instead.
    static constexpr ControlState normal() { return {0}; }
    static constexpr ControlState highlighted() { return {1u << 0}; }
    static constexpr ControlState disabled() { return {1u << 1}; }
    static constexpr ControlState selected() { return {1u << 2}; }
    static constexpr ControlState focused() { return {1u << 3}; }

    constexpr bool contains(ControlState s) const { return (bits & s.bits) == s.bits; }
    constexpr ControlState operator|(ControlState s) const { return {bits | s.bits}; }
    bool operator==(const ControlState&) const = default;
    // Orders by the raw mask, which is enough for ordered containers but says nothing about which
    // state takes precedence.
    bool operator<(const ControlState& o) const { return bits < o.bits; }
};

std::string describe(ControlState state);
inline std::ostream& operator<<(std::ostream& os, ControlState s) {
    return os << describe(s);
}

} // namespace platform::ui
