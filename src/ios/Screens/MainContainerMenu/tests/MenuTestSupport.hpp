#pragma once
// Menu entries, a sub-profile manager that lands on a segment home (or not), and the
// remote values the menu reads, for the app shell's suites.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "restkit/src/tovix/Navigation/NavigationMainMenuList.hpp"
#include "src/shared/Core/tests/FixedConfigProvider.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"

namespace menutest {

using Item = restkit::NavigationMainMenuItem;
using Image = restkit::NavigationMainMenuItemImage;

struct ItemFields {
    std::optional<std::string> title = std::nullopt;
    std::optional<std::string> accessibilityText = std::nullopt;
    std::optional<std::string> path = std::nullopt;
    std::optional<std::vector<Item>> items = std::nullopt;
    std::optional<std::vector<Image>> images = std::nullopt;
};

inline Item item(std::string id, ItemFields f = {}) {
    return Item(std::move(id), f.title, f.accessibilityText, std::nullopt, f.path, f.items, f.images);
}
inline Item titled(std::string id, std::string title, std::optional<std::string> path = std::nullopt) {
    return item(std::move(id), {.title = std::move(title), .path = std::move(path)});
}
inline Image logo(std::string url) {
    return Image("logoUrl", std::move(url), std::nullopt);
}

// A manager whose active sub-profile is an adult, a child landing on the segment home
// (category, module) or nobody.
struct Subprofiles {
    std::shared_ptr<subprofiletest::FixedAccount> account = std::make_shared<subprofiletest::FixedAccount>();
    std::shared_ptr<coretest::FixedConfigProvider> config = std::make_shared<coretest::FixedConfigProvider>();
    std::shared_ptr<tovix::SubprofilesManager> manager = tovix::SubprofilesManager::create(account, config);

    void adult() { manager->setActiveSubprofile(subprofiletest::profile("adult", {.isChild = false})); }
    void segmentHome(std::string category, std::optional<std::string> module) {
        restkit::DRAVOSegmentsModel segments;
        segments.activeAudiences = {restkit::DRAVOActiveAudiences::trendingPreSchool};
        config->segmentedHome = true;
        config->segmentedHomeCategories = {{"trendingPreSchool", std::move(category)}};
        config->segmentedHomeModules.clear();
        if (module)
            config->segmentedHomeModules = {{"trendingPreSchool", *module}};
        manager->setActiveSubprofileWithSegment(
            tovix::SubprofileUserWithSegment(segments, subprofiletest::child("k", "velk4kids")));
    }
};

} // namespace menutest
