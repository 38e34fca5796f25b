#pragma once
// One entry of the audio and caption picker: the track it stands for (or none), whether it is
// the current selection, and its place in its section (counted from 1, as given). Immutable:
// the owner builds new entries when the selection changes. Each entry gets a new random
// identity. Main thread only.
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <variant>

#include "platform/core/Uuid.hpp"
#include "platform/declarative/ObservableObject.hpp"
#include "platform/media/MediaSelection.hpp"

namespace tovix {

class MediaSelectionButtonViewModel : public platform::declarative::ObservableObject {
public:
    // What an entry stands for.
    class State {
    public:
        // No track of the group (captions "Off"); the flag says whether it shows as selected.
        struct None {
            std::string text;
            bool isSelected = false;
            bool operator==(const None&) const = default;
        };
        // A track of the group that is not (Normal) or is (Selected) its current selection.
        struct Normal {
            platform::media::MediaSelectionOptionPtr option;
            platform::media::MediaSelectionGroupPtr group;
            bool operator==(const Normal&) const = default;
        };
        struct Selected {
            platform::media::MediaSelectionOptionPtr option;
            platform::media::MediaSelectionGroupPtr group;
            bool operator==(const Selected&) const = default;
        };

        static State none(std::string text, bool isSelected) {
            return State(None{std::move(text), isSelected});
        }
        static State normal(platform::media::MediaSelectionOptionPtr option,
                            platform::media::MediaSelectionGroupPtr group) {
            return State(Normal{std::move(option), std::move(group)});
        }
        static State selected(platform::media::MediaSelectionOptionPtr option,
                              platform::media::MediaSelectionGroupPtr group) {
            return State(Selected{std::move(option), std::move(group)});
        }

        bool isNone() const { return std::holds_alternative<None>(value_); }
        bool isNormal() const { return std::holds_alternative<Normal>(value_); }
        bool isSelected() const { return std::holds_alternative<Selected>(value_); }
        const None* asNone() const { return std::get_if<None>(&value_); }
        const Normal* asNormal() const { return std::get_if<Normal>(&value_); }
        const Selected* asSelected() const { return std::get_if<Selected>(&value_); }

        // Options and groups compare by identity.
        bool operator==(const State&) const = default;

    private:
        explicit State(std::variant<None, Normal, Selected> value) : value_(std::move(value)) {}
        std::variant<None, Normal, Selected> value_;
    };

    MediaSelectionButtonViewModel(State state, std::ptrdiff_t index, std::ptrdiff_t total);
    static std::shared_ptr<MediaSelectionButtonViewModel> create(State state, std::ptrdiff_t index,
                                                                 std::ptrdiff_t total);
    // Without a state: none with the empty text, not selected.
    static std::shared_ptr<MediaSelectionButtonViewModel> create(std::ptrdiff_t index, std::ptrdiff_t total);

    const State& state() const { return state_; }
    const platform::Uuid& viewId() const { return viewId_; }
    std::ptrdiff_t index() const { return index_; }
    std::ptrdiff_t total() const { return total_; }

    // none: its text; a track: the option's title (below).
    std::string displayTitle() const;
    // none: its flag; normal false; selected true.
    bool buttonIsSelected() const;

    // The first common-metadata item keyed "title": its text when it has one; otherwise (no
    // such item, or one without text) the option's display name.
    static std::string title(const platform::media::MediaSelectionOption& option);

private:
    State state_;
    platform::Uuid viewId_;
    std::ptrdiff_t index_;
    std::ptrdiff_t total_;
};

std::ostream& operator<<(std::ostream& os, const MediaSelectionButtonViewModel::State& state);

} // namespace tovix
