#pragma once
// One row of the filter sheet: the filter it stands for and whether it is chosen. A row never
// changes; a new choice reaches the sheet as a list of new rows, each with a fresh identifier.
// Two rows are equal only by their identifier. Main thread only.
#include <memory>
#include <string>

#include "platform/core/Uuid.hpp"
#include "platform/declarative/LocalizedText.hpp"
#include "platform/declarative/ObservableObject.hpp"
#include "src/ios/Screens/Search/Filter/SearchFilterType.hpp"

namespace tovix {

class VelkSearchFilterButtonViewModel : public platform::declarative::ObservableObject {
public:
    struct State {
        enum class Kind { normal, selected };
        Kind kind = Kind::normal;
        SearchFilterType type = SearchFilterType::closedCaptions;

        static State normal(SearchFilterType t) { return {Kind::normal, t}; }
        static State selected(SearchFilterType t) { return {Kind::selected, t}; }
        bool isSelected() const { return kind == Kind::selected; }
        bool operator==(const State&) const = default;

        std::string displayTitle() const;
        const plume::PlumeImageAssetType& filterImage() const;
        const plume::PlumeImageAssetType& selectedImage() const;
        // White when not chosen, the brand's primary colour when chosen.
        platform::ui::Color selectedTintColor() const;
        // "Selected, " or "Not Selected, " followed by the filter's label, a key of the string table.
        platform::declarative::LocalizedText accessibilityLabel() const;
    };

    explicit VelkSearchFilterButtonViewModel(State state)
        : state(state), viewId(platform::Uuid::random()) {}
    static std::shared_ptr<VelkSearchFilterButtonViewModel> create(State state) {
        return std::make_shared<VelkSearchFilterButtonViewModel>(state);
    }

    const State state;
    const platform::Uuid viewId;

    bool operator==(const VelkSearchFilterButtonViewModel& other) const { return viewId == other.viewId; }
};

using VelkSearchFilterButtonViewModels = std::vector<std::shared_ptr<VelkSearchFilterButtonViewModel>>;

} // namespace tovix
