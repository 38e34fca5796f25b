/*
 * Reads fixture text by resolving a relative path against the VELK_FIXTURES_DIR folder.
 */
#include "restkit/src/tovix/tests/pages/PagesTestSupport.hpp"

#include "testing/Fixtures.hpp"

namespace pagestest {

std::string fixture(const std::string& relativePath) {
    return testing::fixtureText(VELK_FIXTURES_DIR, relativePath);
}

} // namespace pagestest
