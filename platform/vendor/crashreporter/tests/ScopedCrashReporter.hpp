#pragma once
// The shared crash reporter replaced for a scope (null: a fresh default recorder on first
// use); the reporter that was installed before, the same object, comes back afterwards.
#include <memory>
#include <utility>

#include "platform/vendor/crashreporter/CrashReporter.hpp"
#include "testing/ScopedValue.hpp"

namespace platform::crashreporter::tests {

using ScopedCrashReporter = ::testing::ScopedValue<std::shared_ptr<CrashReporter>>;

inline ScopedCrashReporter scopedCrashReporter(std::shared_ptr<CrashReporter> reporter) {
    return {CrashReporter::installedReporter, CrashReporter::setShared, std::move(reporter)};
}

} // namespace platform::crashreporter::tests
