/*
 * Answers the badge view's questions about a type: which strings it carries and which paddings,
 * sizes and opacity go with its case. The metrics depend on the strings too, as a missing icon or
 * text removes the room kept for it. The icon class at the end maps two cases to asset names.
 */
#include "src/shared/Components/CardView/VelkRichMediaType.hpp"

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"

namespace tovix {

std::optional<VelkRichMediaType::Payload> VelkRichMediaType::payload() const {
    if (case_ == Case::none)
        return std::nullopt;
    return payload_;
}

VelkRichMediaType::Padding VelkRichMediaType::padding() const {
    // Values are in the order top, leading, bottom, trailing, so medium has 8 above and below and
    // 12 at the sides. The none case leaves the switch for the zero padding.
    switch (case_) {
    case Case::small:
        return {4, 4, 4, 4};
    case Case::medium:
        return {8, 12, 8, 12};
    case Case::large:
        return {12, 12, 12, 12};
    case Case::none:
        break;
    }
    return {0, 0, 0, 0};
}

platform::ui::Size VelkRichMediaType::imageSize() const {
    if (!imgPath())
        return {0, 0};
    return case_ == Case::small ? platform::ui::Size{16, 16} : platform::ui::Size{24, 24};
}

float VelkRichMediaType::imageLabelSpacing() const {
    // Spacing separates two parts, so with one missing it is 0; with both, a small badge gets 4
    // and the larger ones 8.
    if (!imgPath() || !text())
        return 0;
    return case_ == Case::small ? 4.0f : 8.0f;
}

double VelkRichMediaType::backgroundAlpha() const {
    return case_ == Case::none ? 0.0 : 0.7;
}

std::optional<std::string> VelkRichMediaType::imgPath() const {
    return case_ == Case::none ? std::nullopt : payload_.imgPath;
}

std::optional<std::string> VelkRichMediaType::text() const {
    return case_ == Case::none ? std::nullopt : payload_.text;
}

std::string VelkRichMediaType::accessibilityText() const {
    if (case_ == Case::none)
        return "";
    return payload_.accessibilityText.value_or("");
}

bool VelkRichMediaType::operator==(const VelkRichMediaType& other) const {
    if (case_ != other.case_)
        return false;
    // Two none values are equal without comparing payloads.
    return case_ == Case::none || payload_ == other.payload_;
}

void PrintTo(const VelkRichMediaType& type, std::ostream* os) {
    // Indexed by the enum's numeric value, so the names must stay in the order of Case. A small
    // badge with only the text "Live" prints as small(nil, Live, nil).
    static const char* names[] = {"small", "medium", "large", "none"};
    *os << names[static_cast<int>(type.kind())];
    if (auto p = type.payload())
        *os << "(" << p->imgPath.value_or("nil") << ", " << p->text.value_or("nil") << ", "
            << p->accessibilityText.value_or("nil") << ")";
}

std::optional<std::string> VelkRichMediaIcon::small() const {
    return case_ == Case::collections ? plume::PlumeImageAsset::Series::_16().name
                                      : plume::PlumeImageAsset::Play::_16().name;
}

std::optional<std::string> VelkRichMediaIcon::large() const {
    return case_ == Case::collections ? plume::PlumeImageAsset::Series::_24().name
                                      : plume::PlumeImageAsset::Play::_24().name;
}

std::string VelkRichMediaIcon::image() const {
    return case_ == Case::collections ? plume::PlumeImageAsset::Series::vector().name
                                      : plume::PlumeImageAsset::Play::vector().name;
}

} // namespace tovix
