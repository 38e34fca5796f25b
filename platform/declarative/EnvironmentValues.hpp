#pragma once
// What the environment carries to a declarative view: the horizontal size class (absent when
// the traits leave it unspecified) and the content-size category. The hosting controller
// takes both from its trait collection and renders again when either changes.
#include <optional>

#include "platform/ui/ContentSizeCategory.hpp"
#include "platform/ui/TraitCollection.hpp"

namespace platform::declarative {

struct EnvironmentValues {
    std::optional<ui::UserInterfaceSizeClass> horizontalSizeClass;
    ui::ContentSizeCategory sizeCategory = ui::ContentSizeCategory::large;

    static EnvironmentValues from(const ui::TraitCollection& traits);
    bool operator==(const EnvironmentValues&) const = default;
};

} // namespace platform::declarative
