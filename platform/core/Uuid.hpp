#pragma once
// Random identifiers, written upper-case as the platform writes them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Uuid {
public:
    // A random (version 4) identifier.
    static Uuid random();
    // "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", either case.
    static std::optional<Uuid> parse(std::string_view text);
    explicit Uuid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    // Upper-case, 8-4-4-4-12.
    std::string uuidString() const;
    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
    bool operator==(const Uuid&) const = default;

private:
    std::array<std::uint8_t, 16> bytes_;
};

// Shorthand for Uuid::random().uuidString().
std::string makeUuidString();

} // namespace platform
