// End-to-end roads of what the identity service keeps across a relaunch on the same state
// folder: an account made by sign-up logs in with its password on the next launch, the
// newcomer's consent, once given, is not asked again, and a display name saved on the account
// page (after a refused one kept its form) is there on the next launch. Each launch runs the
// program as a child process (the app's stores afresh, as after a relaunch), and each road
// reads back the services' accounts file: the account as kept, its password as a salted hash.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/E2eRunner.hpp"

namespace {

using e2e::then;

// The output from the last echo of command on.
std::string after(const e2e::Run& run, const std::string& command) {
    auto at = run.output.rfind("> " + command + "\n");
    return at == std::string::npos ? std::string() : run.output.substr(at);
}

// The services' kept account of the address, as stored; adds a fault when it is missing or
// holds the password in clear.
nlohmann::json keptAccount(const std::filesystem::path& state, const std::string& email,
                           const std::string& password, std::vector<std::string>& faults) {
    const auto file = state / "services" / "identity-accounts.json";
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().find(password) != std::string::npos)
        faults.push_back("the accounts file holds the password in clear: " + text.str());
    auto perms = std::filesystem::status(file).permissions() & std::filesystem::perms::all;
    if (perms != (std::filesystem::perms::owner_read | std::filesystem::perms::owner_write))
        faults.push_back("the accounts file is not the owner's only");
    auto document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_object() && document["accounts"].is_array())
        for (const auto& account : document["accounts"])
            if (account.value("email", "") == email) {
                if (account.contains("password") ||
                    account.value("passwordHash", "").rfind("pbkdf2-sha512$", 0) != 0)
                    faults.push_back("the account's password is not kept as a hash: " + account.dump());
                return account;
            }
    faults.push_back("the accounts file holds no " + email + ": " + text.str());
    return {};
}

std::string faultLines(const std::vector<std::string>& faults) {
    std::string out;
    for (const auto& f : faults)
        out += f + "\n";
    return out;
}

// The consent page over home, answered with the account's e-mail and password.
std::vector<std::string> consent(const std::string& email, const std::string& password) {
    return {"type page.e-mail " + email, "type page.password " + password, "tap page.i-agree", "wait 5"};
}

// Sign-up on the account page, then log in with the new account and consent; quit. The next
// launch is still signed in: home, without "Uh Oh!" and without the consent page; logged out
// there, the same e-mail and password log in again.
TEST(E2eSignUpKept, TheAccountLogsInWithItsPasswordAfterARelaunch) {
    e2e::StateFolder state("sign-up-kept");
    const std::string email = "road@example.org", password = "road-password-1";
    const e2e::Scenario signUp{
        "sign-up-kept",
        then({"tap log-in-to-watch", "tap page.create-a-velk-account", "type page.e-mail " + email,
              "type page.password " + password, "tap page.continue", "tap page.log-in",
              "type page.e-mail " + email, "type page.password " + password, "tap page.continue",
              "tap road-avatar-1-image", "wait 5"},
             consent(email, password)),
        {"> tap page.create-a-velk-account\n", "> tap page.continue\n", "Your Velk Account is made.",
         "> tap page.log-in\n", "> tap page.continue\n", "Who\u2019s watching?", "road,Avatar 1 image",
         "> tap road-avatar-1-image\n", "#screen=incomplete-profile", "# Your consent",
         "> tap page.i-agree\n", "logged in as road"},
        0,
        {}};
    auto first = e2e::launch(state.path(), signUp.script);
    ASSERT_TRUE(e2e::faultsOf(signUp, first).empty()) << e2e::faultsOf(signUp, first);
    EXPECT_EQ(after(first, "tap page.i-agree").find("#screen=incomplete-profile"), std::string::npos)
        << after(first, "tap page.i-agree");

    const e2e::Scenario relaunch{
        "sign-up-kept-relaunch",
        {"wait 5", "tap road-avatar-1-image", "wait 5", "tap loginButton", "tap alert.logout",
         "tap page.log-out", "wait 2", "tap log-in-to-watch", "type page.e-mail " + email,
         "type page.password " + password, "tap page.continue", "wait 5"},
        {"Who\u2019s watching?", "road,Avatar 1 image", "> tap road-avatar-1-image\n", "logged in as road",
         "> tap page.log-out\n", "] LOG IN TO WATCH", "> tap page.continue\n", "Who\u2019s watching?",
         "road,Avatar 1 image"},
        0,
        {}};
    auto second = e2e::launch(state.path(), relaunch.script);
    EXPECT_TRUE(e2e::faultsOf(relaunch, second).empty()) << e2e::faultsOf(relaunch, second);
    for (const auto* wrong : {"Uh Oh!", "#screen=incomplete-profile", "is not right"})
        EXPECT_EQ(second.output.find(wrong), std::string::npos) << wrong << "\n" << second.output;

    std::vector<std::string> faults;
    auto kept = keptAccount(state.path(), email, password, faults);
    if (kept.is_object() && kept.value("needsReconsent", true))
        faults.push_back("the consent is not kept: " + kept.dump());
    EXPECT_TRUE(faults.empty()) << faultLines(faults);
}

