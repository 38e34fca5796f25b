#pragma once
// The local services' sample data with its A–Z index (v2/shows.json) replaced by a generated one
// of any number of programmes, each naming its images at "${SERVICES}" for the services to fill
// in; the folder is removed when the benchmark is done with it. And the local services serving
// it, as the benchmarks over HTTP start them.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <unistd.h>

#include "services/src/Services.hpp"
#include "services/tests/TimingLog.hpp"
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

// The services over a generated catalogue, without service messages, their state in a folder
// beside it that goes with them; `timings` hears the services' own time of each index answer.
class ServedCatalogue {
public:
    ServedCatalogue(const std::string& name, int programmes) : data_(name, programmes) {
        services::Options options;
        options.dataDir = data_.path();
        options.stateDir = state_;
        options.serviceMessages = false;
        options.timing = timings.hook();
        services_ = std::make_unique<services::Services>(options);
    }
    ~ServedCatalogue() {
        services_->stop();
        std::error_code ec;
        std::filesystem::remove_all(state_, ec);
    }
    ServedCatalogue(const ServedCatalogue&) = delete;
    ServedCatalogue& operator=(const ServedCatalogue&) = delete;

    bool start(std::string* error) { return services_->start(error); }
    int port() const { return services_->port(); }

    servicestest::TimingLog timings{"/v2/shows"};

private:
    GeneratedCatalogue data_;
    std::filesystem::path state_ = data_.path().string() + "-state";
    std::unique_ptr<services::Services> services_;
};

} // namespace azbench
