#pragma once
// The kinds of home-screen quick action, their type texts on the platform and their order.
#include <array>
#include <optional>
#include <string>

namespace tovix {

class VelkQuickActionType {
public:
    enum Value : int { search = 0, vod = 1, live = 2 };

    // The type texts start with the app's reverse-domain identifier.
    static constexpr const char* prefix = "com.velk.tovix";

    constexpr VelkQuickActionType(Value v) : value_(v) {}
    static std::optional<VelkQuickActionType> fromRawValue(int raw) {
        if (raw < search || raw > live)
            return std::nullopt;
        return VelkQuickActionType(static_cast<Value>(raw));
    }
    constexpr int rawValue() const { return value_; }
    std::string id() const {
        switch (value_) {
        case search:
            return std::string(prefix) + ".shortcutItem.search";
        case vod:
            return std::string(prefix) + ".shortcutItem.player.vod";
        case live:
            break;
        }
        return std::string(prefix) + ".shortcutItem.player.live";
    }
    static constexpr std::array<VelkQuickActionType, 3> all() { return {search, vod, live}; }
    // Whole-text comparison, letter case included.
    static std::optional<VelkQuickActionType> from(const std::string& id) {
        for (auto kind : all())
            if (kind.id() == id)
                return kind;
        return std::nullopt;
    }
    constexpr bool operator==(const VelkQuickActionType&) const = default;

private:
    Value value_;
};

} // namespace tovix
