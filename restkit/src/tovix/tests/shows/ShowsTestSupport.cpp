#include "restkit/src/tovix/tests/shows/ShowsTestSupport.hpp"

#include <fstream>
#include <sstream>

namespace showstest {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(VELK_FIXTURES_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace showstest
