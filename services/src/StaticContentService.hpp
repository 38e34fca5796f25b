#pragma once
// The static content of the login screens: description files below "/static" (the app's
// static-content origin) and their pictures, at their own size there and resized below
// "/resize" (the image-resizing origin) at the sized paths the app builds: the size component
// ("<w>", "0x<h>" or "<w>x<h>") before the file name. Pictures are the ones
// data/static/pictures.json lists with their native size; each is drawn as a solid colour
// (as /images draws), a missing side following the native aspect ratio, each side 1 to
// kMaxPictureSide. Unknown files and pictures: 404; an unsafe path or a bad size: 400.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "services/src/HttpForward.hpp"

namespace services {

class StaticContentService {
public:
    static constexpr int kMaxPictureSide = 4096;
    // The two origins, below the services' base URL.
    static constexpr const char* staticPrefix = "/static";
    static constexpr const char* resizePrefix = "/resize";

    explicit StaticContentService(std::filesystem::path staticDir);
    void mount(httplib::Server& server);

    // The drawn size of a listed picture for a size component (none for the native size);
    // none when the picture is unknown or the component or the result is out of range.
    std::optional<std::pair<int, int>> pictureSize(const std::string& picturePath,
                                                   const std::optional<std::string>& sizeComponent) const;

private:
    std::filesystem::path dir_;
    std::map<std::string, std::pair<int, int>> pictures_;
};

} // namespace services
