#pragma once
// The measurement-protocol module's resource bundle "VelkAnalytics_GACore.bundle", which
// holds the per-event mapping files. It is looked for, once per process, in the
// folder named by PACKAGE_RESOURCE_BUNDLE_URL, the main bundle's resources, the library's
// own resources, then the main bundle's folder.
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/bundle/Bundle.hpp"

namespace analytics::GACore {

struct Bundle {
    Bundle() = delete;

    static constexpr std::string_view bundleName = "VelkAnalytics_GACore";

    // The resource bundle, located on first use (concurrent first uses wait for the one
    // search) and kept for the process. None when no candidate holds it: the diagnostic
    // "unable to find bundle named VelkAnalytics_GACore" is written once.
    static std::shared_ptr<platform::bundle::Bundle> module();
    // The bundle the mapping files are read from: module(), unless a test installed another.
    static std::shared_ptr<platform::bundle::Bundle> spec();
    // Replaces what spec() answers for the whole process (tests); a null bundle means
    // "no bundle", none goes back to module().
    static void setSpecOverride(std::optional<std::shared_ptr<platform::bundle::Bundle>> bundle);
    // The installed override; none while spec() answers module().
    static std::optional<std::shared_ptr<platform::bundle::Bundle>> currentSpecOverride();

    // The candidate folders for this process, in search order.
    static platform::bundle::Bundle::Search search();
    // The folder the build placed the library's own resources in; none when unknown.
    static std::optional<std::filesystem::path> libraryResources();
};

} // namespace analytics::GACore
