/*
 * Checks the page addresses that service_ hands out and the browser that shows them.
 * ScreenAddresses compares whole address texts for unsigned and signed screens, and
 * AccountPagesBrowser builds on it to follow presenting, closing and the account update post. The
 * tests work through the fixture's service_, context_, identity_ and server_, and a new
 * context_->base applies to the next address asked for. A test that expects a signed page has to
 * call signIn first.
 */
#include "profile-component/tests/ProfilesServiceTestSupport.hpp"

#include "profile-component/Constants.hpp"

using namespace profiles;
using namespace profiles::test;
using platform::browser::Color;
using platform::browser::DismissButtonStyle;
using platform::browser::Screen;
using URLResult = ProfilesService::URLResult;

namespace {

class ScreenAddresses : public ProfilesServiceTest {
protected:
    URLResult address(ScreenSet screen) {
        return await<URLResult>([&](auto done) { service_->getScreenURL(screen, done); });
    }
    // Sets the session and queues the account answer; without a session, a signed address ends in
    // secretKeyNotSet. One call serves the three signed addresses asked for in
    // SignedPagesCarryTheAccountEncoded.
    void signIn(const std::string& answerBody = kAccountAnswer) {
        identity_->setSession({"tok", "sec"});
        answer("accounts.getAccountInfo", 200, answerBody);
    }
};

TEST_F(ScreenAddresses, UnsignedPagesAreBuiltByPlainJoining) {
    const std::string B = "https://login.example:8443";
    const std::pair<ScreenSet, std::string> cases[] = {
        {ScreenSet::login, B + "/account/index.html#screen=login&mode=chromeless&next=app-tovix"},
        {ScreenSet::logout, B + "/account/index.html#screen=logout&mode=chromeless&next=app-tovix"},
        {ScreenSet::signup, B + "/account/index.html#screen=signup&mode=chromeless&next=app-tovix"},
        {ScreenSet::pwreset, B + "/account/index.html#screen=forgot-password&mode=chromeless&next=app-tovix"},
    };
    for (const auto& [screen, text] : cases) {
        // Delivered before the call returns.
        std::optional<URLResult> result;
        service_->getScreenURL(screen, [&](URLResult r) { result = r; });
        // The first assertion fails when the callback has not run yet, the second when it brought
        // an error.
        ASSERT_TRUE(result);
        ASSERT_TRUE(*result);
        EXPECT_EQ(result->value().absoluteString(), text);
        // Everything after the page path sits behind the #, so mode and next are fragment text and
        // the query is absent.
        EXPECT_FALSE(result->value().query());
    }
    // Nothing normalises the join: the base's closing slash and the path's leading one both stay,
    // which gives "//account".
    context_->base = ProfileEndPoint::custom("https://login.example/");
    EXPECT_EQ(address(ScreenSet::login).value().absoluteString(),
              "https://login.example//account/index.html#screen=login&mode=chromeless&next=app-tovix");
    // When the joined text is no address, the error quotes the page text and not the base.
    context_->base = ProfileEndPoint::custom("not a base");
    EXPECT_EQ(address(ScreenSet::signup).error(),
              ProfilesError::decode("unable to build screen url endpoint. " + screenURL(ScreenSet::signup)));
    // Unsigned addresses, the failing one included, are made without asking the server.
    EXPECT_EQ(server_.requestCount(), 0u);
}

TEST_F(ScreenAddresses, SignedPagesCarryTheAccountEncoded) {
    signIn();
    // A base with its own path and query tells the two ways of building apart: settings replaces
    // the path, reconsent appends to the text.
    context_->base = ProfileEndPoint::custom("https://login.example:8443/base?x=1");
    auto settings = address(ScreenSet::settings);
    ASSERT_TRUE(settings) << settings.error().localizedDescription();
    // "/base" gives way to the settings path while x=1 stays as the first query item. The
    // signature's + becomes %2B, because a bare + in a query may be read as a space; / and = stay.
    EXPECT_EQ(
        settings.value().absoluteString(),
        "https://login.example:8443/settings/index.html?x=1&mode=chromeless&siteUID=u-1&UIDSig=c2ln%2B/="
        "&UIDTimestamp=1700000000&next=app-tovix");
    auto reconsent = address(ScreenSet::reconsent);
    ASSERT_TRUE(reconsent);
    EXPECT_EQ(
        reconsent.value().absoluteString(),
        // The page path is joined as text, so it lands inside the base's query.
        "https://login.example:8443/base?x=1/account/index.html&mode=chromeless&siteUID=u-1&UIDSig=c2ln%2B/="
        "&UIDTimestamp=1700000000#screen=incomplete-profile&next=app-tovix");

    // With no query in the base, the same page opens its own with "?", and the screen and next
    // follow in the fragment.
    context_->base = ProfileEndPoint::custom("https://login.example:8443");
    EXPECT_EQ(address(ScreenSet::reconsent).value().absoluteString(),
              "https://login.example:8443/account/index.html?mode=chromeless&siteUID=u-1&UIDSig=c2ln%2B/="
              "&UIDTimestamp=1700000000#screen=incomplete-profile&next=app-tovix");
    auto user = service_->getLastCachedAccountInfo().value();
    // screenUrlPath only appends text: for login the account lands behind the #, and the signature
    // keeps its bare +.
    EXPECT_EQ(service_->screenUrlPath(*user, screenURL(ScreenSet::login), ScreenSet::login),
              "https://login.example:8443/account/index.html#screen=login&mode=chromeless&next=app-tovix"
              "&siteUID=u-1&UIDSig=c2ln+/=&UIDTimestamp=1700000000");
}

TEST_F(ScreenAddresses, ASignedPageNeedsAValidAccount) {
    auto noSecret = address(ScreenSet::settings);
    EXPECT_EQ(noSecret.error(), ProfilesError::secretKeyNotSet());

    // A released service delivers nothing.
    signIn();
    std::atomic<bool> delivered{false};
    service_->getScreenURL(ScreenSet::settings, [&](URLResult) { delivered = true; });
    // Released right after the call. Waiting for the request and then draining the queue gives a
    // late callback its chance to run before the flag is read.
    service_.reset();
    EXPECT_TRUE(server_.waitForRequests(1));
    runUntilIdle();
    EXPECT_FALSE(delivered);
}

class AccountPagesBrowser : public ScreenAddresses {
protected:
    std::shared_ptr<Screen> screen_ = Screen::create();
};

TEST_F(AccountPagesBrowser, TheTokenGoesIntoTheQueryBeforeTheFragment) {
    service_->presentSFWebViewController(screen_, ScreenSet::login, "sp-1", Color::white(), std::nullopt);
    // A login address arrives within the call, so the browser can be read without pumping the
    // queue.
    auto browser = service_->profileWebView->safariVC;
    ASSERT_TRUE(browser);
    // The token has to come before the #, since a fragment is not sent to the server.
    EXPECT_EQ(
        browser->url().absoluteString(),
        "https://login.example:8443/account/index.html?_sp=sp-1#screen=login&mode=chromeless&next=app-tovix");
    EXPECT_EQ(browser->dismissButtonStyle, DismissButtonStyle::cancel);
    EXPECT_EQ(browser->preferredBarTintColor, Color::white());
    EXPECT_FALSE(browser->preferredControlTintColor);
    EXPECT_EQ(screen_->presentedViewController(), browser);
    EXPECT_EQ(service_->profileWebView->fromScreen, ScreenSet::login);

    // An empty token adds no _sp item at all, and the second presentation puts a new address in
    // safariVC.
    service_->presentSFWebViewController(screen_, ScreenSet::signup, "", std::nullopt, std::nullopt);
    EXPECT_EQ(service_->profileWebView->safariVC->url().absoluteString(),
              "https://login.example:8443/account/index.html#screen=signup&mode=chromeless&next=app-tovix");
}

TEST_F(AccountPagesBrowser, SettingsOpenWithACloseButtonAndTheTokenLast) {
    signIn();
    service_->presentSFWebViewController(screen_, ScreenSet::settings, "sp-1", std::nullopt, Color::black());
    // Settings waits for the account answer, so the browser appears only after the main queue has
    // run.
    ASSERT_TRUE(
        ::testing::MainQueuePump::runUntil([&] { return service_->profileWebView->safariVC != nullptr; }));
    auto browser = service_->profileWebView->safariVC;
    EXPECT_EQ(browser->dismissButtonStyle, DismissButtonStyle::close);
    auto text = browser->url().absoluteString();
    // Only the end of the text is compared. A settings address has no fragment, so the token
    // simply follows next as the last query item.
    EXPECT_EQ(text.substr(text.size() - std::string("&next=app-tovix&_sp=sp-1").size()),
              "&next=app-tovix&_sp=sp-1");
}

TEST_F(AccountPagesBrowser, AFailedAddressShowsNothing) {
    // No signIn here, so the address fails and there is nothing to present.
    service_->presentSFWebViewController(screen_, ScreenSet::settings, "sp-1", std::nullopt, std::nullopt);
    runUntilIdle();
    EXPECT_FALSE(service_->profileWebView->safariVC);
    EXPECT_FALSE(screen_->presentedViewController());
}

TEST_F(AccountPagesBrowser, ClosingTheSettingsPageAnnouncesAnAccountUpdate) {
    auto updates = countPosts(VelkProfilesAccountUpdate);
    auto web = service_->profileWebView;
    auto url = *platform::Url::parse("https://login.example:8443/settings/index.html");

    // launchWebview takes a finished address, so this test needs no account.
    web->launchWebview(screen_, url, ScreenSet::settings, "", std::nullopt, std::nullopt);
    web->safariVC->tapDismissButton();
    // The browser tells its delegate once it has closed.
    runUntilIdle();
    EXPECT_EQ(*updates, 1);
    EXPECT_FALSE(web->safariVC);
    EXPECT_FALSE(web->fromScreen);

    // The address is still the settings page; the screen passed in is what decides that no update
    // is posted.
    web->launchWebview(screen_, url, ScreenSet::login, "", std::nullopt, std::nullopt);
    web->safariVC->tapDismissButton();
    runUntilIdle();
    EXPECT_EQ(*updates, 1);

    web->launchWebview(screen_, url, ScreenSet::settings, "", std::nullopt, std::nullopt);
    // Held separately because the dismissal clears safariVC, and the browser's state is still
    // checked afterwards.
    auto browser = web->safariVC;
    bool dismissed = false;
    service_->dismissSFWebview([&] { dismissed = true; });
    // Both members are cleared before dismissSFWebview returns; the completion is checked once the
    // queue has drained.
    EXPECT_FALSE(web->safariVC);
    EXPECT_FALSE(web->fromScreen);
    EXPECT_FALSE(browser->isPresented());
    runUntilIdle();
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(*updates, 1);
    // The browser's own close after a programmatic dismissal changes nothing.
    web->safariViewControllerDidFinish(*browser);
    EXPECT_EQ(*updates, 1);

    // With no browser open, the completion runs within the call.
    bool idle = false;
    service_->dismissSFWebview([&] { idle = true; });
    EXPECT_TRUE(idle);
}

} // namespace
