#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Suites that start the local services keep their state in one, so parallel suites
// never share (or lock) one database, and no test writes into the user's own state folder.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "velk-test") {
        std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (char* p = mkdtemp(tmpl.data()))
            path_ = p;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The services' options with their state in `folder`.
template <typename Options> Options withStateIn(Options options, const TempFolder& folder) {
    options.stateDir = folder.path() / "services";
    return options;
}

} // namespace testing
