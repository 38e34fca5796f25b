/*
 * Loads a named fixture's text from the folder that VELK_FIXTURES_DIR gives.
 */
#include "restkit/src/tovix/tests/shows/ShowsTestSupport.hpp"

#include "testing/Fixtures.hpp"

namespace showstest {

std::string fixture(const std::string& name) {
    return testing::fixtureText(VELK_FIXTURES_DIR, name);
}

} // namespace showstest
