#pragma once
// The end of a test process, as the app's own end (the device shell drains before it returns):
// once the last test has run, answers still in flight in any HTTP session are cancelled and the
// work their completions handed on is waited for, before main returns and the process-wide
// objects go. So no transfer thread or queue worker reads a static while it is destroyed.
namespace testing {

// Registers the drain with the test runner, once; the suites' support objects call it, so every
// suite that reaches them gets it. Returns true.
bool drainAtProcessEnd();

} // namespace testing
