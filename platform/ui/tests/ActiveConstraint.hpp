#pragma once
// The one active builder constraint a view keeps on an attribute, as the layout suites read it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui::tests {

// None when the view keeps none; two fail the case.
inline std::shared_ptr<LayoutConstraint> activeConstraintOf(const View& view, LayoutAttribute attribute) {
    std::shared_ptr<LayoutConstraint> found;
    for (const auto& c : view.builderConstraints())
        if (c->firstAttribute() == attribute && c->isActive()) {
            EXPECT_FALSE(found) << "two constraints on one attribute";
            found = c;
        }
    return found;
}

} // namespace platform::ui::tests
