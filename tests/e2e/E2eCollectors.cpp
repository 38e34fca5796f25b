// What each analytics collector of the local services received on a viewer's road: the
// family adult at home, on a show page and a minute into an episode; the child Kit, who is shown
// only children's programmes; the newcomer before consenting; the adult after logging out, from
// the settings page and from the header bar's user menu (each collector's log-out record); a
// signed-out launch, a guest from its first event; the device identifier of two launches with
// two state folders. Each collector is read back at /_hits/<collector> before the services stop.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "services/src/Services.hpp"
#include "tests/e2e/E2eInProcess.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace {

// The family account's id at the identity service (services/data/identity).
constexpr const char* kFamilyAccount = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";
// Harbour Lights, series 2 episode 1: the featured card's first episode.
constexpr const char* kEpisode = "ZW1001B001S00";
// Kit, the family account's child sub-profile, and the newcomer's account.
constexpr const char* kKit = "9e8d7c6b-5a4f-4e3d-9c2b-1a0f9e8d7c61";
constexpr const char* kNewcomer = "f0e1d2c3b4a5968778695a4b3c2d1e0f";
// The collectors the app reports to on these roads.
const std::vector<std::string> kCollectors = {"appanalytics", "tealium", "snowplow", "audiencemeter"};

// Each collector's hits as they came, raw body included.
std::map<std::string, std::vector<std::string>> rawHits(const std::string& base, std::vector<std::string>& faults) {
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& collector : kCollectors) {
        auto answer = e2e::get(base, "/_hits/" + collector);
        if (!answer || answer->status != 200) {
            faults.push_back("no hits of " + collector + " could be read");
            continue;
        }
        for (const auto& hit : nlohmann::json::parse(answer->body, nullptr, false))
            out[collector].push_back(hit.value("body", ""));
    }
    return out;
}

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

    // Screen views of home and of the show page reach every collector with the adult's consent.
    bool appHome = false, appShow = false;
    for (const auto& hit : hitBodies(base, "appanalytics", faults)) {
        if (hit.value("name", "") != "screenview")
            continue;
        const auto params = hit.value("params", nlohmann::json::object());
        const bool home = params.value("d_title_title", "") == "Home";
        const bool show = params.value("d_id", "") == "1001";
        if (!home && !show)
            continue;
        (home ? appHome : appShow) = true;
        if (params.value("u_userid", "") != "authenticated" || params.value("u_consentstatus", "") != "true")
            faults.push_back("an app analytics screen view lacks the adult's consent: " + params.dump());
    }
    if (!appHome || !appShow)
        faults.push_back("app analytics got no screen view of home or of the show page");
    bool tagShow = false;
    for (const auto& hit : hitBodies(base, "tealium", faults))
        if (hit.value("tealium_event", "") == "screenview" && hit.value("d_id", "") == "1001") {
            tagShow = true;
            if (hit.value("u_userid", "") != kFamilyAccount || hit.value("u_consentstatus", "") != "true")
                faults.push_back("the tag collector's show page view lacks the adult: " + hit.dump());
        }
    if (!tagShow)
        faults.push_back("the tag collector got no screen view of the show page");
    std::vector<std::string> viewed;
    for (const auto& call : pipelineCalls(pipeline, "trackViewEvent")) {
        const auto id = call.value("contentID", "");
        if (id != "Home" && id != "Show")
            continue;
        viewed.push_back(id);
        if (!call["velkaccountid"].is_string() || call["velkaccountid"] != kFamilyAccount ||
            call.value("consentStatus", 0) != 2)
            faults.push_back("a screen view of the pipeline lacks the adult's consent: " + call.dump());
    }
    for (const char* id : {"Home", "Show"})
        if (std::find(viewed.begin(), viewed.end(), id) == viewed.end())
            faults.push_back(std::string("the event pipeline got no screen view ") + id);

    // The audience meter's session measures the episode.
    bool metered = false;
    for (const auto& hit : hitBodies(base, "audiencemeter", faults))
        if (hit.value("operation", "") == "startSession")
            metered = hit.value("arguments", nlohmann::json::object()).value("mediaId", "") == kEpisode;
    if (!metered)
        faults.push_back("the audience meter's session does not measure the episode");
}

