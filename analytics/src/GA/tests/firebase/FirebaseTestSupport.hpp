/*
 * Gives Firebase mapper tests a fixed application identity and the parameter maps they compare
 * against. AppFactsTest installs the facts before a test body and removes them afterwards, while
 * alwaysEntries holds the values those facts lead to. The two with overloads layer case-specific
 * entries over a base.
 */
#pragma once
// Context builders and fixed application facts for the app-analytics suites.
#include <gtest/gtest.h>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/CastType.hpp"
#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/Diagnostics.hpp"
#include "analytics/src/Core/MediaEventContext.hpp"
#include "analytics/src/Core/UserConsent.hpp"
#include "analytics/src/Core/tests/support/ScopedAppInfo.hpp"
#include "analytics/src/GA/FirebaseContextMapper.hpp"

namespace analytics::firebase_test {

using Parameters = FirebaseContextMapper::Parameters;
using platform::AnyValue;

inline tests::ScopedAppInfo scopedAppFacts() {
    return tests::scopedAppInfo({[] { return std::optional<std::string>("org.velk.tovix"); },
                                 [] {
                                     return std::optional<platform::AnyMap>(platform::AnyMap{
                                         {"CFBundleShortVersionString", "5.2"}, {"CFBundleVersion", "481"}});
                                 }});
}

// The ten entries every common parameter map carries, for a context without consent data.
inline Parameters alwaysEntries() {
    // The identifier and version must stay in step with scopedAppFacts: 5.2 and 481 become 5.2_481
    // here. The time zone is asked for at run time because it differs between machines.
    return {{"u_accounttype", "unknown"},
            {"u_userid", "guest"},
            {"u_consentstatus", "false"},
            {"u_sp_type", "unknown"},
            {"u_subprofilestotalcount", "0"},
            {"a_environment", "production"},
            {"a_generatorname", "org.velk.tovix"},
            {"a_generatorversion", "5.2_481"},
            {"a_platform", "ios"},
            {"u_timezone", AppInfo::timeZone()}};
}

// The base is taken by value, so the caller's map stays unchanged, and a key in both maps ends
// with the value from extra.
inline Parameters with(Parameters base, const Parameters& extra) {
    for (const auto& [k, v] : extra)
        base[k] = v;
    return base;
}

inline ContextDictionary with(ContextDictionary base, const ContextDictionary& extra) {
    for (const auto& [k, v] : extra)
        base.set(k, v);
    return base;
}

class AppFactsTest : public ::testing::Test {
protected:
    void SetUp() override { appFacts_.emplace(scopedAppFacts()); }
    void TearDown() override { appFacts_.reset(); }
    std::optional<tests::ScopedAppInfo> appFacts_;
    // Built together with the fixture object, so before SetUp installs the facts.
    FirebaseContextMapper mapper;
};

} // namespace analytics::firebase_test
