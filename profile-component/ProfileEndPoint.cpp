#include "profile-component/ProfileEndPoint.hpp"

#include "profile-component/ProfilesSettings.hpp"

namespace profiles {

std::string rawValue(PredefinedProfileEndPoint endPoint) {
    return ProfilesSettings::baseAddress(endPoint);
}

const std::array<PredefinedProfileEndPoint, 5>& allPredefinedProfileEndPoints() {
    static const std::array<PredefinedProfileEndPoint, 5> all{
        PredefinedProfileEndPoint::local, PredefinedProfileEndPoint::dev, PredefinedProfileEndPoint::test,
        PredefinedProfileEndPoint::staging, PredefinedProfileEndPoint::prod};
    return all;
}

std::optional<PredefinedProfileEndPoint> predefinedProfileEndPointFromRawValue(const std::string& text) {
    for (auto endPoint : allPredefinedProfileEndPoints())
        if (rawValue(endPoint) == text)
            return endPoint;
    return std::nullopt;
}

std::optional<PredefinedProfileEndPoint> ProfileEndPoint::asPredefined() const {
    if (auto p = std::get_if<Predefined>(&v_))
        return p->endPoint;
    return std::nullopt;
}

std::optional<std::string> ProfileEndPoint::asCustom() const {
    if (auto c = std::get_if<Custom>(&v_))
        return c->address;
    return std::nullopt;
}

std::string ProfileEndPoint::value() const {
    if (auto p = std::get_if<Predefined>(&v_))
        return rawValue(p->endPoint);
    return std::get<Custom>(v_).address;
}

} // namespace profiles
