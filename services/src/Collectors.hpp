#pragma once
// Analytics collectors: every hit is accepted and kept, for tests to read back; each collector
// keeps its latest hits only, so memory stays bounded.
#include <cstddef>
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
    explicit Collectors(std::size_t limit = 10000) : limit_(limit) {}
    void record(const std::string& collector, Hit hit);
    std::vector<Hit> hits(const std::string& collector) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::size_t limit_;
    std::map<std::string, std::deque<Hit>> hits_;
};

} // namespace services
