#pragma once
// A case that checks what a debug-build assertion does (a fatal stop naming the fault) skips
// itself, saying why, in a build where NDEBUG leaves the assertion out.
#include <gtest/gtest.h>

#ifdef NDEBUG
#define VELK_SKIP_WITHOUT_DEBUG_CHECKS() \
    GTEST_SKIP() << "checks a debug-build assertion, which this build (NDEBUG) leaves out"
#else
#define VELK_SKIP_WITHOUT_DEBUG_CHECKS() static_cast<void>(0)
#endif