// Plays a scenario through the app in this process and returns its faults, with what it printed.
std::string faultsOfRun(const e2e::Scenario& scenario, e2e::Run* kept = nullptr) {
    e2e::appLaunchedInThisProcess = true;
    std::vector<std::string> readBack;
    e2e::StateFolder state(scenario.name);
    auto run = e2e::playInThisProcess(scenario, state.path(), readBack);
    std::string text;
    for (const auto& fault : e2e::check(scenario, run, readBack))
        text += fault + "\n";
    if (!text.empty())
        text += "--- output\n" + run.output + "--- errors\n" + run.errors;
    if (kept)
        *kept = std::move(run);
    return text;
}

// Sign in as the family adult, open the featured show, play its first episode for a minute,
// close the player and scroll down the page to "More Like This".
TEST(E2eCollectors, EachCollectorGetsTheAdultsViewsAndMediaEvents) {
    E2E_SKIP_IF_THE_APP_RAN();
    e2e::Scenario scenario{
        "collectors-family-adult",
        {"tap log-in-to-watch", "type page.e-mail family@example.org", "type page.password sample-family",
         "tap page.continue", "wait 3", "tap fran-avatar-2-image", "wait 5", "select harbour-lights", "wait 3",
         "tap highlightVideoPlayButton.button1", "wait 60", "tap show-player-controls", "tap closeButton",
         "wait 2", "scroll down", "scroll down", "scroll down", "wait 2"},
        {"> tap highlightVideoPlayButton.button1\n", "(player) 00:00", "> wait 60\n", "(player) 01:00", "More Like This"},
        0,
        readBackCollectors};
    const auto faults = faultsOfRun(scenario);
    EXPECT_TRUE(faults.empty()) << faults;
}

} // namespace

