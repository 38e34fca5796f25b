/*
 * Turns a trait collection into the values a declarative view reads; an unspecified trait leaves
 * the default in place: no size class, and the large text category.
 */
#include "platform/declarative/EnvironmentValues.hpp"

namespace platform::declarative {

EnvironmentValues EnvironmentValues::from(const ui::TraitCollection& traits) {
    EnvironmentValues values;
    if (traits.horizontalSizeClass != ui::UserInterfaceSizeClass::unspecified) {
        values.horizontalSizeClass = traits.horizontalSizeClass;
    }
    if (traits.preferredContentSizeCategory != ui::ContentSizeCategory::unspecified) {
        values.sizeCategory = traits.preferredContentSizeCategory;
    }
    return values;
}

} // namespace platform::declarative
