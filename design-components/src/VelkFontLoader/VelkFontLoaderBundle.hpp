#pragma once
// The font module's resource bundle "PlumeComponents_VelkFontLoader.bundle" (the brand font
// files in "Assets/Fonts", the style tables in "Assets"), found once per process on first use.
// A program without it stops with "unable to find bundle named PlumeComponents_VelkFontLoader".
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/bundle/Bundle.hpp"

namespace plume {

struct VelkFontLoaderBundle {
    static constexpr std::string_view bundleName = "PlumeComponents_VelkFontLoader";
    // The library's own resource folder, recorded by the build.
    static std::optional<std::filesystem::path> libraryResources();
    static std::shared_ptr<platform::bundle::Bundle>
    module(std::optional<std::filesystem::path> libraryFolder = libraryResources());
};

} // namespace plume
