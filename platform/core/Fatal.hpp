#pragma once
#include <string_view>

namespace platform {

// A programming fault (a missing package resource, an unbound view): prints the
// fixed message to stderr and ends the program.
[[noreturn]] void fatal(std::string_view message);

} // namespace platform