namespace {

// Kit's home (from the menu), the children's channel and the children's show page: every
// programme shown is of the children's channel, as the catalogue's index says, and Kit's
// screen views carry the child.
TEST(E2eCollectorsChild, AChildIsShownOnlyChildrensProgrammesAndItsEventsCarryTheChild) {
    E2E_SKIP_IF_THE_APP_RAN();
    std::map<std::string, std::string> channelOf; // show slug, title or id -> channel
    e2e::Scenario scenario{
        "collectors-child",
        // Small Wonders' page from its card in "Recommended for you", keyed by its title: the
        // poster card above it shows only a count.
        {"tap log-in-to-watch", "type page.e-mail family@example.org", "type page.password sample-family",
         "tap page.continue", "tap kit-avatar-5-image", "wait 5", "tap mainMenuButton", "tap menu.home", "wait 5",
         "scroll down", "scroll down", "scroll down", "scroll down", "tap mainMenuButton", "tap menu.tovix-kids", "wait 5",
         "scroll down", "select recommended-for-you.small-wonders", "wait 3", "screen"},
        {"> tap kit-avatar-5-image\n", "Shows on Tovix Kids", "> tap menu.home\n", "For the kids", "> tap menu.tovix-kids\n",
         "Shows on Tovix Kids", "Recommended for you", "> select recommended-for-you.small-wonders\n",
         "Small Wonders"},
        0,
        [&](const std::string& base, std::vector<std::string>& faults) {
            auto index = e2e::get(base, "/catalogue/v2/shows");
            if (!index || index->status != 200) {
                faults.push_back("the catalogue's index could not be read");
                return;
            }
            for (const auto& group : nlohmann::json::parse(index->body, nullptr, false).value("items", nlohmann::json::array()))
                for (const auto& show : group.value("items", nlohmann::json::array())) {
                    const auto channel = show.value("channel", "");
                    channelOf[show.value("slug", "")] = channel;
                    channelOf[show.value("title", "")] = channel;
                    channelOf[std::to_string(show.value("id", 0))] = channel;
                }
            // Kit's screen views, from the channel page on, name the child.
            auto pipeline = hitBodies(base, "snowplow", faults);
            bool kitViews = false;
            for (const auto& call : pipelineCalls(pipeline, "trackViewEvent")) {
                const auto info = call.value("subprofileInfo", nlohmann::json());
                if (!info.is_object() || info.value("subprofileId", "") != kKit)
                    continue;
                kitViews = true;
                if (info.value("subprofileType", "") != "kid")
                    faults.push_back("Kit's view goes as another kind of profile: " + call.dump());
            }
            if (!kitViews)
                faults.push_back("the event pipeline got no screen view of Kit's");
            bool tagKit = false;
            for (const auto& hit : hitBodies(base, "tealium", faults))
                if (hit.value("u_sp_id", "") == kKit)
                    tagKit = tagKit || hit.value("u_sp_type", "") == "kid";
            if (!tagKit)
                faults.push_back("the tag collector got no screen view of Kit as a child");
        }};
    e2e::Run run;
    const auto faults = faultsOfRun(scenario, &run);
    EXPECT_TRUE(faults.empty()) << faults;
    ASSERT_FALSE(channelOf.empty());
    // Everything drawn after Kit was chosen: show cards (<slug>, <slug-portrait>), episodes
    // (<ZW<show id>…>) and titles.
    const auto kit = run.output.substr(std::min(run.output.find("> tap kit-avatar-5-image\n"), run.output.size()));
    static const std::regex card("<([a-z0-9-]+?)(-portrait)?>"), episode("<ZW(\\d{4})[A-Z]\\d{3}S\\d\\d>");
    std::vector<std::string> shown;
    for (auto it = std::sregex_iterator(kit.begin(), kit.end(), card); it != std::sregex_iterator(); ++it)
        if (channelOf.count((*it)[1]))
            shown.push_back((*it)[1]);
    for (auto it = std::sregex_iterator(kit.begin(), kit.end(), episode); it != std::sregex_iterator(); ++it)
        shown.push_back(std::to_string(std::stoi((*it)[1])));
    for (const auto& [key, channel] : channelOf)
        if (key.size() > 4 && key.find_first_not_of("0123456789") != std::string::npos &&
            kit.find(key) != std::string::npos && channel != "velk4kids")
            shown.push_back(key);
    EXPECT_FALSE(shown.empty());
    for (const auto& programme : shown)
        EXPECT_EQ(channelOf[programme], "velk4kids") << programme << " shown to Kit\n" << kit;
}

// The newcomer must consent again: signed in and browsing, no hit of any collector carries
// the account's id.
TEST(E2eCollectorsNewcomer, TheNewcomersEventsCarryNoAccountIdBeforeConsent) {
    E2E_SKIP_IF_THE_APP_RAN();
    e2e::Scenario scenario{
        "collectors-newcomer",
        {"tap log-in-to-watch", "type page.e-mail newcomer@example.org", "type page.password sample-newcomer",
         "tap page.continue", "wait 3", "tap nia-newcomer-avatar-1-image", "wait 5"},
        {"Who\u2019s watching?", "Nia Newcomer", "> wait 5\n", "New this week"},
        0,
        [](const std::string& base, std::vector<std::string>& faults) {
            std::size_t count = 0;
            for (const auto& [collector, hits] : rawHits(base, faults))
                for (const auto& body : hits) {
                    ++count;
                    if (body.find(kNewcomer) != std::string::npos)
                        faults.push_back(collector + " got the newcomer's account id: " + body);
                }
            if (count == 0)
                faults.push_back("no collector got anything");
        }};
    const auto faults = faultsOfRun(scenario);
    EXPECT_TRUE(faults.empty()) << faults;
}

// Each collector's record of the log-out, once, as a guest's: the tag collector's "logout" with
// no consent, app analytics' "logout", the event pipeline's "logout" action.
void readBackLogoutRecords(const std::string& base, std::vector<std::string>& faults) {
    std::vector<nlohmann::json> tag;
    for (const auto& hit : hitBodies(base, "tealium", faults))
        if (hit.value("tealium_event", "") == "logout")
            tag.push_back(hit);
    if (tag.size() != 1)
        faults.push_back("the tag collector got " + std::to_string(tag.size()) + " log-out records");
    for (const auto& hit : tag)
        if (hit.value("u_consentstatus", "") != "false" || hit.contains("u_userid"))
            faults.push_back("the tag collector's log-out record is not a guest's: " + hit.dump());
    std::size_t app = 0;
    for (const auto& hit : hitBodies(base, "appanalytics", faults))
        app += hit.value("name", "") == "logout";
    if (app != 1)
        faults.push_back("app analytics got " + std::to_string(app) + " log-out events");
    std::vector<nlohmann::json> pipeline;
    for (const auto& call : pipelineCalls(hitBodies(base, "snowplow", faults), "trackEventLabel"))
        if (call.value("action", "") == "logout")
            pipeline.push_back(call);
    if (pipeline.size() != 1)
        faults.push_back("the event pipeline got " + std::to_string(pipeline.size()) + " log-out events");
    for (const auto& call : pipeline)
        if (!call["velkaccountid"].is_null() || call.value("consentStatus", -1) != 0)
            faults.push_back("the event pipeline's log-out is not a guest's: " + call.dump());
}

// From the login prompt's screen view after a logout on, no hit of any collector carries the
// old account's id (the audience meter carries no account at all); each got the log-out.
void readBackAfterLogout(const std::string& base, std::vector<std::string>& faults) {
    readBackLogoutRecords(base, faults);
    for (const auto& [collector, hits] : rawHits(base, faults)) {
        if (collector == "audiencemeter")
            continue;
        auto carries = [](const std::string& body) { return body.find(kFamilyAccount) != std::string::npos; };
        auto prompt = [](const std::string& body) {
            return body.find("login-prompt") != std::string::npos || body.find("Login_Prompt") != std::string::npos;
        };
        const auto signedIn = std::find_if(hits.begin(), hits.end(), carries);
        const auto lastPrompt = std::find_if(hits.rbegin(), hits.rend(), prompt);
        if (signedIn == hits.end() || lastPrompt == hits.rend() || lastPrompt.base() - 1 < signedIn) {
            faults.push_back(collector + " got no login prompt after the adult's events");
            continue;
        }
        for (auto after = lastPrompt.base() - 1; after != hits.end(); ++after)
            if (carries(*after))
                faults.push_back(collector + " got the old account's id after logout: " + *after);
    }
}

// The adult logs out from the account settings page and the login prompt shows.
TEST(E2eCollectorsLogout, AfterLogoutNoEventCarriesTheOldAccount) {
    E2E_SKIP_IF_THE_APP_RAN();
    e2e::Scenario scenario{
        "collectors-logout",
        {"tap log-in-to-watch", "type page.e-mail family@example.org", "type page.password sample-family",
         "tap page.continue", "tap fran-avatar-2-image", "wait 5", "tap mainMenuButton", "tap menu.settings", "wait 1",
         "tap account", "wait 1", "tap page.log-out", "wait 5", "tap tell-me-more-about-velk-accounts", "wait 2"},
        {"(Log out)", "> tap page.log-out\n", "LOG IN TO WATCH"},
        0,
        readBackAfterLogout};
    const auto faults = faultsOfRun(scenario);
    EXPECT_TRUE(faults.empty()) << faults;
}

// The adult logs out through the header bar's user menu (profiles → Logout, the hosted log-out
// page's "Continue") and the login prompt shows.
TEST(E2eCollectorsHeaderLogout, AfterTheUserMenusLogoutNoEventCarriesTheOldAccount) {
    E2E_SKIP_IF_THE_APP_RAN();
    e2e::Scenario scenario{
        "collectors-header-logout",
        {"tap log-in-to-watch", "type page.e-mail family@example.org", "type page.password sample-family",
         "tap page.continue", "tap fran-avatar-2-image", "wait 5", "tap loginButton", "tap alert.logout",
         "tap page.log-out", "wait 5", "tap tell-me-more-about-velk-accounts", "wait 2"},
        {"] Logout", "> tap alert.logout\n", "#screen=logout", "(Log out)", "> tap page.log-out\n",
         "] LOG IN TO WATCH", "(toast) You have logged out"},
        0,
        readBackAfterLogout};
    const auto faults = faultsOfRun(scenario);
    EXPECT_TRUE(faults.empty()) << faults;
}

// A signed-out launch: the login prompt, the account page opened and closed, the app sent away
// and back. From the first event on every collector hears a guest: app analytics' user id
// "guest", the event pipeline's consent 0, the tag collector no consent at all.
TEST(E2eCollectorsSignedOut, ASignedOutViewerIsAGuestFromTheFirstEvent) {
    E2E_SKIP_IF_THE_APP_RAN();
    e2e::Scenario scenario{
        "collectors-signed-out",
        {"wait 2", "tap log-in-to-watch", "wait 2", "back", "wait 1", "background", "foreground", "wait 2"},
        {"LOG IN TO WATCH", "> foreground\n", "LOG IN TO WATCH"},
        0,
        [](const std::string& base, std::vector<std::string>& faults) {
            std::size_t app = 0;
            for (const auto& hit : hitBodies(base, "appanalytics", faults)) {
                ++app;
                const auto params = hit.value("params", nlohmann::json::object());
                if (params.value("u_userid", "") != "guest")
                    faults.push_back("app analytics heard another viewer than a guest: " + hit.dump());
            }
            std::size_t views = 0;
            for (const auto& call : pipelineCalls(hitBodies(base, "snowplow", faults), "trackViewEvent")) {
                ++views;
                if (call.value("consentStatus", -1) != 0 || !call["velkaccountid"].is_null())
                    faults.push_back("a screen view of the pipeline is not a guest's: " + call.dump());
            }
            std::size_t tag = 0;
            for (const auto& hit : hitBodies(base, "tealium", faults)) {
                ++tag;
                if (hit.contains("u_consentstatus") || hit.contains("u_userid"))
                    faults.push_back("the tag collector heard another viewer than a guest: " + hit.dump());
            }
            if (app < 2 || views < 2 || tag < 2)
                faults.push_back("too few events: app analytics " + std::to_string(app) +
                                 ", pipeline views " + std::to_string(views) + ", tag collector " +
                                 std::to_string(tag));
        }};
    const auto faults = faultsOfRun(scenario);
    EXPECT_TRUE(faults.empty()) << faults;
}

// The family adult signed in on one launch; before the next, the identity service loses the
// account (its sessions go from the services' state). Relaunched, the refused session check
// ends the session: the login prompt shows, and nothing after it carries the old account's id.
TEST(E2eCollectorsRemovedAccount, ARefusedSessionEndsInTheLoginPromptWithoutTheOldAccount) {
    E2E_SKIP_IF_THE_APP_RAN();
    e2e::StateFolder state("collectors-removed-account");
    const auto first = e2e::launch(state.path(), {"tap log-in-to-watch", "type page.e-mail family@example.org",
                                                  "type page.password sample-family", "tap page.continue",
                                                  "tap fran-avatar-2-image", "wait 5"});
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_NE(first.output.find("New this week"), std::string::npos) << first.output;
    const auto sessions = state.path() / "services" / "identity-sessions.json";
    std::ifstream in(sessions);
    auto kept = nlohmann::json::parse(in, nullptr, false);
    in.close();
    ASSERT_TRUE(kept.is_object()) << "no sessions kept at " << sessions;
    std::size_t removed = 0;
    // The file maps each session's token to its account.
    for (auto it = kept.begin(); it != kept.end();)
        if (it->is_string() && it->get<std::string>() == kFamilyAccount) {
            it = kept.erase(it);
            ++removed;
        } else {
            ++it;
        }
    ASSERT_GT(removed, 0u);
    std::ofstream(sessions, std::ios::trunc) << kept.dump();

    e2e::Scenario scenario{
        "collectors-removed-account",
        {"wait 5", "screen"},
        {"LOG IN TO WATCH"},
        0,
        [](const std::string& base, std::vector<std::string>& faults) {
            for (const auto& [collector, hits] : rawHits(base, faults)) {
                if (collector == "audiencemeter")
                    continue;
                auto prompt = [](const std::string& body) {
                    return body.find("login-prompt") != std::string::npos ||
                           body.find("Login_Prompt") != std::string::npos;
                };
                const auto lastPrompt = std::find_if(hits.rbegin(), hits.rend(), prompt);
                if (lastPrompt == hits.rend()) {
                    faults.push_back(collector + " got no view of the login prompt");
                    continue;
                }
                for (auto after = lastPrompt.base() - 1; after != hits.end(); ++after)
                    if (after->find(kFamilyAccount) != std::string::npos)
                        faults.push_back(collector + " got the removed account's id: " + *after);
            }
        }};
    e2e::appLaunchedInThisProcess = true;
    std::vector<std::string> readBack;
    auto run = e2e::playInThisProcess(scenario, state.path(), readBack);
    std::string text;
    for (const auto& fault : e2e::check(scenario, run, readBack))
        text += fault + "\n";
    EXPECT_TRUE(text.empty()) << text << "--- output\n" << run.output << "--- errors\n" << run.errors;
}

// The machine's id in every form it could be sent in: its digits in either case, and as UUID text.
std::vector<std::string> machineIdForms() {
    std::ifstream in("/etc/machine-id");
    std::string id;
    if (!(in >> id) || id.size() != 32)
        return {};
    std::string lower = id, upper = id;
    std::transform(id.begin(), id.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::transform(id.begin(), id.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    std::vector<std::string> forms{lower, upper};
    for (std::string text : {lower, upper}) {
        for (std::size_t at : {20u, 16u, 12u, 8u})
            text.insert(at, "-");
        forms.push_back(text);
    }
    return forms;
}

// The family adult signs in, and with the show page open by a link, on one launch; on the next,
// with a state folder of its own, nobody signs in. Both talk to the same services: the tag
// collector's "u_platformid", the event pipeline's "userUUID" and the measurement hits' "cid" are
// one identifier over both launches, and no hit of any collector carries the machine's id. The
// launch record the link sends the pipeline carries no account and consent 0, as the launch's own
// context holds no viewer, between the adult's records of consent 2.
TEST(E2eCollectorsDeviceIdentifier, OneIdentifierOverLaunchesAndStateFoldersAndNeverTheMachineId) {
    e2e::StateFolder folder("collectors-device-identifier");
    services::Options serviceOptions;
    serviceOptions.stateDir = folder.path() / "services";
    serviceOptions.serviceMessages = false;
    services::Services given(serviceOptions);
    std::string error;
    ASSERT_TRUE(given.start(&error)) << error;
    const auto signedIn =
        e2e::launch(folder.path() / "first",
                    {"tap log-in-to-watch", "type page.e-mail family@example.org", "type page.password sample-family",
                     "tap page.continue", "tap fran-avatar-2-image", "wait 5", "open tovix://show/harbour-lights",
                     "tap fran-avatar-2-image", "wait 5"},
                    false, {"--services", given.baseURL()});
    const auto signedOut =
        e2e::launch(folder.path() / "second", {"wait 5"}, false, {"--services", given.baseURL()});
    std::vector<std::string> faults;
    const auto base = given.baseURL();
    if (signedIn.status != 0 || signedIn.output.find("Harbour Lights") == std::string::npos)
        faults.push_back("the first launch did not reach the show page");
    if (signedOut.status != 0)
        faults.push_back("the second launch ended with " + std::to_string(signedOut.status));

    std::map<std::string, std::set<std::string>> identifiers;
    for (const auto& hit : hitBodies(base, "tealium", faults))
        if (hit.contains("u_platformid"))
            identifiers["tealium u_platformid"].insert(hit["u_platformid"].dump());
    const auto pipeline = hitBodies(base, "snowplow", faults);
    for (const auto& hit : pipeline)
        identifiers["snowplow userUUID"].insert(hit.value("userUUID", nlohmann::json()).dump());
    if (auto ga = e2e::get(base, "/_hits/ga"); ga && ga->status == 200)
        for (const auto& hit : nlohmann::json::parse(ga->body, nullptr, false)) {
            static const std::regex cid("[?&]cid=([^&]*)");
            std::smatch found;
            const auto where = hit.value("target", "") + "&" + hit.value("body", "");
            if (std::regex_search(where, found, cid))
                identifiers["ga cid"].insert("\"" + found[1].str() + "\"");
        }
    std::set<std::string> all;
    for (const auto& [where, values] : identifiers) {
        if (values.size() != 1)
            faults.push_back(where + " is not one identifier: " + std::to_string(values.size()) + " values");
        all.insert(values.begin(), values.end());
    }
    if (!identifiers.count("tealium u_platformid") || !identifiers.count("snowplow userUUID"))
        faults.push_back("the tag collector or the pipeline got no identifier");
    if (all.size() != 1)
        faults.push_back("the collectors got " + std::to_string(all.size()) + " identifiers");
    if (all.count("\"00000000-0000-0000-0000-000000000000\""))
        faults.push_back("the identifier is the zero one: the machine has an id");

    const auto forms = machineIdForms();
    for (const char* collector :
         {"appanalytics", "tealium", "snowplow", "audiencemeter", "ga", "systemmonitor"}) {
        auto answer = e2e::get(base, std::string("/_hits/") + collector);
        if (!answer)
            continue;
        for (const auto& form : forms)
            if (answer->body.find(form) != std::string::npos)
                faults.push_back(std::string(collector) + " got the machine id as " + form);
    }

    // The link's launch record, the second of the first launch, after the adult's screen views.
    const auto launches = pipelineCalls(pipeline, "trackAppLaunchWithSource");
    if (launches.size() != 3)
        faults.push_back("the pipeline got " + std::to_string(launches.size()) + " launch records, not 3");
    else if (!launches[1]["velkaccountid"].is_null() || launches[1].value("consentStatus", -1) != 0)
        faults.push_back("the link's launch record carries a viewer: " + launches[1].dump());
    bool adultBefore = false, adultAfter = false, afterLink = false;
    for (const auto& hit : pipeline) {
        const auto arguments = hit.value("arguments", nlohmann::json::object());
        if (hit.value("operation", "").rfind("trackAppLaunchWithSource:", 0) == 0) {
            afterLink = adultBefore;
            continue;
        }
        if (arguments.value("velkaccountid", nlohmann::json()) == kFamilyAccount &&
            arguments.value("consentStatus", 0) == 2)
            (afterLink ? adultAfter : adultBefore) = true;
    }
    if (!adultBefore || !adultAfter)
        faults.push_back("no records of the adult with consent 2 around the link's launch record");

    given.stop();
    std::string text;
    for (const auto& fault : faults)
        text += fault + "\n";
    EXPECT_TRUE(faults.empty()) << text << "--- first launch\n"
                                << signedIn.output << "--- errors\n"
                                << signedIn.errors << "--- second launch\n"
                                << signedOut.output;
}

} // namespace
