/*
 * Builds event contexts, expands placeholders in expected call texts and runs a reporter against a
 * recording tracker, so that a suite can compare what was sent as plain text. A context made here
 * goes into the reporter, the recorder notes the resulting tracker call, and the expected text
 * passes through expand() before the comparison. The records in expand() mirror the values in the
 * builder functions, so a change in one needs the same change in the other.
 */
#pragma once
// Shared pieces of the reporter suites: a reporter over a recorder, the contexts the
// cases are built from, and the JSON of the records they produce.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/src/Core/CollectionEventContext.hpp"
#include "analytics/src/Core/LinkReferrer.hpp"
#include "analytics/src/SnowPlow/SnowPlowReporter.hpp"
#include "analytics/src/SnowPlow/SnowPlowSettings.hpp"
#include "platform/vendor/tracker/VelkTrackerRecorder.hpp"

namespace analytics::snowplow_test {

inline ContextDictionary family(const char* name, ContextDictionary entries = {}) {
    ContextDictionary c{{"EventFamilyNameKey", name}};
    c.merge(entries);
    return c;
}

inline LinkReferrer buttonReferrer() {
    return LinkReferrer(ModuleType::Button, "c1", ContentSource::zinnet, 3, "Rail", std::string("m1"),
                        std::nullopt, std::string("r1"), std::nullopt, 5, std::string("home/rail"));
}
inline RenderContext renderContext() {
    return RenderContext(ContentSource::recommendation, MediaType::Show, "id1", "gen");
}
inline CollectionEventContext collection(std::optional<CollectionLaunchContext> launch) {
    return CollectionEventContext(ContentSource::recommendation, "col1", "var1", "mod1", "Rail", "home", 2,
                                  {}, std::move(launch), std::nullopt);
}

// Texts in expected calls: $V the viewer fields of a guest, $REF, $RENDER and $COLL the
// records of the contexts above.
inline std::string expand(std::string text) {
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"$V",
         R"("velkaccountid":null,"accountType":2,"subprofileInfo":null,"consentStatus":0,"productExperiments":null)"},
        {"$REF",
         R"({"contentId":"c1","contentSource":2,"contentType":17,"itemPosition":3,"moduleLabel":"Rail","moduleId":"m1","moduleContext":null,"listPosition":5,"recipeId":"r1","varientId":null,"modulepath":"home/rail"})"},
        {"$RENDER", R"({"contentID":"id1","generator":"gen","contentSource":13,"contentType":14})"},
        {"$COLL",
         R"({"variantId":"var1","moduleId":"mod1","moduleLabel":"Rail","moduleContext":"home","listPosition":2,"contentSource":13,"contentId":"col1","contentType":"collection","items":[]})"},
    };
    // The search resumes behind the inserted text, so a replacement is not scanned again for its
    // own key. No key is the start of another and no value holds a key, so the order of the pairs
    // does not matter.
    for (const auto& [key, value] : parts)
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    return text;
}

class ReporterTest : public ::testing::Test {
protected:
    // The tracker is made while the reporter is constructed, so the settings must be in place
    // first; the factory, a member, already exists by then. last() then gives the recorder behind
    // this reporter.
    void SetUp() override {
        previousSettings_ = SnowPlowSettings::current();
        SnowPlowSettings::setCurrent({"http://collector.test/snowplow", "DEBUG"});
        reporter = std::make_shared<SnowPlowReporter>();
        recorder = factory.last();
        ASSERT_NE(recorder, nullptr);
    }
    // gtest runs this even when the assertion in SetUp fails, so the test settings do not leak
    // into the next test.
    void TearDown() override { SnowPlowSettings::setCurrent(previousSettings_); }

    std::vector<std::string> calls() const { return recorder->callTexts(); }

    platform::tracker::ScopedRecordingTrackerFactory factory;
    std::shared_ptr<SnowPlowReporter> reporter;
    std::shared_ptr<platform::tracker::VelkTrackerRecorder> recorder;

private:
    SnowPlowSettings previousSettings_;
};

} // namespace analytics::snowplow_test
