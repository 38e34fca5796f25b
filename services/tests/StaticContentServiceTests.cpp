// The login screens' static content: the description file the app reads below its
// static-content origin (both of the app's readers of it), and its picture at its own size and
// at the image-resizing service's sized paths.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "platform/core/Data.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/ui/Png.hpp"
#include "services/tests/FreshServices.hpp"
#include "src/tvOS/Components/StaticContentManager/VelkStaticContentManager.hpp"

namespace {

// Each test runs against real services on a fresh state folder: SetUp points the options at state_
// and starts them, after which the tests ask through client_. Answers are judged as the app would
// see them, by status, content type and decoded content. The picture helpers reduce an answer to
// its pixel size or to none, so a served picture and a refused one can be compared with one
// expectation.
class StaticContentServiceTest : public servicestest::FreshServices {
protected:
    StaticContentServiceTest() : FreshServices("velk-static-") {}
    void SetUp() override {
        FreshServices::SetUp();
        services::Options o;
        o.stateDir = state_;
        startWith(o);
    }
    void TearDown() override {
        // The services go first, so nothing still uses the state folder when it is deleted.
        services_.reset();
        std::filesystem::remove_all(state_);
    }
    // The PNG's size in pixels; none when the answer is not a 200 PNG.
    std::optional<std::pair<std::size_t, std::size_t>> pictureAt(const std::string& path) {
        return pictureIn(client_->Get(path));
    }
    static std::optional<std::pair<std::size_t, std::size_t>> pictureIn(const httplib::Result& res) {
        // The type must be PNG although the paths end in .jpg: the answer's header and bytes count
        // here, not the name asked for.
        if (!res || res->status != 200 || res->get_header_value("Content-Type") != "image/png")
            return std::nullopt;
        // Decoding the whole body, rather than trusting the header, means a cut or broken picture
        // gives none and fails the size check.
        auto bitmap = platform::ui::decodePng(platform::Data::fromString(res->body));
        if (!bitmap)
            return std::nullopt;
        return std::pair{bitmap->width, bitmap->height};
    }
};

TEST_F(StaticContentServiceTest, TheDescriptionServesBothReadersWithAllFiveKeys) {
    auto res = client_->Get("/static/tv/json/mobile-uplift-background.json");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");

    // The same body is decoded twice, into the two types the app reads it with. A key dropped or
    // retyped for one reader would fail here even if the other still decoded.
    auto prompt = platform::json::decode<tovix::VelkLoginUpliftBackgroundImage>(std::string_view(res->body));
    ASSERT_TRUE(prompt.isSuccess()) << prompt.error().localizedDescription();
    EXPECT_EQ(prompt.value().path, "tv/images/velk-harbour-dusk.jpg");
    EXPECT_EQ(prompt.value().width, 804);
    EXPECT_EQ(prompt.value().height, 720);

    auto pictures = platform::json::decode<tovix::VelkLinkAccountBackgroundImage>(std::string_view(res->body));
    ASSERT_TRUE(pictures.isSuccess()) << pictures.error().localizedDescription();
    EXPECT_EQ(pictures.value().paths, (std::vector<std::string>{"tv/images/velk-harbour-dusk.jpg"}));
    EXPECT_TRUE(pictures.value().resizable);

    // The picture it names is served at its own size.
    EXPECT_EQ(pictureAt("/static/" + prompt.value().path), (std::pair<std::size_t, std::size_t>{804, 720}));
}

struct PictureCase {
    std::string name;
    std::string path;
    std::optional<std::pair<std::size_t, std::size_t>> size; // none: refused
    int status = 200;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

class StaticPictureTable : public StaticContentServiceTest,
                           public ::testing::WithParamInterface<PictureCase> {};

// For a refused case both sides of the size check are none, so an error status that still carried
// a PNG would fail.
TEST_P(StaticPictureTable, SizedPathsDrawThePictureAtTheAskedSize) {
    const auto& c = GetParam();
    auto res = client_->Get(c.path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    EXPECT_EQ(pictureIn(res), c.size);
}

using Px = std::pair<std::size_t, std::size_t>;
// With one side given, the other follows from the picture's 804 by 720: width 1608 gives 1608 *
// 720 / 804 = 1440, width 100 gives 89.55, rounded to 90, and height 360 gives 360 * 804 / 720 =
// 402. With both given the answer has just that size, 64 by 48, though the aspect would ask for a
// height of about 57. A malformed size or path is 400, while a well-formed path that names nothing
// is 404.
INSTANTIATE_TEST_SUITE_P(
    Paths, StaticPictureTable,
    ::testing::Values(
        PictureCase{"WidthOfAPhoneAtScaleTwo", "/resize/tv/images/1608/velk-harbour-dusk.jpg",
                    Px{1608, 1440}},
        PictureCase{"WidthOfAPhoneAtScaleThree", "/resize/tv/images/2412/velk-harbour-dusk.jpg",
                    Px{2412, 2160}},
        PictureCase{"AnyWidthKeepsTheAspect", "/resize/tv/images/100/velk-harbour-dusk.jpg", Px{100, 90}},
        PictureCase{"HeightOnly", "/resize/tv/images/0x360/velk-harbour-dusk.jpg", Px{402, 360}},
        PictureCase{"WidthAndHeight", "/resize/tv/images/64x48/velk-harbour-dusk.jpg", Px{64, 48}},
        PictureCase{"TheAppsFallbackPicture", "/resize/tv/images/1608/mobile-uplift-background-1.jpg",
                    Px{1608, 1440}},
        PictureCase{"TheFallbackAtItsOwnSize", "/static/tv/images/mobile-uplift-background-1.jpg",
                    Px{804, 720}},
        PictureCase{"WidthZero", "/resize/tv/images/0/velk-harbour-dusk.jpg", std::nullopt, 400},
        PictureCase{"WidthBeyondTheLimit", "/resize/tv/images/4097/velk-harbour-dusk.jpg", std::nullopt, 400},
        PictureCase{"NotANumber", "/resize/tv/images/wide/velk-harbour-dusk.jpg", std::nullopt, 400},
        PictureCase{"NegativeWidth", "/resize/tv/images/-5/velk-harbour-dusk.jpg", std::nullopt, 400},
        PictureCase{"UnknownPicture", "/resize/tv/images/100/someone-elses.jpg", std::nullopt, 404},
        PictureCase{"NoSizeComponent", "/resize/velk-harbour-dusk.jpg", std::nullopt, 404},
        PictureCase{"DotSegments", "/resize/tv/../tv/images/100/velk-harbour-dusk.jpg", std::nullopt, 400},
        PictureCase{"EncodedSlash", "/static/tv%2Fimages/velk-harbour-dusk.jpg", std::nullopt, 400}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

TEST_F(StaticContentServiceTest, OtherFilesAndEscapesAreRefused) {
    // The first two are plain paths with nothing to serve, hence 404. The other two hide a slash
    // or dots behind percent escapes and are refused as malformed with 400, before it matters
    // whether such a file exists.
    for (const auto& [path, status] :
         std::vector<std::pair<std::string, int>>{{"/static/tv/json/no-such-file.json", 404},
                                                  {"/static/pictures", 404},
                                                  {"/static/tv/json/..%2F..%2Fremote-config.json", 400},
                                                  {"/static/%2E%2E/remote-config.json", 400}}) {
        auto res = client_->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, status) << path;
        // The quotes are part of the search: the body must hold an "error" key or value, not
        // merely the word somewhere in a text.
        EXPECT_NE(res->body.find("\"error\""), std::string::npos) << path;
    }
}

} // namespace
