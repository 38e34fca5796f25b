#pragma once
// The catalogue endpoints that no single sample file can answer: the service's clock,
// keyword search, remapping of product paths, now and next of the live streams, lists of
// several videos or shows, a show narrowed to one of its series or videos, live streams by
// region, version 3 pages and collections (answered from the version 2 files), and the main
// menu, home and channel pages narrowed to the channels of a "channel" query.
// Everything else of the catalogue is a file below data/catalogue, served as it is.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "services/src/HttpForward.hpp"

namespace services {

class IndexByChannel;

class CatalogueService {
public:
    // dataDir holds catalogue/ and schedules.json (the live streams' day of slots).
    explicit CatalogueService(std::filesystem::path dataDir);

    // path: the endpoint path below the catalogue, still percent-encoded, without the
    // query. True when the answer was written here (a value or a refusal); false leaves the
    // request to the plain files. base: the services' own base URL, for "${SERVICES}".
    bool answer(std::string_view path, const httplib::Request& req, httplib::Response& res,
                const std::string& base) const;

    ~CatalogueService();

private:
    struct PreparedIndex;
    // The A–Z index file made ready for narrowing, for the file as it is now and the addresses of
    // base; made once, and again only when the file changed (or the base did). Null when there is
    // no such file or it is not JSON: the files answer then.
    std::shared_ptr<const IndexByChannel> preparedIndex(const std::filesystem::path& file,
                                                        const std::string& base) const;

    std::filesystem::path dataDir_;
    std::filesystem::path root_;
    mutable std::mutex preparedMutex_;
    mutable std::map<std::filesystem::path, std::shared_ptr<PreparedIndex>> prepared_;
};

} // namespace services
