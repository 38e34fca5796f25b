// What every test source includes: the library set and GoogleTest with GoogleMock.
#pragma once
#include "Library.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
