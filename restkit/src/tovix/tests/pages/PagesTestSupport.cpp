#include "restkit/src/tovix/tests/pages/PagesTestSupport.hpp"

#include <fstream>
#include <sstream>

namespace pagestest {

std::string fixture(const std::string& relativePath) {
    std::ifstream in(std::string(VELK_FIXTURES_DIR) + "/" + relativePath, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << relativePath;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace pagestest
