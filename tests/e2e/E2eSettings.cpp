// End-to-end roads of the settings screen on the family account, opened from the main menu:
// the closed-captions switch kept by the settings store and honoured by the player, and the
// account row's log-out, which closes the sheet and brings back the login prompt. Each suite
// is one launch of the app on the in-process services.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/json/Json.hpp"
#include "tests/e2e/E2eInProcess.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace {

// The family adult at home, then the menu's "Settings" (the last entry of the menu).
const std::vector<std::string> kSettingsOfTheFamilyAdult =
    e2e::then(e2e::signIn("family@example.org", "sample-family"),
              {"tap fran-avatar-2-image", "wait 5", "tap mainMenuButton", "tap menu.settings", "wait 1"});

using e2e::then;

using StateReadBack = std::function<void(const std::filesystem::path& state, std::vector<std::string>& faults)>;

void expectRun(const e2e::Scenario& scenario, const StateReadBack& stateReadBack) {
    e2e::appLaunchedInThisProcess = true;
    e2e::StateFolder state(scenario.name);
    std::vector<std::string> readBack;
    auto run = e2e::playInThisProcess(scenario, state.path(), readBack,
                                      [&] { stateReadBack(state.path(), readBack); });
    auto faults = e2e::check(scenario, run, readBack);
    EXPECT_TRUE(faults.empty()) << e2e::report(faults, run);
}

// The tag collector holds the settings screen's screen view.
void expectSettingsScreenView(const std::string& base, std::vector<std::string>& faults) {
    auto hits = e2e::get(base, "/_hits/tealium");
    auto list = platform::json::parse(hits ? hits->body : std::string());
    bool found = false;
    if (list && list.value().is_array())
        for (const auto& hit : list.value()) {
            auto body = platform::json::parse(hit.value("body", std::string()));
            if (!body || !body.value().is_object())
                continue;
            const auto& tag = body.value();
            found = found || (tag.value("tealium_event", "") == "screenview" &&
                              tag.value("d_uri", "") == "app://screen/settings" &&
                              tag.value("d_title_title", "") == "Settings" &&
                              tag.value("e_screentype", "") == "Settings");
        }
    if (!found)
        faults.push_back("the tag collector holds no screen view of the settings: " +
                         (hits ? hits->body.substr(0, 3000) : std::string("no answer")));
}

// The app's standard defaults, as stored: the value text of key, or none.
std::optional<std::string> storedDefault(const std::filesystem::path& state, const std::string& key,
                                         std::vector<std::string>& faults) {
    auto rows = e2e::query(state / "app" / "defaults.sqlite", "SELECT * FROM defaults WHERE key = '" + key + "'");
    if (!rows.error.empty()) {
        faults.push_back("no defaults store: " + rows.error);
        return std::nullopt;
    }
    if (rows.rows.empty() || rows.rows[0].empty())
        return std::nullopt;
    return rows.rows[0].back();
}

// "Closed Captions" on in the settings: the settings store keeps it, and Harbour Lights' first
// episode then plays with its English captions selected.
TEST(E2eSettingsCaptions, TheSwitchIsKeptAndThePlayerShowsTheCaptions) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"settings-captions",
               then(kSettingsOfTheFamilyAdult,
                    {"tap closed-captions", "wait 1", "tap bar.close", "wait 1", "select harbour-lights",
                     "tap highlightVideoPlayButton.button1", "wait 5", "tap captionsButton", "wait 1"}),
               {"> tap menu.settings\n", "== Settings ==", "] Account", "ACCESSIBILITY", "Closed Captions (off)",
                "Audio Description (off)", "ABOUT", "Version", "1.0.0_1", "> tap closed-captions\n",
                "Closed Captions (on)", "> tap bar.close\n", "Harbour Lights",
                "> tap highlightVideoPlayButton.button1\n", "(player)",
                "Harbour Lights, Series 2 Episode 1", "> tap captionsButton\n", "Captions", "Not Selected, Off",
                "Selected, English"},
               0,
               expectSettingsScreenView},
              [](const std::filesystem::path& state, std::vector<std::string>& faults) {
                  auto captions = storedDefault(state, "captions", faults);
                  if (captions != std::optional<std::string>("1"))
                      faults.push_back("the settings store holds captions " + captions.value_or("(nothing)"));
                  auto audioDescription = storedDefault(state, "kAudioDescriptionKey", faults);
                  if (audioDescription)
                      faults.push_back("audio description was stored: " + *audioDescription);
              });
}

// "Account" opens the account settings page in the in-app browser; its "Log out" logs the
// adult out, the settings sheet closes and the login prompt shows.
TEST(E2eSettingsAccount, LoggingOutFromTheAccountPageClosesTheSheet) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"settings-account",
               then(kSettingsOfTheFamilyAdult, {"tap account", "wait 1", "tap page.log-out", "wait 5"}),
               {"> tap account\n", "(browser)", "/settings/index.html", "== Settings ==", "Display name: [Fran Family]",
                "(Log out)", "> tap page.log-out\n", "LOG IN TO WATCH"},
               0,
               expectSettingsScreenView},
              [](const std::filesystem::path&, std::vector<std::string>&) {});
}

} // namespace
