// The static content manager: URLs per environment and size, the description models and
// their fallbacks, the JSON loader's statuses, and the downloads in URL order, against a
// loopback server playing the static-content host and the image-resizing service.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <mutex>

#include "platform/ui/Png.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "platform/vendor/imagecache/ImageManager.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "src/tvOS/Components/StaticContentManager/VelkStaticContentManager.hpp"
#include "testing/LoopbackServer.hpp"
#include "platform/vendor/imagecache/tests/ScopedImageDownloader.hpp"
#include "testing/ScopedValue.hpp"

namespace {

using namespace tovix;
using Manager = VelkStaticContentManager;
using Size = VelkStaticContentManager::Size;
using testing::ScriptedResponse;

// Makes a one-colour picture, 2 pixels high, whose width serves as its identity: the download
// tests serve different widths and read them back to tell which picture arrived and in which
// place. A failed encoding gives an empty body.
std::string png(std::size_t width) {
    auto data = platform::ui::encodePng(platform::ui::Bitmap(width, 2, platform::ui::Pixel{0, 0, 255, 255}));
    return data ? data->toString() : std::string();
}

// Gives each environment its own pair of origins, so that a URL shows which settings it was built
// from. The loopback server stands behind the test environment, which SetUp selects; the
// production, staging and UAT origins are only compared as text and get no requests.
class StaticContentTest : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        coretest::sharedDataFolder();
        auto settings = coretest::testSettings();
        settings.staticContentProductionBaseUrl = "https://static.prod.test";
        settings.staticContentStagingBaseUrl = "https://static.staging.test";
        // This origin ends in a slash, so the uat_origin_with_slash case fails if the join leaves
        // two slashes in a row.
        settings.staticContentUatBaseUrl = "https://static.uat.test/";
        settings.staticContentTestBaseUrl = server.baseURL();
        settings.imageResizingProductionBaseUrl = "https://img.prod.test";
        settings.imageResizingStagingBaseUrl = "https://img.staging.test";
        settings.imageResizingUatBaseUrl = "https://img.uat.test";
        // Both test origins lead to the same server. The /resize prefix in a recorded path is what
        // tells a sized request from an unsized one.
        settings.imageResizingTestBaseUrl = server.url("/resize");
        settings_.emplace(testing::scopedCurrent(settings));
        setEnvironment("test");
        // Each test gets an image manager of its own, which TearDown takes away again.
        imagesScope_.emplace(platform::imagecache::tests::scopedImageDownloader(platform::imagecache::ImageManager::create()));
    }
    // Undoes SetUp in reverse: images, environment, settings, then the base fixture. The
    // environment id sits in shared storage, so it has to be removed by hand or a later test could
    // find it there.
    void TearDown() override {
        imagesScope_.reset();
        VelkLocalStorage::shared()->appGroup()->removeObject("tovix-environment-id");
        settings_.reset();
        UiTest::TearDown();
    }
    // Optional, so that both scopes can be opened in SetUp and closed at a chosen point in
    // TearDown instead of living as long as the fixture object.
    std::optional<testing::ScopedValue<VelkDeploymentSettings>> settings_;
    std::optional<platform::imagecache::tests::ScopedImageDownloader> imagesScope_;
    // Passing none stands for an app with no environment chosen, which the URL cases expect to act
    // as production.
    static void setEnvironment(std::optional<std::string> id) {
        VelkLocalStorage::shared()->appGroup()->set(id, "tovix-environment-id");
    }
    // Lists what was asked of the server since the last clearRequests, so a test with several
    // phases clears the requests before it checks the next one.
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& r : server.requests())
            out.push_back(r.path);
        return out;
    }
    // Turns a callback call into a waiting one: start receives a callback that stores the answer,
    // and the main thread keeps running its loop until the answer is there. The callback refers to
    // this function's locals, so it must not be called after await returns.
    template <typename T> T await(const std::function<void(std::function<void(T)>)>& start) {
        // The answer may come on the session's queue while the main thread is polling, so each
        // access to result and onMain that can overlap takes this lock.
        std::mutex mutex;
        // The extra optional separates "no answer yet" from an answer that is itself none or null.
        // With an optional model as T, a delivered none still fills result and ends the wait.
        std::optional<T> result;
        bool onMain = false;
        start([&](T value) {
            std::lock_guard lock(mutex);
            onMain = platform::dispatch::isMainThread();
            result = std::move(value);
        });
        // If no answer comes, this check fails and an empty T is returned, so the test goes on to
        // its own checks without reading a missing value.
        EXPECT_TRUE(runUntil([&] {
            std::lock_guard lock(mutex);
            return result.has_value();
        }));
        std::lock_guard lock(mutex);
        // Copied to the fixture so the test can check the thread after the wait; it describes the
        // latest await only.
        mainThread = onMain;
        return result ? *result : T{};
    }
    // Reads the identities back from the pictures. The images must not be null, which holds for
    // the lists of downloadImage because it leaves failed loads out.
    static std::vector<std::size_t> widths(const Manager::Images& images) {
        std::vector<std::size_t> out;
        for (const auto& image : images)
            out.push_back(static_cast<std::size_t>(image->size().width));
        return out;
    }

    testing::LoopbackServer server;
    bool mainThread = false;
};

