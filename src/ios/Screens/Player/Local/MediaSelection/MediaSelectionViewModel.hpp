#pragma once
// The picker's model: its sections (replaced as a whole by the owner) and the viewer's last
// request, both published. userAction sends its value on subscription, then every assignment
// (equal values too), synchronously on the main thread and before the value is stored.
// Nothing guards calls after requestToClose: each is published. Main thread only.
#include <memory>
#include <ostream>
#include <variant>

#include "platform/core/Uuid.hpp"
#include "platform/declarative/ObservableObject.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionSectionViewModel.hpp"

namespace tovix {

class MediaSelectionViewModel : public platform::declarative::ObservableObject {
public:
    // What the viewer asked for last.
    class UserAction {
    public:
        struct DidSelectAVMediaSelectionOption {
            MediaSelectionButtonViewModel::State state;
            bool operator==(const DidSelectAVMediaSelectionOption&) const = default;
        };
        struct Normal {
            bool operator==(const Normal&) const = default;
        };
        struct RequestToClose {
            bool operator==(const RequestToClose&) const = default;
        };

        static UserAction didSelectAVMediaSelectionOption(MediaSelectionButtonViewModel::State state) {
            return UserAction(DidSelectAVMediaSelectionOption{std::move(state)});
        }
        static UserAction normal() { return UserAction(Normal{}); }
        static UserAction requestToClose() { return UserAction(RequestToClose{}); }

        bool isDidSelectAVMediaSelectionOption() const {
            return std::holds_alternative<DidSelectAVMediaSelectionOption>(value_);
        }
        bool isNormal() const { return std::holds_alternative<Normal>(value_); }
        bool isRequestToClose() const { return std::holds_alternative<RequestToClose>(value_); }
        const MediaSelectionButtonViewModel::State* asDidSelectAVMediaSelectionOption() const {
            const auto* selection = std::get_if<DidSelectAVMediaSelectionOption>(&value_);
            return selection ? &selection->state : nullptr;
        }

        bool operator==(const UserAction&) const = default;

    private:
        using Value = std::variant<DidSelectAVMediaSelectionOption, Normal, RequestToClose>;
        explicit UserAction(Value value) : value_(std::move(value)) {}
        Value value_;
    };

    explicit MediaSelectionViewModel(MediaSelectionSections sections);
    static std::shared_ptr<MediaSelectionViewModel> create(MediaSelectionSections sections);

    platform::declarative::Published<UserAction> userAction{*this, UserAction::normal()};
    const platform::Uuid& viewId() const { return viewId_; }
    platform::declarative::Published<MediaSelectionSections> sections;

    // A tap on any entry: publishes didSelectAVMediaSelectionOption with the entry's state.
    void didSelect(const MediaSelectionButtonViewModel::State& buttonState);
    // The close button: publishes requestToClose.
    void didTapCloseButton();

private:
    platform::Uuid viewId_;
};

std::ostream& operator<<(std::ostream& os, const MediaSelectionViewModel::UserAction& action);

} // namespace tovix
