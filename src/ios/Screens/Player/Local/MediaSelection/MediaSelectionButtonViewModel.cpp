/*
 * Turns an entry's state into what the picker shows: its title and whether it is selected. Each
 * function handles the trackless case first, then treats the normal and selected cases, which both
 * carry an option.
 */
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionButtonViewModel.hpp"

#include <algorithm>

namespace tovix {

// The id is drawn anew on each construction, so entries built from equal states still have
// different identities.
MediaSelectionButtonViewModel::MediaSelectionButtonViewModel(State state, std::ptrdiff_t index,
                                                             std::ptrdiff_t total)
    : state_(std::move(state)), viewId_(platform::Uuid::random()), index_(index), total_(total) {}

std::shared_ptr<MediaSelectionButtonViewModel>
MediaSelectionButtonViewModel::create(State state, std::ptrdiff_t index, std::ptrdiff_t total) {
    return std::make_shared<MediaSelectionButtonViewModel>(std::move(state), index, total);
}

std::shared_ptr<MediaSelectionButtonViewModel> MediaSelectionButtonViewModel::create(std::ptrdiff_t index,
                                                                                     std::ptrdiff_t total) {
    return create(State::none("", false), index, total);
}

std::string MediaSelectionButtonViewModel::title(const platform::media::MediaSelectionOption& option) {
    const auto& items = option.commonMetadata();
    // Only the first item keyed "title" counts: if it has no text, a later one that has some is
    // not tried.
    auto item = std::find_if(items.begin(), items.end(),
                             [](const platform::media::MetadataItem& i) { return i.commonKey == "title"; });
    if (item != items.end() && item->stringValue) {
        return *item->stringValue;
    }
    return option.displayName();
}

std::string MediaSelectionButtonViewModel::displayTitle() const {
    if (const auto* none = state_.asNone()) {
        return none->text;
    }
    // With none ruled out above, the state is normal or selected, so asSelected is not null
    // whenever asNormal is.
    const auto& option = state_.asNormal() ? state_.asNormal()->option : state_.asSelected()->option;
    // An entry made with no option has nothing else to show.
    return option ? title(*option) : std::string();
}

bool MediaSelectionButtonViewModel::buttonIsSelected() const {
    if (const auto* none = state_.asNone()) {
        return none->isSelected;
    }
    // For a track, selection is the kind of state itself; the player's current choice is not
    // asked.
    return state_.isSelected();
}

// Writes forms such as none("Off", true) or normal("French"). Tracks appear by display name, not
// by the metadata title the picker shows.
std::ostream& operator<<(std::ostream& os, const MediaSelectionButtonViewModel::State& state) {
    if (const auto* none = state.asNone()) {
        return os << "none(\"" << none->text << "\", " << (none->isSelected ? "true" : "false") << ")";
    }
    const auto& option = state.asNormal() ? state.asNormal()->option : state.asSelected()->option;
    os << (state.isNormal() ? "normal(" : "selected(");
    if (option) {
        os << "\"" << option->displayName() << "\"";
    } else {
        os << "no option";
    }
    return os << ")";
}

} // namespace tovix