// The newcomer consents on the page over home; the next launch goes home without it.
TEST(E2eConsentKept, TheNewcomerIsNotAskedAgainAfterARelaunch) {
    e2e::StateFolder state("consent-kept");
    const std::string email = "newcomer@example.org", password = "sample-newcomer";
    const e2e::Scenario consenting{
        "consent-kept",
        then({"tap log-in-to-watch", "type page.e-mail " + email, "type page.password " + password,
              "tap page.continue", "tap nia-newcomer-avatar-1-image", "wait 5"},
             consent(email, password)),
        {"Who\u2019s watching?", "> tap nia-newcomer-avatar-1-image\n", "logged in as Nia Newcomer", "#screen=incomplete-profile",
         "# Your consent", "> tap page.i-agree\n", "logged in as Nia Newcomer"},
        0,
        {}};
    auto first = e2e::launch(state.path(), consenting.script);
    ASSERT_TRUE(e2e::faultsOf(consenting, first).empty()) << e2e::faultsOf(consenting, first);
    EXPECT_EQ(after(first, "tap page.i-agree").find("#screen=incomplete-profile"), std::string::npos)
        << after(first, "tap page.i-agree");

    const e2e::Scenario relaunch{"consent-kept-relaunch",
                                 {"wait 5", "tap nia-newcomer-avatar-1-image", "wait 5"},
                                 {"Who\u2019s watching?", "> tap nia-newcomer-avatar-1-image\n", "logged in as Nia Newcomer"},
                                 0,
                                 {}};
    auto second = e2e::launch(state.path(), relaunch.script);
    EXPECT_TRUE(e2e::faultsOf(relaunch, second).empty()) << e2e::faultsOf(relaunch, second);
    EXPECT_EQ(second.output.find("#screen=incomplete-profile"), std::string::npos) << second.output;

    std::vector<std::string> faults;
    auto kept = keptAccount(state.path(), email, password, faults);
    if (kept.is_object() &&
        (kept.value("needsReconsent", true) || kept.value("displayName", "") != "Nia Newcomer"))
        faults.push_back("the newcomer is not kept as consented: " + kept.dump());
    EXPECT_TRUE(faults.empty()) << faultLines(faults);
}

// The account page from the settings: a display name longer than it takes keeps the form (the
// name as typed, Save) with the reason above it; a name it takes is saved, and the page opened on
// the next launch shows it.
TEST(E2eDisplayNameKept, ARefusedNameKeepsTheFormAndASavedOneOutlivesARelaunch) {
    e2e::StateFolder state("display-name-kept");
    const std::vector<std::string> accountPage = {"tap mainMenuButton", "tap menu.settings", "wait 1", "tap account", "wait 1"};
    const std::string tooLong(201, 'x');
    const e2e::Scenario renaming{
        "display-name-kept",
        then(then({"tap log-in-to-watch", "type page.e-mail family@example.org",
                   "type page.password sample-family", "tap page.continue", "tap fran-avatar-2-image",
                   "wait 5"},
                  accountPage),
             {"clear page.display-name", "type page.display-name " + tooLong, "tap page.save",
              "clear page.display-name", "type page.display-name Fran F.", "tap page.save", "wait 1"}),
        {"> tap account\n", "Display name: [Fran Family]", "> tap page.save\n",
         "A display name has 1 to 200 characters.", "Display name:", "[xxxxxxxxxx", "(Save)",
         "> tap page.save\n"},
        0,
        {}};
    auto first = e2e::launch(state.path(), renaming.script);
    ASSERT_TRUE(e2e::faultsOf(renaming, first).empty()) << e2e::faultsOf(renaming, first);
    EXPECT_EQ(after(first, "tap page.save").find("A display name has"), std::string::npos)
        << after(first, "tap page.save");

    const e2e::Scenario relaunch{"display-name-kept-relaunch",
                                 then({"wait 5", "tap fran-avatar-2-image", "wait 5"}, accountPage),
                                 {"> tap account\n", "Display name: [Fran F.]"},
                                 0,
                                 {}};
    auto second = e2e::launch(state.path(), relaunch.script);
    EXPECT_TRUE(e2e::faultsOf(relaunch, second).empty()) << e2e::faultsOf(relaunch, second);

    std::vector<std::string> faults;
    auto kept = keptAccount(state.path(), "family@example.org", "sample-family", faults);
    if (kept.is_object() && kept.value("displayName", "") != "Fran F.")
        faults.push_back("the display name is not kept: " + kept.dump());
    EXPECT_TRUE(faults.empty()) << faultLines(faults);
}

} // namespace
