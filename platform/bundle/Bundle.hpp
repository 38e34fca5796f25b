#pragma once
// Package resources. A bundle is a folder: the main bundle is the folder of the
// program's executable, with its resources in "Resources" beside the executable;
// a sub-bundle is a folder named "<name>.bundle" whose resources lie in the folder
// itself. The libraries' own resource bundles are found by module(): the folder
// named by PACKAGE_RESOURCE_BUNDLE_URL, the main resources, the library's own
// resources, then the main bundle folder, each holding "<name>.bundle".
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Data.hpp"

namespace platform::bundle {

// What a missing library bundle does: stop the program, or report a diagnostic and answer none.
enum class MissingBundle { fatal, diagnostic };

// The environment variable whose folder is searched first for library bundles.
inline constexpr const char* kResourceBundleOverrideVariable = "PACKAGE_RESOURCE_BUNDLE_URL";

class Bundle {
public:
    // A bundle over an existing folder; null when path is not a folder.
    static std::shared_ptr<Bundle> open(const std::filesystem::path& folder);
    // The main bundle: the executable's folder, or the folder set with setMainBundlePath.
    static std::shared_ptr<Bundle> main();
    // Replaces the main bundle's folder for the whole process (tests, the device shell); none
    // goes back to the executable's folder. Library bundles already found stay as they are.
    static void setMainBundlePath(std::optional<std::filesystem::path> folder);

    // A library's resource bundle "<name>.bundle", found once per process and name (concurrent
    // first uses wait for the one search). When none of the candidates holds it: with fatal, the
    // program stops with "unable to find bundle named <name>"; with diagnostic, that message is
    // written to the error stream once and every call answers none.
    // libraryResources is the library's own resource folder (the third candidate); by default
    // the main bundle's, since the libraries are linked into the program.
    static std::shared_ptr<Bundle>
    module(const std::string& name, MissingBundle onMissing,
           std::optional<std::filesystem::path> libraryResources = std::nullopt);

    // The four candidate folders, in order, absent ones dropped, for the given facts.
    struct Search {
        std::optional<std::filesystem::path> override_;        // the environment variable's folder
        std::optional<std::filesystem::path> mainResources;    // the main bundle's resource folder
        std::optional<std::filesystem::path> libraryResources; // the library's own resource folder
        std::optional<std::filesystem::path> mainBundle;       // the main bundle's own folder
        static Search current(std::optional<std::filesystem::path> libraryResources = std::nullopt);
        std::vector<std::filesystem::path> candidates() const;
    };
    // The first "<name>.bundle" under the candidates that opens; null when none does.
    static std::shared_ptr<Bundle> find(const std::string& name, const Search& search);

    const std::filesystem::path& bundlePath() const { return path_; }
    // The folder that holds the resources; none when the bundle has none.
    std::optional<std::filesystem::path> resourcePath() const;

    // The file of a resource: name with extension ext (one leading dot allowed, "" when name
    // carries its own) in subdirectory of the resources. None when there is no such regular file,
    // or when name or subdirectory would leave the bundle (absolute, "..").
    std::optional<std::filesystem::path> path(const std::string& name, const std::string& ext = "",
                                              const std::string& subdirectory = "") const;
    // The bytes of that resource; none when it is missing or unreadable.
    std::optional<Data> contents(const std::string& name, const std::string& ext = "",
                                 const std::string& subdirectory = "") const;
    // The sub-bundle "<name>.bundle" among the resources.
    std::shared_ptr<Bundle> subBundle(const std::string& name) const;

    // "Info.plist" of the resources (empty when missing or unreadable), read again only when the
    // file was written anew (another size or modification time). Any thread.
    AnyMap infoDictionary() const;
    std::optional<AnyValue> objectForInfoDictionaryKey(const std::string& key) const;
    std::optional<std::string> bundleIdentifier() const;

    // The text of key in "<table>.strings" (default "Localizable"), searched in the resources,
    // then "en.lproj", then "Base.lproj"; else value when not empty; else the key.
    std::string localizedString(const std::string& key, const std::string& value = "",
                                const std::string& table = "") const;

private:
    Bundle(std::filesystem::path path, bool isMain) : path_(std::move(path)), isMain_(isMain) {}
    std::filesystem::path path_;
    bool isMain_;
};

} // namespace platform::bundle
