#pragma once
// The local services' sample data with its A–Z index (v2/shows.json) replaced by a generated one
// of any number of programmes, each naming its images at "${SERVICES}" for the services to fill
// in; the folder is removed when the benchmark is done with it.
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <unistd.h>

#include "testing/GeneratedIndex.hpp"

namespace azbench {

class GeneratedCatalogue {
public:
    GeneratedCatalogue(const std::string& name, int programmes)
        : dir_(std::filesystem::temp_directory_path() / fmt::format("{}-{}-{}", name, programmes, ::getpid())) {
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(VELK_SERVICES_DATA_DIR, dir_, std::filesystem::copy_options::recursive);
        std::ofstream(dir_ / "catalogue" / "v2" / "shows.json", std::ios::binary | std::ios::trunc)
            << testing::generatedIndex(programmes, "${SERVICES}");
    }
    ~GeneratedCatalogue() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    GeneratedCatalogue(const GeneratedCatalogue&) = delete;
    GeneratedCatalogue& operator=(const GeneratedCatalogue&) = delete;
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

} // namespace azbench