// One row of the address table. An environment of none removes the stored id, and a size of none
// asks for the plain address. The name also becomes the end of the test's name, so it must be
// unique and made of letters, digits and underscores.
struct UrlCase {
    const char* name;
    std::optional<std::string> environment;
    std::string path;
    std::optional<Size> size;
    std::string url;
};
// GoogleTest finds this by argument type and prints the case's name when a check fails, instead of
// the raw bytes of the struct.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a GoogleTest test, so only the parameter interface is added to it.
class ResourceURL : public StaticContentTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(ResourceURL, SizedOnTheImageServiceAndUnsizedOnTheStaticHost) {
    // Replaces the "test" environment that SetUp stored.
    setEnvironment(GetParam().environment);
    // Compares the text of the address; no request is sent.
    EXPECT_EQ(Manager::resourceURL(GetParam().path, GetParam().size).absoluteString(), GetParam().url);
}

// Neither this nor infinity passes the finiteness check in whole, so a size holding one gives no
// component and the address falls back to the static host.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The expected addresses also fix the finer rules: 804.9 by 720.6 is cut to 804x720, not rounded
// to 805x721; the component goes right before the file name, or first when there is no folder; an
// unknown environment such as "moon" acts as production; and an empty path with a width leaves the
// component alone after the origin.
INSTANTIATE_TEST_SUITE_P(
    Urls, ResourceURL,
    ::testing::Values(
        UrlCase{"production_unsized", "production", "tv/images/link-tv-background-0.jpg", std::nullopt,
                "https://static.prod.test/tv/images/link-tv-background-0.jpg"},
        UrlCase{"production_width", "production", "tv/images/link-tv-background-0.jpg", Size::width(640),
                "https://img.prod.test/tv/images/640/link-tv-background-0.jpg"},
        UrlCase{"production_height", "production", "tv/images/link-tv-background-0.jpg", Size::height(720),
                "https://img.prod.test/tv/images/0x720/link-tv-background-0.jpg"},
        UrlCase{"production_size_truncated", "production", "tv/images/a.jpg", Size::size({804.9, 720.6}),
                "https://img.prod.test/tv/images/804x720/a.jpg"},
        UrlCase{"bare_file_name", "production", "a.jpg", Size::width(640), "https://img.prod.test/640/a.jpg"},
        UrlCase{"no_environment_is_production", std::nullopt, "a.jpg", std::nullopt, "https://static.prod.test/a.jpg"},
        UrlCase{"unknown_environment_is_production", "moon", "a.jpg", Size::width(1), "https://img.prod.test/1/a.jpg"},
        UrlCase{"staging", "staging", "tv/a.jpg", Size::width(2), "https://img.staging.test/tv/2/a.jpg"},
        UrlCase{"uat_origin_with_slash", "uat", "tv/a.jpg", std::nullopt, "https://static.uat.test/tv/a.jpg"},
        UrlCase{"uat_sized", "uat", "tv/a.jpg", Size::height(3), "https://img.uat.test/tv/0x3/a.jpg"},
        UrlCase{"not_finite_size_is_unsized", "production", "tv/a.jpg", Size::size({kNaN, 10}),
                "https://static.prod.test/tv/a.jpg"},
        UrlCase{"infinite_size_is_unsized", "production", "tv/a.jpg", Size::size({10, kInf}),
                "https://static.prod.test/tv/a.jpg"},
        UrlCase{"segments_encoded", "production", "tv/my pics/a#1.jpg", std::nullopt,
                "https://static.prod.test/tv/my%20pics/a%231.jpg"},
        UrlCase{"empty_path_sized", "production", "", Size::width(640), "https://img.prod.test/640"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StaticContentSizeTest, PathComponents) {
    EXPECT_EQ(Size::width(640).asPathComponent(), "640");
    EXPECT_EQ(Size::height(720).asPathComponent(), "0x720");
    EXPECT_EQ(Size::size({804.9, 720.6}).asPathComponent(), "804x720");
    // Truncation goes toward zero, so -1.5 gives -1 where rounding down would give -2. A negative
    // side is not refused.
    EXPECT_EQ(Size::size({-1.5, 2}).asPathComponent(), "-1x2");
    // 1e300 is finite but far above 2^63, so the range check refuses it; the NaN below is stopped
    // by the finiteness check.
    EXPECT_FALSE(Size::size({1e300, 2}).asPathComponent());
    EXPECT_FALSE(Size::size({kNaN, 2}).asPathComponent());
}

TEST(StaticContentModelsTest, EveryKeyIsRequiredAndTheFallbacksAreFixed) {
    using platform::json::decode;
    auto background = decode<VelkLinkAccountBackgroundImage>(std::string_view(R"({"paths":["a","b"],"resizable":true})"));
    ASSERT_TRUE(background);
    EXPECT_EQ(background.value(), (VelkLinkAccountBackgroundImage{{"a", "b"}, true}));
    // This and the next two texts each lack one key, "resizable" twice and then "height", and the
    // default values in the structs do not fill the gap.
    EXPECT_FALSE(decode<VelkLinkAccountBackgroundImage>(std::string_view(R"({"paths":["a"]})")));
    EXPECT_FALSE(decode<VelkLinkAccountTutorialImage>(std::string_view(R"({"path":"a"})")));
    EXPECT_FALSE(decode<VelkLoginUpliftBackgroundImage>(std::string_view(R"({"path":"a","width":1})")));
    // The extra "paths" and "resizable" keys are ignored, so one description can carry the keys of
    // this model and of the background model.
    auto uplift = decode<VelkLoginUpliftBackgroundImage>(std::string_view(R"({"path":"p","width":804,"height":720,"paths":[],"resizable":true})"));
    ASSERT_TRUE(uplift);
    EXPECT_EQ(uplift.value(), (VelkLoginUpliftBackgroundImage{"p", 804, 720}));

    EXPECT_EQ(VelkLinkAccountBackgroundImage::fallback().paths,
              (std::vector<std::string>{"tv/images/link-tv-background-0.jpg", "tv/images/link-tv-background-1.jpg",
                                        "tv/images/link-tv-background-2.jpg"}));
    EXPECT_FALSE(VelkLinkAccountBackgroundImage::fallback().resizable);
    // The flag matters as much as the path: true sends this fallback to the image service at the
    // screen's width, while the ordinary fallback above is fetched unsized.
    EXPECT_EQ(VelkLinkAccountBackgroundImage::upliftFallback(),
              (VelkLinkAccountBackgroundImage{{"tv/images/uplift-background-1.jpg"}, true}));
    EXPECT_EQ(VelkLinkAccountTutorialImage::fallback(),
              (VelkLinkAccountTutorialImage{"tv/images/fallback-tutorial-3.png", false}));
    EXPECT_EQ(VelkLoginUpliftBackgroundImage::fallback(),
              (VelkLoginUpliftBackgroundImage{"tv/images/mobile-uplift-background-1.jpg", 804, 720}));
}

TEST_F(StaticContentTest, LoadJsonAcceptsOnlyADecodableBodyOfA2xxAnswer) {
    struct Case {
        const char* name;
        ScriptedResponse answer;
        bool decoded;
    };
    // This body decodes, so the 404 and 500 cases below can be refused only for their status.
    const std::string body = R"({"path":"p","width":1,"height":2})";
    const std::vector<Case> cases{
        {"ok", ScriptedResponse::text(200, body), true},
        {"error page that decodes", ScriptedResponse::text(404, body), false},
        {"server error that decodes", ScriptedResponse::text(500, body), false},
        {"not decodable", ScriptedResponse::text(200, R"({"path":"p"})"), false},
        {"empty", ScriptedResponse::text(200, ""), false},
        {"dropped", [] {
             auto r = ScriptedResponse::text(200, "");
             r.drop = ScriptedResponse::Drop::beforeResponse;
             return r;
         }(),
         false},
    };
    // Each case puts its own answer on the same route, so the address stays the same and only the
    // answer differs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("GET", "/d.json", c.answer);
        // A none that arrives and an answer that never comes would both give an empty model here;
        // the check inside await tells them apart.
        auto model = await<std::optional<VelkLoginUpliftBackgroundImage>>([](auto done) {
            Manager::loadJSON<VelkLoginUpliftBackgroundImage>(Manager::resourceURL("d.json"), done);
        });
        EXPECT_EQ(model.has_value(), c.decoded);
        EXPECT_FALSE(mainThread) << "on the session's delivery queue";
    }
}

TEST_F(StaticContentTest, DownloadsKeepURLOrderWithoutTheFailedOnes) {
    server.route("GET", "/i/one.png", ScriptedResponse::text(200, png(1)));
    server.route("GET", "/i/two.png", ScriptedResponse::text(404, "no"));
    server.route("GET", "/i/three.png", ScriptedResponse::text(200, png(3)));
    auto delayed = ScriptedResponse::text(200, png(4));
    delayed.delay = 0.2; // finishes last, yet keeps its place
    server.route("GET", "/i/four.png", delayed);
    auto images = await<Manager::Images>([&](auto done) {
        // Asked for as four, one, two, three. The first answer is held back and the third is a
        // 404, so order of arrival and order of request differ.
        Manager::downloadImage({Manager::resourceURL("i/four.png"), Manager::resourceURL("i/one.png"),
                                Manager::resourceURL("i/two.png"), Manager::resourceURL("i/three.png")},
                               done);
    });
    EXPECT_TRUE(mainThread);
    // The failed picture leaves no gap: 4, 1, 3 and not a null in third place.
    EXPECT_EQ(widths(images), (std::vector<std::size_t>{4, 1, 3}));

    bool called = false;
    Manager::downloadImage({}, [&](Manager::Images none) {
        called = true;
        EXPECT_TRUE(none.empty());
    });
    // The completion waits on the main queue, which this test occupies until runUntilIdle lets it
    // run.
    EXPECT_FALSE(called) << "in a later turn";
    runUntilIdle();
    EXPECT_TRUE(called);
}

TEST_F(StaticContentTest, BackgroundsFollowTheirDescriptionOrFallBack) {
    // The pictures are fetched side by side, so they reach the server in any order; the
    // answer keeps the URL order (the widths).
    const auto descriptionThenPictures = [](std::vector<std::string> requested) {
        // The description always comes first, since the pictures are known only after it is
        // decoded, so only the entries after it are sorted. The size test keeps begin() + 1 from
        // stepping past the end of an empty list.
        if (requested.size() > 1)
            std::sort(requested.begin() + 1, requested.end());
        return requested;
    };
    // With the scale of 2 set below, 320.7 points make 641.4 pixels, which is where the 641 in the
    // later resize path comes from.
    platform::ui::Screen::main()->setBounds({{0, 0}, {320.7, 480}});
    platform::ui::Screen::main()->setScale(2);
    server.route("GET", "/tv/json/link-tv-background-image.json",
                 ScriptedResponse::text(200, R"({"paths":["tv/b/x.png","tv/b/y.png"],"resizable":false})"));
    server.route("GET", "/tv/b/x.png", ScriptedResponse::text(200, png(5)));
    server.route("GET", "/tv/b/y.png", ScriptedResponse::text(200, png(6)));
    auto images = await<Manager::Images>([](auto done) { Manager::linkAccountBackgroundImage(done); });
    EXPECT_TRUE(mainThread);
    EXPECT_EQ(widths(images), (std::vector<std::size_t>{5, 6}));
    EXPECT_EQ(descriptionThenPictures(paths()), (std::vector<std::string>{"/tv/json/link-tv-background-image.json", "/tv/b/x.png", "/tv/b/y.png"}))
        << "not resizable: the static host, no size";

    // The uplift description is missing: its fallback is resizable, so it is asked at the
    // screen's width in pixels on the image service.
    server.clearRequests();
    // No route exists for the uplift description, so its request brings no usable answer. The
    // picture is served only at its sized address, and its arrival shows that both the fallback
    // and the width were used.
    server.route("GET", "/resize/tv/images/641/uplift-background-1.jpg", ScriptedResponse::text(200, png(7)));
    images = await<Manager::Images>([](auto done) { Manager::upliftBackgroundImage(done); });
    EXPECT_EQ(widths(images), (std::vector<std::size_t>{7}));
    EXPECT_EQ(descriptionThenPictures(paths()), (std::vector<std::string>{"/tv/json/mobile-uplift-background.json",
                                                 "/resize/tv/images/641/uplift-background-1.jpg"}));

    // A description without "resizable" does not decode: the three fallback pictures.
    server.clearRequests();
    server.route("GET", "/tv/json/link-tv-background-image.json", ScriptedResponse::text(200, R"({"paths":["x"]})"));
    images = await<Manager::Images>([](auto done) { Manager::linkAccountBackgroundImage(done); });
    // The fallback pictures have no routes either, so the list is empty. The proof of the fallback
    // lies in the recorded requests, which name its three paths and not "x".
    EXPECT_TRUE(images.empty());
    EXPECT_EQ(descriptionThenPictures(paths()), (std::vector<std::string>{"/tv/json/link-tv-background-image.json",
                                                 "/tv/images/link-tv-background-0.jpg",
                                                 "/tv/images/link-tv-background-1.jpg",
                                                 "/tv/images/link-tv-background-2.jpg"}));
}

TEST_F(StaticContentTest, TheTutorialIsSizedOnlyWhenItsDescriptionAllows) {
    server.route("GET", "/tv/json/link-tv-tutorial-fallback-image.json",
                 ScriptedResponse::text(200, R"({"path":"tv/t/tutorial.png","resizable":true})"));
    // Only the sized address is served, so a picture of width 8 can arrive only if the component
    // 0x720 was inserted.
    server.route("GET", "/resize/tv/t/0x720/tutorial.png", ScriptedResponse::text(200, png(8)));
    auto image = await<std::shared_ptr<platform::ui::Image>>(
        [](auto done) { Manager::linkAccountTutorialImage(Size::height(720), done); });
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size().width, 8);

    server.clearRequests();
    // Same path, but now not allowed to be resized: the height passed in is ignored and the
    // request goes to the plain address, which has no route, so the answer is null.
    server.route("GET", "/tv/json/link-tv-tutorial-fallback-image.json",
                 ScriptedResponse::text(200, R"({"path":"tv/t/tutorial.png","resizable":false})"));
    image = await<std::shared_ptr<platform::ui::Image>>(
        [](auto done) { Manager::linkAccountTutorialImage(Size::height(720), done); });
    EXPECT_FALSE(image) << "the unsized picture is not served";
    EXPECT_EQ(paths(), (std::vector<std::string>{"/tv/json/link-tv-tutorial-fallback-image.json", "/tv/t/tutorial.png"}));

    server.clearRequests();
    // A 503 leaves no description. The fallback is not resizable, so the width of 10 passed below
    // is dropped and the picture is asked for at its plain address.
    server.route("GET", "/tv/json/link-tv-tutorial-fallback-image.json", ScriptedResponse::text(503, "{}"));
    server.route("GET", "/tv/images/fallback-tutorial-3.png", ScriptedResponse::text(200, png(9)));
    image = await<std::shared_ptr<platform::ui::Image>>(
        [](auto done) { Manager::linkAccountTutorialImage(Size::width(10), done); });
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size().width, 9);
    EXPECT_TRUE(mainThread);
}

} // namespace
