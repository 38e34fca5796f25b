#pragma once
// The layout files (code-built factories) the landed screens load by name, registered once at
// start-up before any screen is made.
namespace tovix {

void registerAppLayouts();

} // namespace tovix
