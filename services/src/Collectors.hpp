#pragma once
// Analytics collectors: every hit is accepted and kept, for tests to read back.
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
    void record(const std::string& collector, Hit hit);
    std::vector<Hit> hits(const std::string& collector) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<Hit>> hits_;
};

} // namespace services
