// TestShared.hpp and the app's user manager, sub-profiles, user data and SnowPlow reporter.
#pragma once
#include "TestShared.hpp"

#include "analytics/src/SnowPlow/SnowPlowReporter.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
