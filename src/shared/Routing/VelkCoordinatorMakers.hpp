#pragma once
// Which coordinator serves which destination. Each screen's library installs the maker of
// its case(s) at start-up; a case without a maker (as support) has no coordinator. The
// category maker is given the recommendations service routing chose for the category.
// Install and make on the main thread.
#include <functional>
#include <memory>

#include "src/shared/Routing/VelkScreenType.hpp"

namespace tovix {

class RecommendationsService;

class VelkCoordinatorMakers {
public:
    using Maker = std::function<std::shared_ptr<VelkScreenCoordinator>(const VelkScreenType&)>;
    using CategoryMaker = std::function<std::shared_ptr<VelkScreenCoordinator>(
        const VelkScreenType&, std::shared_ptr<RecommendationsService> recommendationsService)>;

    // Replaces the maker of the case; an empty maker removes it. The category case takes
    // installCategory.
    static void install(VelkScreenType::Case screenCase, Maker maker);
    static void installCategory(CategoryMaker maker);
    // Removes every maker (tests).
    static void reset();

    static const Maker& maker(VelkScreenType::Case screenCase);
    static const CategoryMaker& categoryMaker();
};

} // namespace tovix
