#pragma once
// The catalogue endpoints that no single sample file can answer: the service's clock,
// keyword search, remapping of product paths, now and next of the live streams, lists of
// several videos or shows, a show narrowed to one of its series or videos, live streams by
// region, version 3 pages and collections (answered from the version 2 files), and the main
// menu, home and channel pages narrowed to the channels of a "channel" query.
// Everything else of the catalogue is a file below data/catalogue, served as it is.
#include <filesystem>
#include <string>
#include <string_view>

#include "services/src/HttpForward.hpp"

namespace services {

class CatalogueService {
public:
    // dataDir holds catalogue/ and schedules.json (the live streams' day of slots).
    explicit CatalogueService(std::filesystem::path dataDir);

    // path: the endpoint path below the catalogue, still percent-encoded, without the
    // query. True when the answer was written here (a value or a refusal); false leaves the
    // request to the plain files. base: the services' own base URL, for "${SERVICES}".
    bool answer(std::string_view path, const httplib::Request& req, httplib::Response& res,
                const std::string& base) const;

private:
    std::filesystem::path dataDir_;
    std::filesystem::path root_;
};

} // namespace services
