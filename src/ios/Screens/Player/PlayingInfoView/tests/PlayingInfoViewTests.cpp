#include "src/ios/Screens/Player/PlayingInfoView/VelkPlayingInfoView.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "platform/vendor/imagecache/ImageDownloader.hpp"
#include "platform/vendor/imagecache/tests/ScopedImageDownloader.hpp"

namespace tovix::tests {
namespace {

using platform::imagecache::ImageDownloadToken;

// Records every download and answers only when the test says so, in any order.
struct RecordingDownloader : platform::imagecache::ImageDownloader {
    struct Pending {
        std::shared_ptr<ImageDownloadToken> token;
        platform::imagecache::DownloadCompletion completion;
    };
    std::vector<Pending> pending;
    std::vector<std::pair<std::shared_ptr<platform::ui::Image>, std::string>> made;
    std::shared_ptr<ImageDownloadToken>
    download(const platform::Url& url, platform::imagecache::DownloadCompletion completion) override {
        auto token = std::make_shared<ImageDownloadToken>(url);
        pending.push_back({token, std::move(completion)});
        return token;
    }
    // Answers the nth download with an image named after its address.
    void answer(std::size_t n) {
        auto p = pending.at(n);
        if (!p.token->finish())
            return;
        auto image = platform::ui::Image::solid(platform::ui::Color::white(), {4, 4});
        made.emplace_back(image, p.token->url().absoluteString());
        platform::dispatch::DispatchQueue::main()->async([p, image] { p.completion(image, std::nullopt); });
    }
};

class KeyArtTest : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        registerVelkPlayingInfoViewLayout();
        loader = std::make_shared<RecordingDownloader>();
        imagesScope_.emplace(platform::imagecache::tests::scopedImageDownloader(loader));
        view = VelkPlayingInfoView::create();
    }
    void TearDown() override {
        imagesScope_.reset();
        platform::ui::LayoutFactories::reset();
        UiTest::TearDown();
    }
    std::optional<platform::imagecache::tests::ScopedImageDownloader> imagesScope_;
    std::string shown() const {
        auto image = view->keyartImageViewForTesting()->image();
        if (!image)
            return "(none)";
        for (auto& [made, url] : loader->made)
            if (made == image)
                return url;
        return "(another image)";
    }
    static VelkPlayerMediaInfo info(std::optional<std::string> path) {
        return VelkPlayerMediaInfo{"Title", "Description", std::move(path), VelkClassificationType::PG};
    }

    std::shared_ptr<RecordingDownloader> loader;
    std::shared_ptr<VelkPlayingInfoView> view;
};

const std::string kFirst = "https://images.test/first.jpg";
const std::string kSecond = "https://images.test/second.jpg";

TEST_F(KeyArtTest, NoInformationKeepsTheImage) {
    view->refreshMediaInfo(info(kFirst));
    loader->answer(0);
    runUntilIdle();
    EXPECT_EQ(shown(), kFirst);
    view->refreshMediaInfo(std::nullopt);
    runUntilIdle();
    EXPECT_EQ(shown(), kFirst);
    EXPECT_EQ(loader->pending.size(), 1u);
}

TEST_F(KeyArtTest, InformationWithoutAPathClearsTheImageAndDropsALoadInFlight) {
    view->refreshMediaInfo(info(kFirst));
    loader->answer(0);
    runUntilIdle();
    view->refreshMediaInfo(info(kSecond));
    view->refreshMediaInfo(info(std::nullopt));
    EXPECT_EQ(shown(), "(none)");
    loader->answer(1);
    runUntilIdle();
    EXPECT_EQ(shown(), "(none)");
}

TEST_F(KeyArtTest, OfTwoQuickPathsTheLaterWinsWhateverOrderTheyAnswer) {
    view->refreshMediaInfo(info(kFirst));
    view->refreshMediaInfo(info(kSecond));
    ASSERT_EQ(loader->pending.size(), 2u);
    EXPECT_TRUE(loader->pending[0].token->isCancelled());
    loader->answer(1);
    loader->answer(0);
    runUntilIdle();
    EXPECT_EQ(shown(), kSecond);
}

} // namespace
} // namespace tovix::tests
