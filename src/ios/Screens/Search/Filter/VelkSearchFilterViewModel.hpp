#pragma once
// The filter sheet's model: the rows to show (replaced by the search coordinator after each row
// tap), the viewer's last intent and the bottom inset that keeps the sheet clear of the cast
// mini controller. Each publisher gives a new subscriber the current value at once, then every
// assignment (an equal value too), before the value is stored. The intent never returns to
// `normal`. Main thread only.
#include <memory>
#include <variant>

#include "platform/core/Uuid.hpp"
#include "platform/declarative/ObservableObject.hpp"
#include "src/ios/Screens/Player/Chromecast/VelkCastManaging.hpp"
#include "src/ios/Screens/Search/Filter/VelkSearchFilterButtonViewModel.hpp"

namespace tovix {

class VelkSearchFilterViewModel : public platform::declarative::ObservableObject,
                                  public VelkEmbbededChromeCastMiniplayer {
public:
    class UserAction {
    public:
        enum class Kind { didSelectFilter, normal, back, applyFilters };
        static UserAction didSelectFilter(VelkSearchFilterButtonViewModel::State state) {
            return UserAction(Kind::didSelectFilter, state);
        }
        static UserAction normal() { return UserAction(Kind::normal, {}); }
        static UserAction back() { return UserAction(Kind::back, {}); }
        static UserAction applyFilters() { return UserAction(Kind::applyFilters, {}); }

        Kind kind() const { return kind_; }
        // The tapped row's state from before the tap; none for the other intents.
        const VelkSearchFilterButtonViewModel::State* asDidSelectFilter() const {
            return kind_ == Kind::didSelectFilter ? &state_ : nullptr;
        }
        bool operator==(const UserAction&) const = default;

    private:
        UserAction(Kind kind, VelkSearchFilterButtonViewModel::State state) : kind_(kind), state_(state) {}
        Kind kind_;
        VelkSearchFilterButtonViewModel::State state_;
    };

    explicit VelkSearchFilterViewModel(VelkSearchFilterButtonViewModels filterTypes)
        : filterTypes(*this, std::move(filterTypes)), viewId(platform::Uuid::random()) {}
    static std::shared_ptr<VelkSearchFilterViewModel> create(VelkSearchFilterButtonViewModels filterTypes) {
        return std::make_shared<VelkSearchFilterViewModel>(std::move(filterTypes));
    }

    platform::declarative::Published<UserAction> userAction{*this, UserAction::normal()};
    platform::declarative::Published<VelkSearchFilterButtonViewModels> filterTypes;
    platform::declarative::Published<double> bottomInset{*this, 0.0};
    const platform::Uuid viewId;

    void didTapOnBackButton() { userAction = UserAction::back(); }
    void didSelectFilter(const VelkSearchFilterButtonViewModel::State& buttonState) {
        userAction = UserAction::didSelectFilter(buttonState);
    }
    void didSelectApplyFilters() { userAction = UserAction::applyFilters(); }
    // The cast manager's answer: stored as given.
    void activateConstraintForTableView(double withBottomInset) override { bottomInset = withBottomInset; }
};

} // namespace tovix
