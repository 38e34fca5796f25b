/*
 * Checks that an image request reaches the installed loader with its URL and view, and goes
 * nowhere without one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "design-components/src/common/RemoteImageLoading.hpp"
#include "testing/MainQueuePump.hpp"

namespace plume::tests {
namespace {

// Records each request and loads nothing, so the test needs no server behind its URL.
struct RecordingLoader final : RemoteImageLoading {
    std::vector<std::pair<std::string, std::shared_ptr<platform::ui::ImageView>>> requests;
    void loadImage(const platform::Url& url, const std::shared_ptr<platform::ui::ImageView>& view) override {
        requests.emplace_back(url.absoluteString(), view);
    }
};

class RemoteImage : public ::testing::MainQueueTest {
protected:
    void TearDown() override {
        // The loader slot is static and outlives the test, so without this the recording loader
        // would stay installed for whichever test runs next in the process.
        setRemoteImageLoading(nullptr);
        MainQueueTest::TearDown();
    }
};

TEST_F(RemoteImage, GoesToTheInstalledLoaderOrNowhere) {
    auto view = platform::ui::ImageView::create();
    auto url = *platform::Url::parse("http://127.0.0.1/image.png");
    setImage(view, url); // nothing installed: nothing happens
    EXPECT_EQ(view->image(), nullptr);
    auto loader = std::make_shared<RecordingLoader>();
    setRemoteImageLoading(loader);
    setImage(view, url);
    ASSERT_EQ(loader->requests.size(), 1u);
    EXPECT_EQ(loader->requests[0].first, "http://127.0.0.1/image.png");
    EXPECT_EQ(loader->requests[0].second, view);
}

} // namespace
} // namespace plume::tests
