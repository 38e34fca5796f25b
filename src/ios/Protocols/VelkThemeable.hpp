#pragma once
// The theme an object draws in and the viewer's text size. A conformer may replace
// preferredTheme (its own field) or theme; the defaults read through the object, so a
// replacement takes effect. The default preferredTheme lives with the object under a private
// key: absent until written, writing none removes it. Main thread only.
#include <optional>

#include "platform/core/AttachedValues.hpp"
#include "platform/ui/ContentSizeCategory.hpp"
#include "src/shared/Components/BrandTheme/VelkBrandTheme.hpp"

namespace tovix {

class VelkThemeable {
public:
    virtual ~VelkThemeable() = default;

    // preferredTheme when present, else the default theme.
    virtual VelkBrandTheme theme() const;
    virtual std::optional<VelkBrandTheme> preferredTheme() const;
    virtual void setPreferredTheme(std::optional<VelkBrandTheme> theme);
    // The application's text size (app-wide, not the object's own traits).
    virtual platform::ui::ContentSizeCategory preferredContentSizeCategory() const;

    // preferredContentSizeCategory is one of the five accessibility sizes.
    bool isAccessibilityCategory() const;

private:
    platform::AttachedValues attached_;
};

} // namespace tovix
