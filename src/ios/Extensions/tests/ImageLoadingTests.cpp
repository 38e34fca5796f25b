/*
 * Exercises image loading from path strings and packaged assets, through bare completions as well
 * as into image views. The main fixture installs a recording downloader, so a web load stays
 * pending until the test finishes it by request index, counted from 0 in the order the loads
 * started, and then runs the main queue. Image names are resolved without that wait: their result
 * is there when the loading call returns. Images the app should contain are first written as PNG
 * files into a temporary main bundle. A second fixture downloads over real HTTP from a loopback
 * server and has to wait for the answer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/bundle/Bundle.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"
#include "platform/vendor/imagecache/ImageManager.hpp"
#include "platform/vendor/imagecache/RecordingImageDownloader.hpp"
#include "platform/vendor/imagecache/tests/ScopedImageDownloader.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"
#include "src/ios/Extensions/UIImageLoading.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"
#include "testing/ProcessWide.hpp"

using platform::imagecache::RecordingImageDownloader;
using platform::ui::Color;
using platform::ui::Image;
using platform::ui::ImageView;
using tovix::LoadImageResult;
namespace UIImage = tovix::UIImage;

namespace {

// Every result a completion heard.
struct Heard {
    std::vector<LoadImageResult> results;
    // The callback keeps a raw pointer to this object, so a Heard must stay in place and outlive
    // any load that can still complete.
    tovix::LoadImageCompletion completion() {
        return [this](const LoadImageResult& r) { results.push_back(r); };
    }
    // Works only for a failed result. at() throws when fewer than i + 1 results have arrived, so
    // tests assert the count first.
    std::string message(std::size_t i = 0) const { return results.at(i).error().message(); }
};

// The app's main bundle in a temporary folder, with the images a test puts there.
class AppBundle {
public:
    AppBundle() {
        // mkdtemp overwrites the six X characters in place, which is why the pattern is a mutable
        // local string and not a temporary path.
        std::string pattern = (std::filesystem::temp_directory_path() / "velk-image-loading-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(folder_ / "Resources");
        bundle_.emplace(::testing::scopedMainBundle(folder_));
    }
    ~AppBundle() {
        // The bundle scope has to end before the folder goes, so that the main bundle is not still
        // set to a deleted directory.
        bundle_.reset();
        std::filesystem::remove_all(folder_);
    }
    void addImage(const std::string& name, const std::shared_ptr<Image>& image) {
        const auto path = folder_ / "Resources" / (name + ".png");
        // A name may contain slashes: "a/b" becomes Resources/a/b.png, and its parent folder has
        // to exist before the stream can open the file.
        std::filesystem::create_directories(path.parent_path());
        const auto png = image->pngData();
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete when addImage returns.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), png->size());
    }

private:
    std::filesystem::path folder_;
    std::optional<::testing::ScopedMainBundle> bundle_;
};

class ImageLoading : public testing::MainQueueTest {
protected:
    // The environment is set up before the downloader, and TearDown undoes the two in reverse.
    // Animation records are kept per process, so they are cleared here to let a test count just
    // its own.
    void SetUp() override {
        MainQueueTest::SetUp();
        uiEnvironment_.emplace(platform::ui::tests::scopedEnvironment());
        images_.emplace(platform::imagecache::tests::scopedImageDownloader(downloader_));
        platform::ui::ViewAnimation::clearRecords();
    }
    void TearDown() override {
        images_.reset();
        uiEnvironment_.reset();
        MainQueueTest::TearDown();
    }
    std::optional<platform::ui::tests::ScopedEnvironment> uiEnvironment_;
    std::optional<platform::imagecache::tests::ScopedImageDownloader> images_;
    // Built with the fixture object, which is before SetUp installs the scoped environment. Tests
    // compare pointers against it to show that the very same image came through.
    std::shared_ptr<Image> red_ = UIImage::withColor(Color::rgb(1, 0, 0), {2, 2});
    // The same object that SetUp installs, kept here so that tests can count its requests and
    // finish them.
    std::shared_ptr<RecordingImageDownloader> downloader_ = RecordingImageDownloader::create();
    AppBundle bundle_;
};

// A missing path is answered synchronously: the result is checked without running the queue, no
// token comes back and the downloader is not asked.
TEST_F(ImageLoading, AbsentPathFailsAtOnceWithoutToken) {
    Heard heard;
    EXPECT_EQ(UIImage::loadImagePath(std::nullopt, heard.completion()), nullptr);
    ASSERT_EQ(heard.results.size(), 1u);
    EXPECT_EQ(heard.message(), "image path was nil");
    // The error keeps its message out of its description.
    EXPECT_EQ(heard.results[0].error().localizedDescription(),
              platform::Error(heard.results[0].error()).bridgedDescription());
    EXPECT_EQ(heard.results[0].error().localizedDescription().find("nil"), std::string::npos);
    EXPECT_EQ(downloader_->requestCount(), 0u);
}

TEST_F(ImageLoading, WebSchemesDownloadOthersAreNames) {
    struct Case {
        const char* path;
        bool downloads;
    };
    const Case cases[] = {
        {"https://img.test/i/a.png", true}, {"http://img.test/a.png", true},
        {"HTTPS://img.test/a.png", false},  {"ftp://img.test/a.png", false},
        {"file:///tmp/a.png", false},       {"img.test/a.png", false},
        {"Account Circle", false},          {"https//img.test/a.png", false},
        {"tovix://show/1", false},
    };
    for (const auto& c : cases) {
        // The two web cases leave a download pending that points to this object, which dies at the
        // end of the iteration. Those requests must therefore not be finished later in this test.
        Heard heard;
        // The downloader is shared by all the cases, so its count keeps growing. Only the
        // difference shows what this case did: the second row goes from 1 to 2.
        const auto before = downloader_->requestCount();
        const auto token = UIImage::loadImagePath(std::string(c.path), heard.completion());
        EXPECT_EQ(token != nullptr, c.downloads) << c.path;
        EXPECT_EQ(downloader_->requestCount() - before, c.downloads ? 1u : 0u) << c.path;
        if (c.downloads) {
            EXPECT_TRUE(heard.results.empty()) << c.path;
            EXPECT_EQ(token->url().absoluteString(), c.path);
        } else {
            ASSERT_EQ(heard.results.size(), 1u) << c.path;
            EXPECT_EQ(heard.message(), std::string("unable to load image at path: ") + c.path);
        }
    }
}

// Indices 0, 1 and 2 are the three loads in the order they were started. An image is passed on as
// the same object and an error becomes a failed result.
TEST_F(ImageLoading, DownloadOutcomes) {
    Heard image, error, neither;
    UIImage::loadImagePath(std::string("https://img.test/a.png"), image.completion());
    UIImage::loadImagePath(std::string("https://img.test/b.png"), error.completion());
    UIImage::loadImagePath(std::string("https://img.test/c.png"), neither.completion());
    downloader_->completeWithImage(0, red_);
    downloader_->completeWithError(1, platform::Error::make("NSURLErrorDomain", -1001));
    downloader_->completeWithNeither(2);
    runUntilIdle();
    ASSERT_EQ(image.results.size(), 1u);
    EXPECT_EQ(image.results[0].value(), red_);
    ASSERT_EQ(error.results.size(), 1u);
    EXPECT_EQ(error.message(), "The operation couldn’t be completed. (NSURLErrorDomain error -1001.)");
    // An answer with neither image nor error does not call the completion at all, so a caller
    // cannot count on hearing back from each download.
    EXPECT_TRUE(neither.results.empty());
}

// Cancelling wins over a late answer: request 0 is still finished with an image, but the
// completion stays silent. Cancelling a null token does nothing, so a caller can pass on whatever
// loadImagePath returned.
TEST_F(ImageLoading, CancelledDownloadNeverCompletes) {
    Heard heard;
    auto token = UIImage::loadImagePath(std::string("https://img.test/a.png"), heard.completion());
    UIImage::cancelImageDownload(token);
    UIImage::cancelImageDownload(nullptr);
    EXPECT_TRUE(token->isCancelled());
    downloader_->completeWithImage(0, red_);
    runUntilIdle();
    EXPECT_TRUE(heard.results.empty());
}

TEST_F(ImageLoading, DesignIconThenAppImage) {
    const auto icon = plume::PlumeImageAsset::Radio::vector();
    // Puts a red image into the app under the icon's own name, so that both sources could answer
    // and the test shows which one is tried first.
    bundle_.addImage(icon.name, red_);
    bundle_.addImage("Only In App", red_);

    Heard fromIcons;
    UIImage::loadImagePath(icon.name, fromIcons.completion());
    ASSERT_EQ(fromIcons.results.size(), 1u);
    ASSERT_TRUE(fromIcons.results[0].isSuccess());
    EXPECT_TRUE(tovix::isEqualToImage(*fromIcons.results[0].value(), *icon.imageOrNil()));
    // Without this check the test would also pass if the icon happened to look like the red image,
    // and would then say nothing about the order.
    EXPECT_FALSE(tovix::isEqualToImage(*fromIcons.results[0].value(), *red_));

    Heard fromApp;
    UIImage::loadImagePath(std::string("Only In App"), fromApp.completion());
    ASSERT_EQ(fromApp.results.size(), 1u);
    ASSERT_TRUE(fromApp.results[0].isSuccess());
    EXPECT_TRUE(tovix::isEqualToImage(*fromApp.results[0].value(), *red_));
}

// The asset is asked for once before its file exists and again afterwards, so a miss must not be
// remembered. The 4 by 2 source comes back as 4 by 2 at scale 1, with equal pixels and its asset
// name still attached.
TEST_F(ImageLoading, PackagedAssetImagesAreRedrawnAtScaleOne) {
    EXPECT_EQ(UIImage::withAsset(tovix::VelkImageAsset::closedCaptions), nullptr);
    const auto source = UIImage::withColor(Color::rgb(0, 1, 0), {4, 2});
    bundle_.addImage(std::string(platform::rawValue(tovix::VelkImageAsset::closedCaptions)), source);
    const auto image = UIImage::withAsset(tovix::VelkImageAsset::closedCaptions);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), 1);
    EXPECT_EQ(image->size(), (platform::ui::Size{4, 2}));
    EXPECT_EQ(image->renderingMode(), platform::ui::ImageRenderingMode::automatic);
    EXPECT_EQ(image->name(), "Rating_Closed_Captions");
    EXPECT_TRUE(tovix::isEqualToImage(*image, *source));
    // A present icon comes back as the package's image.
    bundle_.addImage("heart", source);
    EXPECT_TRUE(tovix::isEqualToImage(*UIImage::icon(tovix::VelkIconAsset::heart), *source));
}

TEST_F(ImageLoading, TheGivenConfigurationDecidesTheWebSchemes) {
    // Narrows the web schemes to https. The http path, which downloads in the scheme table above,
    // is now treated as an image name and fails at once, while the https load starts and is left
    // pending.
    struct OnlyHttps : tovix::VelkConfig {
        OnlyHttps() : VelkConfig(nullptr) {}
        std::vector<std::string> webSchemes() const override { return {"https"}; }
    };
    const auto config = std::make_shared<OnlyHttps>();
    Heard http, https;
    EXPECT_EQ(UIImage::loadImagePath(std::string("http://img.test/a.png"), config, http.completion()),
              nullptr);
    EXPECT_NE(UIImage::loadImagePath(std::string("https://img.test/a.png"), config, https.completion()),
              nullptr);
    ASSERT_EQ(http.results.size(), 1u);
    EXPECT_EQ(http.message(), "unable to load image at path: http://img.test/a.png");
}

// A failed load does not clear the view: the earlier image stays, the completion still receives
// the error, and no download token is stored on the view.
TEST_F(ImageLoading, ViewKeepsItsImageOnFailureAndTheCallerHearsIt) {
    auto view = ImageView::create(red_);
    Heard heard;
    tovix::loadImagePath(view, "", std::nullopt, false, heard.completion());
    ASSERT_EQ(heard.results.size(), 1u);
    EXPECT_EQ(heard.message(), "unable to load image at path: ");
    EXPECT_EQ(view->image(), red_);
    EXPECT_EQ(tovix::imageDownloadToken(*view), nullptr);
}

// Nothing is shown while the download is pending. The answer then sets both image and tint, and
// with the animation flag false no animation is recorded.
TEST_F(ImageLoading, ViewSetsImageThenTint) {
    auto view = ImageView::create();
    Heard heard;
    tovix::loadImagePath(view, "https://img.test/a.png", Color::rgb(0, 1, 0), false, heard.completion());
    EXPECT_EQ(view->image(), nullptr);
    downloader_->completeWithImage(0, red_);
    runUntilIdle();
    EXPECT_EQ(view->image(), red_);
    EXPECT_EQ(view->ownTintColor(), Color::rgb(0, 1, 0));
    ASSERT_EQ(heard.results.size(), 1u);
    EXPECT_EQ(heard.results[0].value(), red_);
    EXPECT_TRUE(platform::ui::ViewAnimation::records().empty());
}

TEST_F(ImageLoading, AnimatedLoadCrossDissolvesForAThirdOfASecond) {
    auto view = ImageView::create();
    bundle_.addImage("Poster", red_);
    // The name is found in the bundle, so the image and its transition are in place when this
    // returns and the queue need not run.
    tovix::loadImagePath(view, "Poster", std::nullopt, true);
    ASSERT_TRUE(view->image());
    EXPECT_TRUE(tovix::isEqualToImage(*view->image(), *red_));
    EXPECT_FALSE(view->ownTintColor());
    const auto& records = platform::ui::ViewAnimation::records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, platform::ui::ViewAnimationRecord::Kind::transition);
    EXPECT_EQ(records[0].duration, 0.3);
    EXPECT_TRUE(records[0].options.contains(platform::ui::AnimationOptions::transitionCrossDissolve));
    EXPECT_EQ(records[0].transitionView.lock(), view);
}

// Request 0 is the old load and request 1 the new one. Starting the second cancels the first token
// and replaces it on the view. The answers are then given in reverse order, so a late old image
// would overwrite the new one if cancelling had no effect.
TEST_F(ImageLoading, ANewLoadCancelsThePendingOne) {
    auto view = ImageView::create();
    Heard first, second;
    tovix::loadImagePath(view, "https://img.test/old.png", std::nullopt, false, first.completion());
    const auto oldToken = tovix::imageDownloadToken(*view);
    ASSERT_TRUE(oldToken);
    tovix::loadImagePath(view, "https://img.test/new.png", std::nullopt, false, second.completion());
    EXPECT_TRUE(oldToken->isCancelled());
    EXPECT_NE(tovix::imageDownloadToken(*view), oldToken);
    // The stale answer arrives after the new one: only the new image shows.
    const auto blue = UIImage::withColor(Color::rgb(0, 0, 1));
    downloader_->completeWithImage(1, blue);
    downloader_->completeWithImage(0, red_);
    runUntilIdle();
    EXPECT_EQ(view->image(), blue);
    EXPECT_TRUE(first.results.empty());
    EXPECT_EQ(second.results.size(), 1u);
    // A finished token stays in the slot; cancelling it changes nothing.
    tovix::cancelImageLoad(*view);
    EXPECT_EQ(view->image(), blue);
}

// The view stands for the address it was asked to load from the load's start, the previous
// image still showing; a path that names an icon asks for no address.
TEST_F(ImageLoading, TheViewRecordsTheAddressItWasAskedFor) {
    auto view = ImageView::create(red_);
    tovix::loadImagePath(view, "https://img.test/images/ZW1007A001S00?width=640", std::nullopt);
    EXPECT_EQ(view->image(), red_);
    ASSERT_TRUE(view->requestedImageURL());
    EXPECT_EQ(view->requestedImageURL()->absoluteString(), "https://img.test/images/ZW1007A001S00?width=640");
    downloader_->completeWithImage(0, UIImage::withColor(Color::rgb(0, 0, 1)));
    runUntilIdle();
    ASSERT_TRUE(view->requestedImageURL());
    EXPECT_EQ(view->requestedImageURL()->absoluteString(), "https://img.test/images/ZW1007A001S00?width=640");
    // Leaves this load pending, so that the next one has an address to clear from the view.
    tovix::loadImagePath(view, "https://img.test/images/ZW1009C002S00", std::nullopt);
    tovix::loadImagePath(view, "Account Circle", std::nullopt);
    EXPECT_FALSE(view->requestedImageURL());
}

// Cancels through the view instead of a token. The answer that still arrives changes neither the
// view nor the completion's list.
TEST_F(ImageLoading, CancelImageLoadStopsThePendingDownload) {
    auto view = ImageView::create();
    Heard heard;
    tovix::loadImagePath(view, "https://img.test/a.png", std::nullopt, false, heard.completion());
    tovix::cancelImageLoad(*view);
    downloader_->completeWithImage(0, red_);
    runUntilIdle();
    EXPECT_EQ(view->image(), nullptr);
    EXPECT_TRUE(heard.results.empty());
}

TEST_F(ImageLoading, APendingLoadKeepsTheViewAlive) {
    std::weak_ptr<ImageView> weak;
    {
        auto view = ImageView::create();
        weak = view;
        tovix::loadImagePath(view, "https://img.test/a.png", std::nullopt);
    }
    // The local owner is gone, so what keeps the view alive here is the load itself. A screen that
    // drops its view does not end the download by doing so.
    EXPECT_FALSE(weak.expired());
    downloader_->completeWithImage(0, red_);
    runUntilIdle();
    auto view = weak.lock();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->image(), red_);
}

// One real download from the loopback server through the image library.
class ImageLoadingOverHTTP : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        // Uses a real image manager in place of the recorder, so requests go over the network
        // stack and cannot be finished by index.
        images_.emplace(platform::imagecache::tests::scopedImageDownloader(platform::imagecache::ImageManager::create()));
    }
    void TearDown() override {
        images_.reset();
        MainQueueTest::TearDown();
    }
    std::optional<platform::imagecache::tests::ScopedImageDownloader> images_;
    testing::LoopbackServer server_;
};

TEST_F(ImageLoadingOverHTTP, ServedPngReachesTheViewAndAMissingOneFails) {
    const auto png = UIImage::withColor(Color::rgb(0, 0, 1), {3, 2})->pngData();
    server_.route("GET", "/i/poster.png",
                  testing::ScriptedResponse::text(200, png->toString()).header("Content-Type", "image/png"));
    auto view = ImageView::create();
    Heard heard;
    tovix::loadImagePath(view, server_.url("/i/poster.png"), std::nullopt, false, heard.completion());
    // The answer comes from a socket, so an idle main queue does not mean the load is over. The
    // test waits for the result itself.
    ASSERT_TRUE(runUntil([&] { return !heard.results.empty(); }));
    ASSERT_TRUE(heard.results[0].isSuccess());
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->size(), (platform::ui::Size{3, 2}));

    Heard missing;
    // No route is registered for this path, so the server answers 404, and that status has to
    // appear in the error message.
    UIImage::loadImagePath(server_.url("/i/missing.png"), missing.completion());
    ASSERT_TRUE(runUntil([&] { return !missing.results.empty(); }));
    EXPECT_EQ(missing.message(), "Download failed with HTTP status 404");
}

} // namespace
