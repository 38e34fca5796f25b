// Velk_tovix: the app's entry point on Linux. With no arguments it starts the local
// services on 127.0.0.1, loads the main menu, the home page and one show through the
// REST kit, and prints them as an outline. It grows into the device shell as the
// screens arrive.
#include <chrono>
#include <cstdio>
#include <future>
#include <iostream>
#include <string>

#include "restkit/src/Core/Context.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/tovix/Categories/Category.hpp"
#include "restkit/src/tovix/Navigation/NavigationMainMenuList.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/Show/ShowURI.hpp"
#include "services/src/Services.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"

namespace {

template <typename T>
platform::Result<T, restkit::LoaderError> load(const restkit::ResourceURI& uri,
                                               const restkit::Context& context) {
    using R = platform::Result<T, restkit::LoaderError>;
    auto resource = restkit::Resource<T>::create(uri, context);
    if (!resource)
        return R::failure(restkit::LoaderError::unknowError());
    auto promise = std::make_shared<std::promise<R>>();
    auto future = promise->get_future();
    resource->load([promise](R result) { promise->set_value(std::move(result)); });
    if (future.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
        return R::failure(restkit::LoaderError::unknowError());
    return future.get();
}

std::string text(const std::optional<std::string>& value, const char* fallback = "(untitled)") {
    return value && !value->empty() ? *value : fallback;
}

void printMenu(const std::vector<restkit::NavigationMainMenuItem>& items, int depth) {
    for (const auto& item : items) {
        std::cout << std::string(2 * depth + 2, ' ') << "- " << text(item.title, item.id.c_str());
        if (item.path)
            std::cout << "  [" << *item.path << "]";
        std::cout << "\n";
        if (item.items)
            printMenu(*item.items, depth + 1);
    }
}

void printRail(const restkit::MixedCollection& rail) {
    std::cout << "  " << rail.title << "\n";
    for (const auto& item : rail.items())
        if (item)
            std::cout << "    * " << text(item->title()) << "\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        std::cerr << "usage: " << argv[0] << "\n"
                  << "Starts the local services and shows the catalogue's menu, home page and a show.\n";
        return 2;
    }
    services::Options options;
    options.stateDir = services::defaultStateFolder("velk-tovix");
    services::Services local(options);
    std::string error;
    if (!local.start(&error)) {
        std::cerr << "Velk tovix: the local services did not start: " << error << "\n";
        return 1;
    }
    // The app's own catalogue context, pointed at the local services.
    auto settings = tovix::VelkDeploymentSettings::current();
    settings.serviceScheme = "http";
    settings.catalogueHost = "127.0.0.1:" + std::to_string(local.port());
    // The login screens' static content and its resized pictures, for every environment.
    for (auto* origin : {&settings.staticContentProductionBaseUrl, &settings.staticContentStagingBaseUrl,
                         &settings.staticContentUatBaseUrl, &settings.staticContentTestBaseUrl})
        *origin = local.baseURL() + services::StaticContentService::staticPrefix;
    for (auto* origin : {&settings.imageResizingProductionBaseUrl, &settings.imageResizingStagingBaseUrl,
                         &settings.imageResizingUatBaseUrl, &settings.imageResizingTestBaseUrl})
        *origin = local.baseURL() + services::StaticContentService::resizePrefix;
    tovix::VelkDeploymentSettings::setCurrent(settings);
    tovix::TovixAPIContext context;
    std::cout << "Velk tovix on the local services at " << local.baseURL() << "\n\n";

    int failures = 0;
    auto menu = load<restkit::NavigationMainMenuList>(restkit::NavigationMainMenuItemURI("", ""), context);
    std::cout << "Menu\n";
    if (menu) {
        printMenu(menu.value().items, 0);
    } else {
        ++failures;
        std::cout << "  (not available: " << menu.error().localizedDescription() << ")\n";
    }

    auto home = load<restkit::Category>(restkit::HomeURI(restkit::APIVersion::v2, false, false), context);
    std::cout << "\nHome\n";
    if (home) {
        std::cout << "  Featured: ";
        bool first = true;
        for (const auto& item : home.value().featuredCollection.items())
            if (item) {
                std::cout << (first ? "" : ", ") << text(item->title());
                first = false;
            }
        std::cout << "\n";
        for (const auto& rail : home.value().collections)
            printRail(rail);
    } else {
        ++failures;
        std::cout << "  (not available: " << home.error().localizedDescription() << ")\n";
    }

    auto show = load<restkit::Show>(
        restkit::ShowURI("harbour-lights", std::nullopt, std::nullopt, true, std::nullopt), context);
    std::cout << "\nShow\n";
    if (show) {
        const auto& s = show.value();
        std::cout << "  " << text(s.title()) << "\n";
        if (s.shortSynopsis())
            std::cout << "  " << *s.shortSynopsis() << "\n";
        for (const auto& series : s.seriesList())
            std::cout << "    Series: " << text(series.title()) << "\n";
        if (s.selectedSeries())
            for (const auto& episode : s.selectedSeries()->episodes())
                std::cout << "      > " << text(episode.title()) << "\n";
        for (const auto& extra : s.videoExtras())
            std::cout << "    Extra: " << text(extra.title()) << "\n";
    } else {
        ++failures;
        std::cout << "  (not available: " << show.error().localizedDescription() << ")\n";
    }
    local.stop();
    return failures == 0 ? 0 : 1;
}
