/*
 * Checks the icon catalogue from three sides: the names its constants carry, the files in the
 * component bundle, and the lookups that join the two. A table of picked rows pins the naming
 * rule, then a sweep over catalogueEntries holds every constant against its listed name, its
 * rendering mode and its decoded PNG. The later tests cover shared storage across threads, names
 * built at run time, and what a missing image or bundle does. Cases that stop the program run as
 * death tests, in a child process, so the stop and any changed environment stay out of this one.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "design-components/src/common/Assests/PlumeComponentsBundle.hpp"
#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "design-components/src/common/Assests/tests/CatalogueEntries.hpp"

namespace plume::tests {
namespace {

using platform::ui::ImageRenderingMode;

// One row of the name table. The constant is held as a function pointer, so the catalogue is not
// read until the test body calls it, not while the table is being built.
struct NameCase {
    const char* label;
    const PlumeImageAssetType& (*constant)();
    const char* name;
};
// GoogleTest finds this by argument-dependent lookup and prints the label in failure messages, in
// place of the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.label;
}

class AssetName : public ::testing::TestWithParam<NameCase> {};

TEST_P(AssetName, FollowsTheFolderRule) {
    EXPECT_EQ(GetParam().constant().name, GetParam().name);
}

// The rows mix the folder spellings in use: most have underscores, as in "rating_pg/24", while
// NavDown and TumboLogo have hyphens, and Linkedin and Youtube stay one word. The label becomes
// part of the test's name, so it must be unique in the table and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, AssetName,
    ::testing::Values(
        NameCase{"Close24", &PlumeImageAsset::Close::_24, "close/24"},
        NameCase{"HomeFilledMinimalVector", &PlumeImageAsset::HomeFilledMinimal::vector,
                 "home_filled_minimal/vector"},
        NameCase{"HomeFilledMinimal16", &PlumeImageAsset::HomeFilledMinimal::_16, "home_filled_minimal/16"},
        NameCase{"OrrinStack16", &PlumeImageAsset::OrrinStack::_16, "orrin_stack/16"},
        NameCase{"OneWordHd32", &PlumeImageAsset::Hd::_32, "hd/32"},
        NameCase{"OneWordAd24", &PlumeImageAsset::Ad::_24, "ad/24"},
        NameCase{"FogThenSunnyNight32", &PlumeImageAsset::FogThenSunnyNight::_32, "fog_then_sunny_night/32"},
        NameCase{"NavDownHyphen", &PlumeImageAsset::NavDown::_24, "nav-down/24"},
        NameCase{"TumboLogoHyphen", &PlumeImageAsset::TumboLogo::vector, "tumbo-logo/vector"},
        NameCase{"TovixShorthand16", &PlumeImageAsset::TovixShorthand::_16, "tovix_shorthand/16"},
        NameCase{"PictureInPicture32", &PlumeImageAsset::PictureInPicture::_32, "picture_in_picture/32"},
        NameCase{"RatingPg24", &PlumeImageAsset::RatingPg::_24, "rating_pg/24"},
        NameCase{"LinkedinUnsplit", &PlumeImageAsset::Linkedin::_16, "linkedin/16"},
        NameCase{"YoutubeVector", &PlumeImageAsset::Youtube::vector, "youtube/vector"},
        NameCase{"PlayFilled32", &PlumeImageAsset::PlayFilled::_32, "play_filled/32"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Catalogue, EveryNameIsDistinctAndItsImageIsInTheBundle) {
    // The count is pinned, so adding or removing an icon means changing this number too.
    EXPECT_EQ(catalogueEntries.size(), 1488u);
    auto bundle = PlumeComponentsBundle::module();
    // The modes file is read once here; the named lookup reads it on every call.
    std::ifstream modesFile(bundle->bundlePath() / "RenderingModes.json");
    // With exceptions off, a file that is absent or malformed gives a discarded value, which the
    // is_object check below turns into a plain failure.
    auto modes = nlohmann::json::parse(modesFile, nullptr, false);
    ASSERT_TRUE(modes.is_object());
    // Equal sizes, together with the loop finding each distinct name among the modes, leave no
    // room for a mode entry without a constant.
    EXPECT_EQ(modes.size(), catalogueEntries.size());
    std::set<std::string> names;
    // Holds the decoded pixels of the images seen so far, so one picture stored under two names is
    // caught.
    std::set<std::vector<std::uint8_t>> patterns;
    for (const auto& entry : catalogueEntries) {
        const auto& value = entry.constant();
        EXPECT_EQ(value.name, entry.name);
        EXPECT_TRUE(names.insert(value.name).second) << value.name;
        // A name absent from the modes file reads as empty text and fails here like a wrong mode.
        EXPECT_EQ(modes.value(value.name, ""), "template") << value.name;
        // Reads the file straight from the bundle, so this sweep tests the stored PNG and not the
        // named lookup, which has its own test below.
        auto bytes = bundle->contents(value.name + ".png");
        ASSERT_TRUE(bytes) << value.name;
        auto image = platform::ui::Image::withData(*bytes);
        // The checks that follow dereference the image and its bitmap, so the test must end here
        // when decoding fails.
        ASSERT_TRUE(image && image->bitmap()) << value.name;
        EXPECT_EQ(image->size().width, entry.pixels) << value.name;
        EXPECT_EQ(image->bitmap()->height, static_cast<std::size_t>(entry.pixels)) << value.name;
        EXPECT_TRUE(patterns.insert(image->bitmap()->rgba).second)
            << "same pattern as another: " << value.name;
    }
}

// Goes through the full lookup for a few constants only; the mode must come out as template, as
// the modes file says.
TEST(Catalogue, NamedLookupFindsTemplateImages) {
    using Constant = const PlumeImageAssetType& (*)();
    for (Constant constant : {Constant(&PlumeImageAsset::TumboCircle::_16), &PlumeImageAsset::Account::vector,
                              &PlumeImageAsset::NavDown::_32, &PlumeImageAsset::Youtube::_24}) {
        auto image = constant().imageOrNil();
        ASSERT_TRUE(image) << constant().name;
        EXPECT_EQ(image->renderingMode(), ImageRenderingMode::alwaysTemplate) << constant().name;
    }
}

TEST(Catalogue, ReadsReturnTheOneStoredValue) {
    // Compares addresses, not names: two calls must hand out the same stored object.
    EXPECT_EQ(&PlumeImageAsset::NavDown::_24(), &PlumeImageAsset::NavDown::_24());
    // Sized before the threads start, so each thread writes its own element and the vector never
    // reallocates under them.
    std::vector<const PlumeImageAssetType*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = &PlumeImageAsset::SkipBackFifteen::_32(); });
    // The results may be read only after every thread has been joined.
    for (auto& t : threads)
        t.join();
    for (const auto* value : seen) {
        EXPECT_EQ(value, seen[0]);
        EXPECT_EQ(value->name, "skip_back_fifteen/32");
    }
}

TEST(ImageLookup, RunTimeNamesNameTheSameAsset) {
    auto built = PlumeImageAsset::getImage("youtube/24");
    EXPECT_EQ(built.name, PlumeImageAsset::Youtube::_24().name);
    auto play = PlumeImageAsset::getImage("play/32");
    ASSERT_TRUE(play.imageOrNil());
    // Compares the bitmaps by value, so the two lookups need not return the same image object.
    EXPECT_EQ(*play.imageOrNil()->bitmap(), *PlumeImageAsset::Play::_32().imageOrNil()->bitmap());
    EXPECT_EQ(PlumeImageAsset::getImage("").name, "");
}

TEST(ImageLookup, ImageKeepsTheAssetsModeAndOriginalOverridesIt) {
    const auto& asset = PlumeImageAsset::Tick::_24();
    EXPECT_EQ(asset.image()->renderingMode(), ImageRenderingMode::alwaysTemplate);
    // The asset's own mode is template, as the line above shows, so this mode can only come from
    // originalImage().
    EXPECT_EQ(asset.originalImage()->renderingMode(), ImageRenderingMode::alwaysOriginal);
    ASSERT_TRUE(imageWithAsset(asset));
    EXPECT_EQ(*imageWithAsset(asset)->bitmap(), *asset.image()->bitmap());
}

TEST(ImageLookup, MissingImageIsNoneForTheQuietLookups) {
    // Near misses of real names: a size play does not have, a capital letter in the folder, and an
    // underscore where the asset is "nav-down/24". Names are matched exactly, with no fallback to
    // a similar one.
    for (const char* name : {"play/48", "Play/32", "nav_down/24", ""}) {
        auto asset = PlumeImageAsset::getImage(name);
        EXPECT_FALSE(asset.imageOrNil()) << name;
        EXPECT_FALSE(imageWithAsset(asset)) << name;
    }
}

TEST(ImageLookupDeathTest, MissingImageStopsImageAndOriginalImage) {
    // The threadsafe style runs the test binary afresh for the child instead of only forking,
    // which matters once other tests have started threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is a regular expression, so the final full stop is escaped to match only itself.
    EXPECT_DEATH(PlumeImageAsset::getImage("play/48").image(), "Unable to load image named play/48\\.");
    EXPECT_DEATH(PlumeImageAsset::getImage("nav_down/24").originalImage(),
                 "Unable to load image named nav_down/24\\.");
}

TEST(ComponentsBundleDeathTest, MissingBundleStopsTheFirstLookup) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The process id keeps runs that share the temporary directory out of each other's folder.
    auto empty = std::filesystem::temp_directory_path() / ("plume-empty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    // The override variable, the main bundle path and the folder passed in all point at the empty
    // folder. The block runs in the child process, so later tests here still find the real bundle.
    EXPECT_DEATH(
        {
            ::setenv(platform::bundle::kResourceBundleOverrideVariable, empty.c_str(), 1);
            platform::bundle::Bundle::setMainBundlePath(empty);
            PlumeComponentsBundle::module(empty);
        },
        "unable to find bundle named PlumeComponents_PlumeComponents");
    std::filesystem::remove_all(empty);
}

TEST(ComponentsBundle, TheEnvironmentFolderComesFirst) {
    auto folder = PlumeComponentsBundle::libraryResources();
    ASSERT_TRUE(folder);
    // Starts from the process's current search and replaces only the override, leaving the other
    // places as they are.
    auto search = platform::bundle::Bundle::Search::current(folder);
    search.override_ = std::filesystem::temp_directory_path() / "plume-no-bundle-here";
    auto found = platform::bundle::Bundle::find(std::string(PlumeComponentsBundle::bundleName), search);
    ASSERT_TRUE(found);
    // The override folder holds no bundle, so the search has to go on to the library's resource
    // folder, and the path shows that it did.
    EXPECT_EQ(found->bundlePath(), *folder / "PlumeComponents_PlumeComponents.bundle");
}

} // namespace
} // namespace plume::tests
