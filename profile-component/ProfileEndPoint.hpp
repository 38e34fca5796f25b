#pragma once
// Environments of the hosted account pages and their base addresses.
#include <array>
#include <optional>
#include <string>
#include <variant>

namespace profiles {

// The raw value of each case is its base address (a setting, see ProfilesSettings):
// scheme and host, no trailing "/".
enum class PredefinedProfileEndPoint { local, dev, test, staging, prod };

std::string rawValue(PredefinedProfileEndPoint endPoint);
std::optional<PredefinedProfileEndPoint> predefinedProfileEndPointFromRawValue(const std::string& text);
const std::array<PredefinedProfileEndPoint, 5>& allPredefinedProfileEndPoints();

class ProfileEndPoint {
public:
    struct Predefined {
        PredefinedProfileEndPoint endPoint;
        bool operator==(const Predefined&) const = default;
    };
    struct Custom {
        std::string address;
        bool operator==(const Custom&) const = default;
    };

    static ProfileEndPoint predefined(PredefinedProfileEndPoint endPoint) {
        return ProfileEndPoint(Predefined{endPoint});
    }
    static ProfileEndPoint custom(std::string address) { return ProfileEndPoint(Custom{std::move(address)}); }

    bool isPredefined() const { return std::holds_alternative<Predefined>(v_); }
    bool isCustom() const { return std::holds_alternative<Custom>(v_); }
    std::optional<PredefinedProfileEndPoint> asPredefined() const;
    std::optional<std::string> asCustom() const;

    // The base address text: the environment's raw value, or the custom text unchanged.
    std::string value() const;

    bool operator==(const ProfileEndPoint&) const = default;

private:
    explicit ProfileEndPoint(std::variant<Predefined, Custom> v) : v_(std::move(v)) {}
    std::variant<Predefined, Custom> v_;
};

} // namespace profiles
