// What each analytics collector of the local services received on a viewer's road: the
// family adult at home, on a show page and a minute into an episode. Each collector is read
// back at /_hits/<collector> before the services stop.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "src/ios/Application/Core/AppDelegate.hpp"
#include "src/ios/Application/Screens/VelkAppScreens.hpp"
#include "src/shell/Program.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace {

// The family account's id at the identity service (services/data/identity).
constexpr const char* kFamilyAccount = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";
// Harbour Lights, series 2 episode 1: the featured card's first episode.
constexpr const char* kEpisode = "ZW1001B001S00";

// The hits' bodies as JSON, in the order the collector got them.
std::vector<nlohmann::json> hitBodies(const std::string& base, const std::string& collector,
                                      std::vector<std::string>& faults) {
    std::vector<nlohmann::json> bodies;
    auto answer = e2e::get(base, "/_hits/" + collector);
    if (!answer || answer->status != 200) {
        faults.push_back("no hits of " + collector + " could be read");
        return bodies;
    }
    for (const auto& hit : nlohmann::json::parse(answer->body, nullptr, false)) {
        auto body = nlohmann::json::parse(hit.value("body", ""), nullptr, false);
        if (!body.is_discarded())
            bodies.push_back(std::move(body));
    }
    return bodies;
}

// The event pipeline's calls of one tracker operation (the text before the first ':').
std::vector<nlohmann::json> pipelineCalls(const std::vector<nlohmann::json>& hits, const std::string& operation) {
    std::vector<nlohmann::json> calls;
    for (const auto& hit : hits)
        if (hit.value("operation", "").rfind(operation + ":", 0) == 0)
            calls.push_back(hit.value("arguments", nlohmann::json::object()));
    return calls;
}

void readBackCollectors(const std::string& base, std::vector<std::string>& faults) {
    // App analytics: the play and the 30-second progress of the episode.
    std::vector<std::string> appEvents;
    for (const auto& hit : hitBodies(base, "appanalytics", faults))
        if (hit.value("params", nlohmann::json::object()).dump().find(kEpisode) != std::string::npos)
            appEvents.push_back(hit.value("name", ""));
    for (const char* name : {"play", "progress"})
        if (std::find(appEvents.begin(), appEvents.end(), name) == appEvents.end())
            faults.push_back(std::string("app analytics got no ") + name + " of the episode");

    // The tag collector's play record names the episode, not "unknown".
    bool tagPlay = false;
    for (const auto& hit : hitBodies(base, "tealium", faults))
        if (hit.value("tealium_event", "") == "play") {
            tagPlay = true;
            if (hit.value("d_id", "") != kEpisode)
                faults.push_back("the tag collector's play has d_id " + hit.value("d_id", ""));
        }
    if (!tagPlay)
        faults.push_back("the tag collector got no play");

    // The event pipeline: media events of the episode, and the show page's "More Like This"
    // collection view, each with the signed-in adult's account and consent.
    auto pipeline = hitBodies(base, "snowplow", faults);
    auto media = pipelineCalls(pipeline, "trackMediaEvent");
    std::vector<std::string> mediaNames;
    for (const auto& call : media) {
        mediaNames.push_back(call.value("event", call.value("eventName", "")));
        if (call.value("contentID", "") != kEpisode)
            faults.push_back("a media event of the pipeline names " + call.value("contentID", ""));
        if (!call["velkaccountid"].is_string() || call["velkaccountid"] != kFamilyAccount)
            faults.push_back("a media event of the pipeline carries another account: " + call.dump());
    }
    if (media.size() < 2)
        faults.push_back("the event pipeline got " + std::to_string(media.size()) +
                         " media events for a minute of play");
    bool moreLikeThis = false;
    for (const auto& call : pipelineCalls(pipeline, "trackViewEvent"))
        if (call.value("contentID", "") == "more-like-this") {
            moreLikeThis = true;
            if (!call["velkaccountid"].is_string() || call["velkaccountid"] != kFamilyAccount ||
                call.value("consentStatus", 0) == 0)
                faults.push_back("the \"More Like This\" view goes as a guest: " + call.dump());
        }
    if (!moreLikeThis)
        faults.push_back("the event pipeline got no \"More Like This\" view");

    // The audience meter's session measures the episode.
    bool metered = false;
    for (const auto& hit : hitBodies(base, "audiencemeter", faults))
        if (hit.value("operation", "") == "startSession")
            metered = hit.value("arguments", nlohmann::json::object()).value("mediaId", "") == kEpisode;
    if (!metered)
        faults.push_back("the audience meter's session does not measure the episode");
}

// Sign in as the family adult, open the featured show, play its first episode for a minute,
// close the player and scroll down the page to "More Like This".
TEST(E2eCollectors, EachCollectorGetsTheAdultsViewsAndMediaEvents) {
    shell::registerDelegateMaker([] {
        tovix::installAppScreens();
        return tovix::AppDelegate::install();
    });
    e2e::Scenario scenario{
        "collectors-family-adult",
        {"tap 1", "type 5 family@example.org", "type 6 sample-family", "tap 7", "wait 3", "tap 1", "wait 5",
         "select AggregationRailCard_1_0", "wait 3", "tap zw1001b001s00-series-2-episode-1-audio-d.button1", "wait 60", "tap 1", "tap 3", "wait 2", "scroll down", "scroll down",
         "scroll down", "wait 2"},
        {"> tap zw1001b001s00-series-2-episode-1-audio-d.button1\n", "(player) 00:00", "> wait 60\n", "(player) 01:00", "More Like This"},
        0,
        readBackCollectors};
    std::vector<std::string> readBack;
    e2e::StateFolder state(scenario.name);
    auto run = e2e::play(state.path(), scenario.script,
                         [&](const std::string& base) { scenario.readBack(base, readBack); });
    shell::registerDelegateMaker(nullptr);
    std::string text;
    for (const auto& fault : e2e::check(scenario, run, readBack))
        text += fault + "\n";
    EXPECT_TRUE(text.empty()) << text << "--- output\n" << run.output << "--- errors\n" << run.errors;
}

} // namespace
