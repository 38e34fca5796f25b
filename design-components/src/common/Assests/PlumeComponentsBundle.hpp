#pragma once
// The component module's resource bundle "PlumeComponents_PlumeComponents.bundle" (the icon
// images and their "RenderingModes.json"), found once per process on first use. A program
// without it stops with "unable to find bundle named PlumeComponents_PlumeComponents".
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bundle/Bundle.hpp"

namespace plume {

struct PlumeComponentsBundle {
    static constexpr std::string_view bundleName = "PlumeComponents_PlumeComponents";
    // The library's own resource folder, recorded by the build.
    static std::optional<std::filesystem::path> libraryResources();
    static std::shared_ptr<platform::bundle::Bundle>
    module(std::optional<std::filesystem::path> libraryFolder = libraryResources());
};

} // namespace plume
