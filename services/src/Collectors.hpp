#pragma once
// Analytics collectors: every hit is accepted and kept, for tests to read back; each collector
// keeps a window of its latest hits only (a count and a size in bytes), so that a long session
// with the services in the app's process does not grow: the oldest go first, and are counted.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace services {

struct Hit {
    std::string method;
    std::string target;
    std::string contentType;
    std::string body;
};

class Collectors {
public:
    // limit: hits kept a collector; bytes: their targets and bodies together (the latest hit
    // is kept whatever its size).
    explicit Collectors(std::size_t limit = 1000, std::size_t bytes = 256 * 1024) : limit_(limit), bytes_(bytes) {}
    void record(const std::string& collector, Hit hit);
    std::vector<Hit> hits(const std::string& collector) const;
    // The hits the collector let go of to keep its window.
    std::uint64_t dropped(const std::string& collector) const;
    void clear();

private:
    struct Window {
        std::deque<Hit> hits;
        std::size_t bytes = 0;
        std::uint64_t dropped = 0;
    };
    mutable std::mutex mutex_;
    std::size_t limit_;
    std::size_t bytes_;
    std::map<std::string, Window> windows_;
};

} // namespace services
