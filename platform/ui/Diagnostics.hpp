#pragma once
// What the platform would only log (a layout loop, contradictory constraints, a refused
// presentation): recorded here for tests and written as one line to stderr.
// Main thread only.
#include <string>
#include <vector>

namespace platform::ui::diagnostics {

void report(std::string message);
const std::vector<std::string>& all();
// Between tests.
void clear();
// Whether report() also writes to stderr (on by default).
void setEcho(bool echo);

} // namespace platform::ui::diagnostics
