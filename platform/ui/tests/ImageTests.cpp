/*
 * Checks how images are drawn, encoded, decoded and found by name in a bundle folder. Many tests
 * draw a solid image and then compare single pixels or the encoded PNG bytes, which ties drawing
 * and encoding together. The tests on named images write real files into a temporary folder and
 * look them up through a Bundle. There the order of steps matters: a rendering mode table is read
 * once per bundle, pixels are decoded at first use, and an image still in use is shared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

#include <png.h>

#include "platform/ui/Image.hpp"
#include "platform/ui/Png.hpp"

using namespace platform::ui;

namespace {

// Two images without PNG data count as equal, while one with data and one without do not. That is
// what lets an empty image match another empty one in the table.
bool pngEqual(const std::shared_ptr<Image>& a, const std::shared_ptr<Image>& b) {
    auto pa = a->pngData(), pb = b->pngData();
    return (pa && pb && *pa == *pb) || (!pa && !pb);
}

using Draw = std::function<std::shared_ptr<Image>()>;
// The images are held as functions, so drawing happens inside the running test and not while the
// parameter table is being built.
struct EqualityCase {
    const char* name;
    Draw first, second;
    bool equal;
};
std::ostream& operator<<(std::ostream& os, const EqualityCase& c) {
    return os << c.name;
}

class ImagePngEquality : public ::testing::TestWithParam<EqualityCase> {};

TEST_P(ImagePngEquality, ComparesThePngBytes) {
    const auto& c = GetParam();
    EXPECT_EQ(pngEqual(c.first(), c.second()), c.equal);
}

const Color kRed = Color::rgb(1, 0, 0);
const Color kBlue = Color::rgb(0, 0, 1);

// A solid image of 2 by 2 points at scale 2 and one of 4 by 4 at scale 1 both have 4 by 4 pixels,
// so their PNG bytes match: the scale is not part of them. A tint replaces the colour, so red
// tinted blue equals plain blue.
INSTANTIATE_TEST_SUITE_P(Table, ImagePngEquality,
                         ::testing::Values(EqualityCase{"sameColourSameSize",
                                                        [] {
                                                            return Image::solid(kRed, {2, 3});
                                                        },
                                                        [] {
                                                            return Image::solid(kRed, {2, 3});
                                                        },
                                                        true},
                                           EqualityCase{"greyAndRgbWhiteDrawAlike",
                                                        [] {
                                                            return Image::solid(Color::white(), {1, 1});
                                                        },
                                                        [] {
                                                            return Image::solid(Color::rgb(1, 1, 1), {1, 1});
                                                        },
                                                        true},
                                           EqualityCase{"otherColour",
                                                        [] {
                                                            return Image::solid(kRed, {2, 2});
                                                        },
                                                        [] {
                                                            return Image::solid(kBlue, {2, 2});
                                                        },
                                                        false},
                                           EqualityCase{
                                               "otherAlpha",
                                               [] {
                                                   return Image::solid(kRed, {2, 2});
                                               },
                                               [] {
                                                   return Image::solid(kRed.withAlphaComponent(0.5), {2, 2});
                                               },
                                               false},
                                           EqualityCase{"otherSize",
                                                        [] {
                                                            return Image::solid(kRed, {2, 2});
                                                        },
                                                        [] {
                                                            return Image::solid(kRed, {2, 3});
                                                        },
                                                        false},
                                           EqualityCase{"samePixelsOtherScale",
                                                        [] {
                                                            return Image::solid(kRed, {2, 2}, 2);
                                                        },
                                                        [] {
                                                            return Image::solid(kRed, {4, 4}, 1);
                                                        },
                                                        true},
                                           EqualityCase{"tintOfRedAndOfBlueInBlue",
                                                        [] {
                                                            return Image::solid(kRed, {3, 3})->tinted(kBlue);
                                                        },
                                                        [] {
                                                            return Image::solid(kBlue, {3, 3});
                                                        },
                                                        true},
                                           EqualityCase{"twoEmptyImages", [] { return Image::empty(); },
                                                        [] { return Image::empty(); }, true},
                                           EqualityCase{"emptyAndDrawn", [] { return Image::empty(); },
                                                        [] {
                                                            return Image::solid(kRed, {1, 1});
                                                        },
                                                        false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Png, RoundTripsPixelsAndRefusesOtherBytes) {
    Bitmap bitmap(3, 2, {10, 20, 30, 255});
    // A fully transparent pixel with a colour of its own must come back unchanged. Colour
    // multiplied by alpha would turn it into zeros and lose the 1, 2, 3.
    bitmap.set(2, 1, {1, 2, 3, 0});
    bitmap.set(0, 1, {200, 100, 50, 128});
    auto png = encodePng(bitmap);
    ASSERT_TRUE(png);
    // The PNG signature has the letters after one leading byte.
    EXPECT_EQ(png->view().substr(1, 3), "PNG");
    EXPECT_EQ(encodePng(bitmap), png); // deterministic
    EXPECT_EQ(decodePng(*png), bitmap);

    EXPECT_FALSE(encodePng(Bitmap()));
    EXPECT_FALSE(decodePng(platform::Data()));
    // The correct signature followed by rubbish gets past a check of the first bytes alone; the
    // next case is a real file cut in half.
    EXPECT_FALSE(decodePng(platform::Data::fromString("\x89PNG\r\n\x1a\n garbage")));
    EXPECT_FALSE(decodePng(platform::Data(png->data(), png->size() / 2)));
    EXPECT_FALSE(Image::withData(platform::Data::fromString("nope")));
}

// Builds the grey file with libpng directly, since encodePng starts from a Bitmap of RGBA pixels.
// That exercises the decoder on a format the encoder tests do not cover.
TEST(Png, DecodesGreyFilesAsOpaqueRgba) {
    const std::uint8_t grey[] = {0, 128};
    png_image image;
    // The libpng image structure has to be zeroed before use, and its version set, or the library
    // refuses it.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_GRAY;
    png_alloc_size_t size = 0;
    // A macro that stores the needed size in the variable passed to it, which is why size is given
    // here without an address. The row stride of 0 means tightly packed rows.
    ASSERT_TRUE(png_image_write_get_memory_size(image, size, 0, grey, 0, nullptr));
    std::vector<std::uint8_t> bytes(size);
    ASSERT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, grey, 0, nullptr));
    // The write call sets size to the number of bytes produced, so the buffer is trimmed to the
    // actual file.
    bytes.resize(size);
    auto decoded = decodePng(platform::Data(bytes));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->at(0, 0), (Pixel{0, 0, 0, 255}));
    // One grey value is repeated in the three colour channels, and alpha is filled in as 255.
    EXPECT_EQ(decoded->at(1, 0), (Pixel{128, 128, 128, 255}));
}

TEST(ImageDrawing, SolidColourHasTheContextsSizeScaleAndPixels) {
    auto image = Image::solid(Color::fromHex(0x2EBDBA, 0.5), {2, 1}, 3);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{2, 1}));
    EXPECT_EQ(image->scale(), 3);
    ASSERT_TRUE(image->bitmap());
    EXPECT_EQ(image->bitmap()->width, 6u);
    EXPECT_EQ(image->bitmap()->height, 3u);
    // The last pixel of the 6 by 3 bitmap. The hex colour splits into 46, 189 and 186, and an
    // alpha of 0.5 is 127.5 of 255, rounded up to 128.
    EXPECT_EQ(image->bitmap()->at(5, 2), (Pixel{46, 189, 186, 128}));
    EXPECT_EQ(image->renderingMode(), ImageRenderingMode::automatic);

    // A zero or negative side, or a zero scale, gives no image at all. The empty image below is
    // different: it exists, with size zero, but has no PNG data and cannot be tinted.
    EXPECT_FALSE(Image::solid(kRed, {0, 1}));
    EXPECT_FALSE(Image::solid(kRed, {-1, 1}));
    EXPECT_FALSE(Image::solid(kRed, {1, 1}, 0));
    EXPECT_EQ(Image::empty()->size(), (Size{0, 0}));
    EXPECT_FALSE(Image::empty()->pngData());
    EXPECT_FALSE(Image::empty()->tinted(kRed));
}

// The first pixel is opaque and the second transparent. The tint's half alpha turns 255 into 128
// in the first, and the second stays at 0 although the tint has alpha of its own.
TEST(ImageDrawing, TintKeepsOnlyTheShapeOfTheAlpha) {
    Bitmap shape(2, 1, {255, 255, 255, 255});
    shape.set(1, 0, {255, 0, 0, 0});
    auto tinted = Image::create(shape, 2)->tinted(Color::rgb(0, 1, 0, 0.5));
    ASSERT_TRUE(tinted);
    EXPECT_EQ(tinted->scale(), 2);
    // 2 by 1 pixels at scale 2 are 1 by 0.5 points.
    EXPECT_EQ(tinted->size(), (Size{1, 0.5}));
    EXPECT_EQ(tinted->bitmap()->at(0, 0), (Pixel{0, 255, 0, 128}));
    EXPECT_EQ(tinted->bitmap()->at(1, 0).alpha, 0);
}

// The target of 4 by 2 points at scale 2 is 8 by 4 pixels, so each source pixel covers four
// columns. Columns 3 and 4 lie on either side of the border and must show pure red and pure blue,
// with no blend.
TEST(ImageDrawing, ResizeDrawsOverTheWholeContext) {
    Bitmap two(2, 1, {255, 0, 0, 255});
    two.set(1, 0, {0, 0, 255, 255});
    auto resized = Image::create(two)->resized({4, 2}, 2);
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->size(), (Size{4, 2}));
    EXPECT_EQ(resized->bitmap()->width, 8u);
    EXPECT_EQ(resized->bitmap()->at(3, 3), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(resized->bitmap()->at(4, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_FALSE(Image::create(two)->resized({0, 2}, 1));
}

// The end radius is half the shorter side. For 8 by 4 it is 2, and the centre of the corner pixel
// lies about 2.12 from the centre of the arc, so the pixel is cleared.
TEST(ImageDrawing, CapsuleClipClearsTheCornersAndIsACircleForASquare) {
    auto wide = Image::solid(kRed, {8, 4})->capsuleClipped(1);
    ASSERT_TRUE(wide);
    const auto& b = *wide->bitmap();
    EXPECT_EQ(b.at(0, 0).alpha, 0);
    EXPECT_EQ(b.at(7, 3).alpha, 0);
    EXPECT_EQ(b.at(0, 2).alpha, 255); // the left end's middle is inside the half circle
    EXPECT_EQ(b.at(4, 0).alpha, 255); // the straight top edge
    auto square = Image::solid(kRed, {10, 10})->capsuleClipped(1);
    EXPECT_EQ(square->bitmap()->at(0, 1).alpha, 0);
    // For the 10 by 10 square the radius is 5. The centre of pixel (1, 1) is about 4.95 from the
    // middle and stays, while that of (0, 1) is about 5.70 away and goes.
    EXPECT_EQ(square->bitmap()->at(1, 1).alpha, 255);
    EXPECT_EQ(square->bitmap()->at(5, 0).alpha, 255);
    EXPECT_EQ(square->bitmap()->at(5, 5).alpha, 255);
    EXPECT_EQ(square->scale(), 1);
}

// A bundle folder of PNG files and an optional RenderingModes.json.
class NamedImages : public ::testing::Test {
protected:
    // The process id and the test's name in the folder keep runs side by side from sharing files.
    // Anything left by an earlier run under the same name is removed before the files are written.
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("velk-named-images-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "play_filled");
        // 2 by 2 points at scale 2 are written as a file of 4 by 4 pixels, which is the size that
        // look-ups report later.
        write("play_filled/32.png", *Image::solid(kRed, {2, 2}, 2)->pngData());
        write("Search.png", *Image::solid(kBlue, {3, 1})->pngData());
        write("Broken.png", platform::Data::fromString("not a png"));
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before the next look-up.
    void write(const std::string& name, const platform::Data& bytes) {
        std::ofstream(root_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // Opened from the folder at each call, so the sharing and remembering checked below does not
    // rely on a test holding on to one Bundle pointer.
    std::shared_ptr<platform::bundle::Bundle> bundle() const { return platform::bundle::Bundle::open(root_); }
    std::filesystem::path root_;
};

TEST_F(NamedImages, FindsPngByNameWithScaleOneAndRecordsTheName) {
    auto image = Image::named("play_filled/32", bundle());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->name(), "play_filled/32");
    EXPECT_EQ(image->scale(), 1);
    // The file was drawn at scale 2, but nothing in it says so, and the look-up uses scale 1.
    EXPECT_EQ(image->size(), (Size{4, 4})); // points equal pixels
    EXPECT_EQ(image->renderingMode(), ImageRenderingMode::automatic);
    EXPECT_TRUE(pngEqual(image, Image::solid(kRed, {4, 4})));

    EXPECT_FALSE(Image::named("Missing", bundle()));
    EXPECT_FALSE(Image::named("Broken", bundle()));
    EXPECT_FALSE(Image::named("", bundle()));
    // This path leads out of the folder and back to a Search.png that exists, so the refusal comes
    // from the form of the name and not from a missing file.
    EXPECT_FALSE(Image::named("../" + root_.filename().string() + "/Search", bundle()));
}

// The pixels are decoded when first asked for: the header alone gives the size, and a file whose
// pixels are damaged behind a good header gives an image of that size with no bitmap.
TEST_F(NamedImages, DecodesThePixelsAtTheirFirstUse) {
    auto good = *Image::solid(kBlue, {3, 2})->pngData();
    auto damaged = good;
    // The closing IEND chunk takes 12 bytes, so cutting 20 also reaches into the chunk before it.
    // The header at the start of the file stays whole.
    damaged.bytes().resize(good.size() - 20);
    write("Damaged.png", damaged);

    auto image = Image::named("Damaged", bundle());
    // Unlike the Broken file, which yields no image, this one has a readable header. The damage
    // shows only when the pixels are asked for.
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{3, 2}));
    EXPECT_FALSE(image->bitmap());
    EXPECT_FALSE(image->pngData());

    // A copy shares the one decode: its pixels are the original's.
    auto search = Image::named("Search", bundle());
    auto templated = search->withRenderingMode(ImageRenderingMode::alwaysTemplate);
    ASSERT_TRUE(templated->bitmap());
    // Compares addresses, not contents: equal pixels in two separate bitmaps would fail here.
    EXPECT_EQ(&*templated->bitmap(), &*search->bitmap());
    EXPECT_TRUE(pngEqual(search, Image::solid(kBlue, {3, 1})));
}

// The value 3 for Other is no mode, and it does not stop the two string entries beside it from
// being used.
TEST_F(NamedImages, TakesTheRenderingModeFromTheBundlesTable) {
    write("RenderingModes.json",
          platform::Data::fromString(R"({"play_filled/32": "template", "Search": "original", "Other": 3})"));
    EXPECT_EQ(Image::named("play_filled/32", bundle())->renderingMode(), ImageRenderingMode::alwaysTemplate);
    EXPECT_EQ(Image::named("Search", bundle())->renderingMode(), ImageRenderingMode::alwaysOriginal);

    // Read once per bundle and process: a table written after the first look-up is not read.
    write("RenderingModes.json", platform::Data::fromString(R"({"Search": "template"})"));
    // Still original, although the file now says template. A test that needs another table has to
    // use another folder.
    EXPECT_EQ(Image::named("Search", bundle())->renderingMode(), ImageRenderingMode::alwaysOriginal);
}

// A broken table costs the images their modes but not the look-up itself: both images are still
// found.
TEST_F(NamedImages, AnUnreadableRenderingModesTableLeavesEveryImageAutomatic) {
    write("RenderingModes.json", platform::Data::fromString("{ not json"));
    EXPECT_EQ(Image::named("Search", bundle())->renderingMode(), ImageRenderingMode::automatic);
    EXPECT_EQ(Image::named("play_filled/32", bundle())->renderingMode(), ImageRenderingMode::automatic);
}

// Only the top-level object's string values name modes; a later value of a name replaces its
// earlier one; a table that does not parse to its end names none. Plain tables and those with
// escapes, other bytes or a byte-order mark read alike.
TEST_F(NamedImages, ReadsOnlyTheTopLevelModesOfAWellFormedTable) {
    constexpr auto A = ImageRenderingMode::automatic;
    constexpr auto T = ImageRenderingMode::alwaysTemplate;
    constexpr auto O = ImageRenderingMode::alwaysOriginal;
    // Each row gives a table and the modes expected for Search and play_filled/32. In the row
    // where a later non-mode drops the name, Search is first original and then 7, so it ends up
    // automatic, while the other name keeps its template. In the row that is cut short, the
    // complete Search entry before the cut is discarded as well.
    struct Row {
        const char* name;
        const char* table;
        ImageRenderingMode search, play;
    } rows[] = {
        {"plain", R"({"Search": "original", "play_filled/32": "template"})", O, T},
        {"later value wins", R"({"Search": "original", "Search": "template"})", T, A},
        {"later non-mode drops", R"({"Search": "original", "Search": 7, "play_filled/32": "template"})", A, T},
        {"nested values ignored", R"({"a": {"Search": "template"}, "b": ["original"], "play_filled/32": "original"})", A, O},
        {"nested under the name drops it", R"({"Search": "template", "Search": {"x": "original"}})", A, A},
        {"top-level array", R"(["Search", "template"])", A, A},
        {"cut short", R"({"Search": "template", "play_filled/32": "orig)", A, A},
        {"trailing garbage", R"({"Search": "template"} x)", A, A},
        {"compact", R"({"Search":"template","play_filled/32":"original"})", T, O},
        {"every kind of space", "\t{\r\n \"Search\" :\t\"template\" ,\n\"play_filled/32\":\"original\"\n}\n", T, O},
        {"empty", "{}", A, A},
        {"escaped names", R"({"Se\u0061rch": "template", "play_filled\/32": "original"})", T, O},
        {"a name beyond ASCII", "{\"S\xc3\xb6k\": \"template\", \"Search\": \"original\"}", O, A},
        {"byte-order mark", "\xef\xbb\xbf{\"Search\": \"template\"}", T, A},
        {"trailing comma", R"({"Search": "template",})", A, A},
        {"missing colon", R"({"Search" "template"})", A, A},
        {"control character in a name", "{\"Se\x01\": \"template\", \"Search\": \"template\"}", A, A},
        {"empty file", "", A, A},
    };
    int i = 0;
    for (const auto& row : rows) {
        // Adds the row's name to failure messages, as the rows share the same checks in one test.
        SCOPED_TRACE(row.name);
        // Each row its own bundle: the table is kept per bundle for the process.
        const auto folder = root_ / ("row" + std::to_string(i++));
        std::filesystem::create_directories(folder / "play_filled");
        // The images are copied in because a mode can be read only from an image that was found;
        // the table alone would give nothing to ask.
        std::filesystem::copy_file(root_ / "Search.png", folder / "Search.png");
        std::filesystem::copy_file(root_ / "play_filled/32.png", folder / "play_filled/32.png");
        // Written before the bundle is opened and the first image looked up, since the table is
        // read only once.
        std::ofstream(folder / "RenderingModes.json") << row.table;
        auto rowBundle = platform::bundle::Bundle::open(folder);
        EXPECT_EQ(Image::named("Search", rowBundle)->renderingMode(), row.search);
        EXPECT_EQ(Image::named("play_filled/32", rowBundle)->renderingMode(), row.play);
    }
}

// A picture shown by many pages is decoded once while it is shown; a file written anew is read anew.
TEST_F(NamedImages, APictureInUseIsSharedAndARewrittenFileIsReadAgain) {
    auto first = Image::named("Search", bundle());
    ASSERT_TRUE(first);
    // Compares pointers: while first is held, a second look-up returns the same object and not an
    // equal copy.
    EXPECT_EQ(Image::named("Search", bundle()), first);
    EXPECT_NE(Image::named("play_filled/32", bundle()), first);
    // Removing the file first makes the rewrite a new file instead of new contents in the old one.
    std::filesystem::remove(root_ / "Search.png");
    write("Search.png", *Image::solid(kRed, {5, 1})->pngData());
    auto rewritten = Image::named("Search", bundle());
    ASSERT_TRUE(rewritten);
    // The new width of 5 is found although the earlier image is still held, so being in use does
    // not keep a replaced file's image in the look-up.
    EXPECT_EQ(rewritten->size(), (Size{5, 1}));
    EXPECT_EQ(first->size(), (Size{3, 1})) << "an image shown keeps its pixels";
}

TEST(ImageOrigin, RenderingModeAndUrlCopiesKeepThePixels) {
    auto image = Image::solid(kRed, {1, 1});
    auto url = platform::Url::parse("https://images.example.test/a.png");
    ASSERT_TRUE(url);
    // The second copy is made from the first, so the URL has to survive the change of rendering
    // mode.
    auto fromUrl = image->withURL(*url)->withRenderingMode(ImageRenderingMode::alwaysTemplate);
    EXPECT_EQ(fromUrl->url(), url);
    EXPECT_EQ(fromUrl->renderingMode(), ImageRenderingMode::alwaysTemplate);
    // Both calls return new images; the one they started from keeps its automatic mode and has no
    // URL.
    EXPECT_EQ(image->renderingMode(), ImageRenderingMode::automatic);
    EXPECT_FALSE(image->url());
    EXPECT_TRUE(pngEqual(image, fromUrl));
}

} // namespace
