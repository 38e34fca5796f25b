// The sample catalogue read with the app's own readers, through the REST kit.
#include <future>

#include <gtest/gtest.h>

#include "restkit/src/Core/Context.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/tovix/Categories/Category.hpp"
#include "restkit/src/tovix/Navigation/NavigationMainMenuList.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/Show/ShowURI.hpp"
#include "services/src/Services.hpp"

namespace {

class Catalogue : public restkit::Context {
public:
    explicit Catalogue(platform::Url base) : base_(std::move(base)) {}
    restkit::URL baseURL() const override { return base_; }

private:
    platform::Url base_;
};

class SampleCatalogue : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(services_.start()); }

    template <typename T> platform::Result<T, restkit::LoaderError> load(const restkit::ResourceURI& uri) {
        using R = platform::Result<T, restkit::LoaderError>;
        Catalogue context(*platform::Url::parse(services_.baseURL() + "/catalogue/"));
        auto resource = restkit::Resource<T>::create(uri, context);
        EXPECT_TRUE(resource);
        auto promise = std::make_shared<std::promise<R>>();
        auto future = promise->get_future();
        resource->load([promise](R result) { promise->set_value(std::move(result)); });
        EXPECT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        return future.get();
    }

    services::Services services_{services::Options{}};
};

TEST_F(SampleCatalogue, TheMenuHomeAndShowOfTheMainJobDecode) {
    auto menu = load<restkit::NavigationMainMenuList>(restkit::NavigationMainMenuItemURI("", ""));
    ASSERT_TRUE(menu) << menu.error().localizedDescription();
    EXPECT_GE(menu.value().items.size(), 4u);

    auto home = load<restkit::Category>(restkit::HomeURI(restkit::APIVersion::v2, false, false));
    ASSERT_TRUE(home) << home.error().localizedDescription();
    EXPECT_EQ(home.value().collections.size(), 8u);
    for (const auto& rail : home.value().collections) {
        EXPECT_EQ(rail.items().size(), 6u) << rail.title;
        for (const auto& item : rail.items()) {
            ASSERT_TRUE(item);
            ASSERT_TRUE(item->thumbnail());
            EXPECT_EQ(item->thumbnail()->rfind(services_.baseURL() + "/images/", 0), 0u)
                << *item->thumbnail();
        }
    }

    auto show = load<restkit::Show>(
        restkit::ShowURI("harbour-lights", std::nullopt, std::nullopt, true, std::nullopt));
    ASSERT_TRUE(show) << show.error().localizedDescription();
    EXPECT_EQ(show.value().title(), "Harbour Lights");
    EXPECT_FALSE(show.value().seriesList().empty());
}

} // namespace
