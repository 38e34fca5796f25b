#pragma once
// The filter sheet: a back button, "Filter by", one row per filter (identified by its row's
// identifier, so a new list rebuilds every row) and the "APPLY FILTERS" button, padded at the
// bottom by the model's inset. Each tap makes exactly one call on the model. Making the sheet
// registers its model with the cast manager, when there is one, which answers at once with
// the current inset and again at every show and hide of its mini controller. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/declarative/View.hpp"
#include "src/ios/Screens/Search/Filter/VelkSearchFilterViewModel.hpp"

namespace tovix {

struct VelkSearchFilterButton {
    std::shared_ptr<VelkSearchFilterButtonViewModel> viewModel;
    std::function<void()> action;

    std::string name() const { return "VelkSearchFilterButton"; }
    platform::declarative::Node body(platform::declarative::Context& context) const;
};

struct VelkSearchFilterView {
    explicit VelkSearchFilterView(std::shared_ptr<VelkSearchFilterViewModel> viewModel);

    std::shared_ptr<VelkSearchFilterViewModel> viewModel;

    std::string name() const { return "VelkSearchFilterView"; }
    platform::declarative::Node body(platform::declarative::Context& context) const;
};

} // namespace tovix
