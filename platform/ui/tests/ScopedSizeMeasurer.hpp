#pragma once
// The process-wide size measurer views fall back on, installed for a scope (empty: none); the
// measurer from before comes back afterwards.
#include <utility>

#include "platform/ui/View.hpp"
#include "testing/ScopedValue.hpp"

namespace platform::ui::tests {

using ScopedSizeMeasurer = ::testing::ScopedValue<SizeMeasurer>;

inline ScopedSizeMeasurer scopedDefaultSizeMeasurer(SizeMeasurer measurer) {
    return {View::defaultSizeMeasurer, View::setDefaultSizeMeasurer, std::move(measurer)};
}

} // namespace platform::ui::tests
