/*
 * Reads a named fixture's text from the folder given by VELK_FIXTURES_DIR.
 */
#include "restkit/src/tovix/tests/items/ItemsTestSupport.hpp"

#include "testing/Fixtures.hpp"

namespace itemstest {

std::string fixture(const std::string& name) {
    return testing::fixtureText(VELK_FIXTURES_DIR, name);
}

} // namespace itemstest
