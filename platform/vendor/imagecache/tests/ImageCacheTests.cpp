/*
 * Tests the image library in two halves. The first runs ImageManager against a loopback server to
 * check decoding, caching, failures and cancelling over real HTTP. The second installs a
 * RecordingImageDownloader as the shared one and drives the view functions, completing requests in
 * whatever order a case needs. Results arrive through the main queue, so a test has to pump it
 * with runUntil or runUntilIdle before it checks what was heard.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ui/Png.hpp"
#include "platform/vendor/imagecache/ImageManager.hpp"
#include "platform/vendor/imagecache/RecordingImageDownloader.hpp"
#include "platform/vendor/imagecache/WebImage.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"
#include "platform/vendor/imagecache/tests/ScopedImageDownloader.hpp"

using namespace platform;
using namespace platform::imagecache;

namespace {

// Makes a valid PNG of one solid colour; the tests look only at its size.
std::string pngBytes(std::size_t width, std::size_t height) {
    auto data = ui::encodePng(ui::Bitmap(width, height, ui::Pixel{255, 0, 0, 255}));
    return data->toString();
}

std::shared_ptr<ui::Image> solidImage(double side) {
    return ui::Image::solid(ui::Color::grey(1), {side, side});
}

Url url(const std::string& text) {
    return *Url::parse(text);
}

// Records what a completion received. The call count tells "never called" from "called with
// neither image nor error", which leave the other fields alike.
struct Heard {
    int calls = 0;
    std::shared_ptr<ui::Image> image;
    std::optional<Error> error;
    DownloadCompletion completion() {
        // Captures this, so a Heard has to outlive the requests it listens to.
        return [this](std::shared_ptr<ui::Image> i, std::optional<Error> e) {
            ++calls;
            image = std::move(i);
            error = std::move(e);
        };
    }
};

// Each test has its own server and its own manager, and so starts with an empty cache.
class HTTPImageManagerTest : public testing::MainQueueTest {
protected:
    testing::LoopbackServer server_;
    std::shared_ptr<ImageManager> manager_ = ImageManager::create();
};

TEST_F(HTTPImageManagerTest, ServedPngDecodesToItsSizeOnTheMainQueueAndIsCached) {
    server_.route("GET", "/images/poster.png",
                  testing::ScriptedResponse::text(200, pngBytes(6, 4)).header("Content-Type", "image/png"));
    Heard heard;
    auto token = manager_->download(url(server_.url("/images/poster.png")), heard.completion());
    ASSERT_TRUE(runUntil([&] { return heard.calls > 0; }));
    ASSERT_TRUE(heard.image);
    // Width and height differ, so swapped dimensions would show.
    EXPECT_EQ(heard.image->size().width, 6);
    EXPECT_EQ(heard.image->size().height, 4);
    EXPECT_EQ(heard.image->url()->absoluteString(), server_.url("/images/poster.png"));
    EXPECT_TRUE(token->isFinished());

    Heard again;
    // The same URL again, now answered from the cache. The completion is only posted, so no call
    // is counted until the queue is pumped.
    manager_->download(url(server_.url("/images/poster.png")), again.completion());
    EXPECT_EQ(again.calls, 0) << "a cache hit still answers in a later turn";
    runUntilIdle();
    EXPECT_EQ(again.calls, 1);
    // The very same image object comes back, and the server's count of 1 shows that no second
    // request was made.
    EXPECT_EQ(again.image, heard.image);
    EXPECT_EQ(server_.requestCount(), 1u);
}

// An answer that gives no image. The code is compared only when an error arrived, so the "neither"
// cases leave it at 0.
struct FailureCase {
    std::string name;
    testing::ScriptedResponse response;
    bool expectError;
    std::int64_t code;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class HTTPImageFailureTest : public HTTPImageManagerTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HTTPImageFailureTest, Reports) {
    server_.route("GET", "/images/x.png", GetParam().response);
    Heard heard;
    manager_->download(url(server_.url("/images/x.png")), heard.completion());
    ASSERT_TRUE(runUntil([&] { return heard.calls > 0; }));
    EXPECT_FALSE(heard.image);
    // Must match before the code is read: status 204 and an empty 200 body are expected to give no
    // error at all.
    ASSERT_EQ(heard.error.has_value(), GetParam().expectError);
    if (heard.error) {
        EXPECT_EQ(heard.error->code(), GetParam().code);
        EXPECT_EQ(heard.error->domain(), "platform.imagecache");
    }
    // No failure may leave an entry behind, or a later request would be answered from the cache.
    EXPECT_EQ(manager_->cache().count(), 0u);
}

// Covers the ways to end without an image: a status outside 200 to 299 gives that status as code,
// undecodable bytes give the library's own code, and an empty answer gives no error.
INSTANTIATE_TEST_SUITE_P(
    Answers, HTTPImageFailureTest,
    ::testing::Values(FailureCase{"NotFound", testing::ScriptedResponse::text(404, "no"), true, 404},
                      FailureCase{"NotAPng", testing::ScriptedResponse::text(200, "hello"), true,
                                  ImageCacheError::undecodable},
                      FailureCase{"NoContentIsNeither", testing::ScriptedResponse::text(204, ""), false, 0},
                      FailureCase{"EmptyBodyIsNeither", testing::ScriptedResponse::text(200, ""), false, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(HTTPImageManagerTest, CancelledDownloadNeverCompletes) {
    auto response = testing::ScriptedResponse::text(200, pngBytes(2, 2));
    server_.route("GET", "/images/slow.png", response);
    Heard heard;
    auto token = manager_->download(url(server_.url("/images/slow.png")), heard.completion());
    // The test has not pumped the main queue since the download began, so the cancel comes before
    // any completion, however fast the server answered.
    token->cancel();
    // A second download of another image shows the session has settled.
    server_.route("GET", "/images/other.png", response);
    Heard other;
    manager_->download(url(server_.url("/images/other.png")), other.completion());
    ASSERT_TRUE(runUntil([&] { return other.calls > 0; }));
    // Runs whatever the cancelled request may still have queued, so the zero below is not just a
    // matter of timing.
    runUntilIdle();
    EXPECT_EQ(heard.calls, 0);
    EXPECT_TRUE(token->isCancelled());
}

// The returned token is dropped at once; the request's own hold on it keeps the completion alive.
TEST_F(HTTPImageManagerTest, DroppedTokenStillCompletes) {
    server_.route("GET", "/images/a.png", testing::ScriptedResponse::text(200, pngBytes(1, 1)));
    Heard heard;
    manager_->download(url(server_.url("/images/a.png")), heard.completion());
    ASSERT_TRUE(runUntil([&] { return heard.calls > 0; }));
    EXPECT_TRUE(heard.image);
}

// Replaces the shared downloader with a recorder for the length of each test, so no image request
// reaches the network and each answer waits for the test.
class WebImageTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        // The recorder is built with the fixture, before SetUp runs, and is ready to be installed
        // here.
        imagesScope_.emplace(tests::scopedImageDownloader(recorder_));
    }
    void TearDown() override {
        // Undone before the base class tears down, in the reverse order of SetUp.
        imagesScope_.reset();
        MainQueueTest::TearDown();
    }
    std::optional<tests::ScopedImageDownloader> imagesScope_;
    std::shared_ptr<RecordingImageDownloader> recorder_ = RecordingImageDownloader::create();
};

TEST_F(WebImageTest, CancelledRequestNeverCompletesEvenWhenAnswered) {
    Heard heard;
    auto token = recorder_->download(url("https://img.test/a.png"), heard.completion());
    token->cancel();
    // The recorder still posts this answer; the cancelled token refuses to finish, so the
    // completion is not called.
    recorder_->completeWithImage(0, solidImage(1));
    runUntilIdle();
    EXPECT_EQ(heard.calls, 0);
}

TEST_F(WebImageTest, LaterRequestOnTheSameImageViewWinsOverALateOldAnswer) {
    auto view = ui::ImageView::create();
    Heard heard;
    setImage(view, url("https://img.test/old.png"), nullptr, heard.completion());
    // Uses the same slot as the line above, so the first token is cancelled before the second
    // request is recorded.
    setImage(view, url("https://img.test/new.png"), nullptr, heard.completion());
    ASSERT_EQ(recorder_->requestCount(), 2u);
    EXPECT_TRUE(recorder_->requests()[0].token->isCancelled());

    auto fresh = solidImage(2);
    recorder_->completeWithImage(1, fresh);
    // The old answer is queued last; if its token had not been cancelled, it would overwrite the
    // fresh image.
    recorder_->completeWithImage(0, solidImage(3));
    runUntilIdle();
    EXPECT_EQ(view->image(), fresh);
    EXPECT_EQ(heard.calls, 1);
    // One assignment in all: no placeholder was given, so neither setImage call touched the image,
    // and only the fresh answer did.
    EXPECT_EQ(view->imageAssignments(), 1);
}

TEST_F(WebImageTest, ButtonStatesHaveTheirOwnSlots) {
    auto button = ui::Button::create();
    setImage(button, url("https://img.test/n.png"), ui::ControlState::normal());
    setImage(button, url("https://img.test/s.png"), ui::ControlState::selected());
    // The third request shares the normal state's slot with the first, so it cancels request 0 and
    // leaves request 1, for the selected state, pending.
    setImage(button, url("https://img.test/n2.png"), ui::ControlState::normal());
    EXPECT_TRUE(recorder_->requests()[0].token->isCancelled());
    EXPECT_FALSE(recorder_->requests()[1].token->isCancelled());
    auto selected = solidImage(1), normal = solidImage(2);
    recorder_->completeWithImage(1, selected);
    // Answers the cancelled request between the two live ones; neither state may end up with this
    // image.
    recorder_->completeWithImage(0, solidImage(5));
    recorder_->completeWithImage(2, normal);
    runUntilIdle();
    EXPECT_EQ(button->image(ui::ControlState::selected()), selected);
    EXPECT_EQ(button->image(ui::ControlState::normal()), normal);
}

// An answer without image or error changes nothing: the view keeps its picture and the caller's
// completion stays silent.
TEST_F(WebImageTest, NeitherCallsNothingAndKeepsTheImage) {
    auto view = ui::ImageView::create();
    auto shown = solidImage(4);
    view->setImage(shown);
    Heard heard;
    setImage(view, url("https://img.test/a.png"), nullptr, heard.completion());
    recorder_->completeWithNeither(0);
    runUntilIdle();
    EXPECT_EQ(heard.calls, 0);
    EXPECT_EQ(view->image(), shown);
}

// Unlike "neither", an error does reach the caller, though the view keeps its picture here too.
TEST_F(WebImageTest, ErrorKeepsTheImageAndReachesTheCaller) {
    auto view = ui::ImageView::create();
    auto shown = solidImage(4);
    view->setImage(shown);
    Heard heard;
    setImage(view, url("https://img.test/a.png"), nullptr, heard.completion());
    recorder_->completeWithError(0, Error(ImageCacheError(500)));
    runUntilIdle();
    EXPECT_EQ(heard.calls, 1);
    EXPECT_EQ(heard.error->localizedDescription(), "Download failed with HTTP status 500");
    EXPECT_EQ(view->image(), shown);
}

TEST_F(WebImageTest, AbsentURLCancelsThePendingLoadAndShowsThePlaceholder) {
    auto view = ui::ImageView::create();
    setImage(view, url("https://img.test/a.png"));
    auto placeholder = solidImage(1);
    // With no URL the placeholder is shown at once and the pending token is cancelled.
    setImage(view, std::nullopt, placeholder);
    EXPECT_TRUE(recorder_->requests()[0].token->isCancelled());
    recorder_->completeWithImage(0, solidImage(2));
    runUntilIdle();
    EXPECT_EQ(view->image(), placeholder);
    // Still the first request alone: an absent URL never gets as far as the downloader.
    EXPECT_EQ(recorder_->requestCount(), 1u);
}

// The view stands for the address it was asked for from the request on: while the previous
// image still shows, once the new one arrives, and no longer once it is asked for none.
TEST_F(WebImageTest, TheViewRecordsTheAddressItWasAskedFor) {
    auto view = ui::ImageView::create();
    setImage(view, url("https://img.test/images/ZW1001A002S00"));
    recorder_->completeWithImage(0, solidImage(1)->withURL(url("https://img.test/images/ZW1001A002S00")));
    runUntilIdle();
    const auto previous = view->image();
    setImage(view, url("https://img.test/images/ZW1007A001S00"));
    // The second request is pending, so the old image still shows while the recorded address has
    // already changed.
    EXPECT_EQ(view->image(), previous);
    ASSERT_TRUE(view->requestedImageURL());
    EXPECT_EQ(view->requestedImageURL()->absoluteString(), "https://img.test/images/ZW1007A001S00");
    recorder_->completeWithImage(1, solidImage(2)->withURL(url("https://img.test/images/ZW1007A001S00")));
    runUntilIdle();
    EXPECT_NE(view->image(), previous);
    ASSERT_TRUE(view->requestedImageURL());
    EXPECT_EQ(view->requestedImageURL()->absoluteString(), "https://img.test/images/ZW1007A001S00");
    // Asking for no URL clears the recorded address, even though a placeholder is shown.
    setImage(view, std::nullopt, solidImage(3));
    EXPECT_FALSE(view->requestedImageURL());
}

TEST_F(WebImageTest, CancelImageLoadStopsTheViewsRequest) {
    auto view = ui::ImageView::create();
    setImage(view, url("https://img.test/a.png"));
    cancelImageLoad(*view);
    recorder_->completeWithImage(0, solidImage(2));
    runUntilIdle();
    EXPECT_FALSE(view->image());
    // Cancelling leaves the token in its slot, so it can still be read and reports that it was
    // cancelled.
    EXPECT_TRUE(currentToken(*view)->isCancelled());
}

} // namespace
