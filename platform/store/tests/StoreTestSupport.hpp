#pragma once
// A fresh temporary folder per test, removed afterwards.
#include "testing/TempFolder.hpp"

namespace platform::store::testsupport {

using TempFolder = ::testing::TempFolder;

} // namespace platform::store::testsupport
