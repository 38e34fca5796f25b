#pragma once
// The traits a view reads from its window: size classes, display scale, idiom and
// text size. A plain value; the environment hands out the current one.
#include <ostream>

#include "platform/ui/ContentSizeCategory.hpp"

namespace platform::ui {

enum class UserInterfaceSizeClass { unspecified, compact, regular };
enum class UserInterfaceIdiom { unspecified, phone, pad, tv };
enum class InterfaceOrientation { unknown, portrait, portraitUpsideDown, landscapeLeft, landscapeRight };

struct TraitCollection {
    UserInterfaceSizeClass horizontalSizeClass = UserInterfaceSizeClass::unspecified;
    UserInterfaceSizeClass verticalSizeClass = UserInterfaceSizeClass::unspecified;
    double displayScale = 0;
    UserInterfaceIdiom userInterfaceIdiom = UserInterfaceIdiom::unspecified;
    ContentSizeCategory preferredContentSizeCategory = ContentSizeCategory::unspecified;

    bool isRegularWidth() const { return horizontalSizeClass == UserInterfaceSizeClass::regular; }
    bool operator==(const TraitCollection&) const = default;
};

std::ostream& operator<<(std::ostream& os, UserInterfaceSizeClass c);
std::ostream& operator<<(std::ostream& os, const TraitCollection& t);

} // namespace platform::ui
