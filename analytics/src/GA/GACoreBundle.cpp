/*
 * Finds the resource bundle that mapping files are read from and lets one process-wide override
 * stand in for it. spec() looks at the override first and otherwise falls through to module(),
 * which hands the bundle name and the compile-time folder to the platform lookup. Installing,
 * reading and answering the override go through one slot under one mutex.
 */
#include "analytics/src/GA/GACoreBundle.hpp"

#include <mutex>
#include <string>

namespace analytics::GACore {

namespace {

// Stands for the library's own code when asking where its resources are: the build
// records the library's resource folder at compile time.
struct BundleFinder {
    static std::optional<std::filesystem::path> resourceFolder() {
#ifdef VELK_GA_RESOURCES_DIR
        return std::filesystem::path(VELK_GA_RESOURCES_DIR);
#else
        return std::nullopt;
#endif
    }
};

struct SpecOverride {
    std::mutex mutex;
    // An empty outer optional means no override; an engaged one holding null makes spec() answer
    // null instead of searching.
    std::optional<std::shared_ptr<platform::bundle::Bundle>> bundle;
};

SpecOverride& specOverride() {
    static SpecOverride o;
    return o;
}

} // namespace

std::optional<std::filesystem::path> Bundle::libraryResources() {
    return BundleFinder::resourceFolder();
}

platform::bundle::Bundle::Search Bundle::search() {
    return platform::bundle::Bundle::Search::current(libraryResources());
}

std::shared_ptr<platform::bundle::Bundle> Bundle::module() {
    return platform::bundle::Bundle::module(std::string(bundleName),
                                            platform::bundle::MissingBundle::diagnostic, libraryResources());
}

std::shared_ptr<platform::bundle::Bundle> Bundle::spec() {
    {
        auto& o = specOverride();
        std::lock_guard lock(o.mutex);
        if (o.bundle)
            return *o.bundle;
    }
    // The lock's scope has ended, so a slow search does not block setSpecOverride().
    return module();
}

void Bundle::setSpecOverride(std::optional<std::shared_ptr<platform::bundle::Bundle>> bundle) {
    auto& o = specOverride();
    std::lock_guard lock(o.mutex);
    o.bundle = std::move(bundle);
}

std::optional<std::shared_ptr<platform::bundle::Bundle>> Bundle::currentSpecOverride() {
    auto& o = specOverride();
    std::lock_guard lock(o.mutex);
    return o.bundle;
}

} // namespace analytics::GACore
