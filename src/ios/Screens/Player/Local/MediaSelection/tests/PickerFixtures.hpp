/*
 * Constructing PickerTracks builds four options and places them in an audio and a legible group;
 * sections() then wraps those same objects in button and section view models for the selection
 * asked for. The option and group pointers stay as members, so a test can compare what a button
 * reports with the fixture's own objects. Each call to sections() makes new view models and leaves
 * the tracks unchanged.
 */
#pragma once
// Sections as the local player builds them, for the picker's suites: Audio (main and
// described) and Captions ("Off", English, French), with the current selections given.
#include <memory>
#include <string>
#include <vector>

#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionViewModel.hpp"

namespace tovix::tests {

struct PickerTracks {
    platform::media::MediaSelectionGroupPtr audio, legible;
    platform::media::MediaSelectionOptionPtr main, described, english, french;

    PickerTracks() {
        using namespace platform::media;
        // This option and the English caption share the name "English" and the language "en"; only
        // the characteristics and the title metadata tell them apart.
        main =
            MediaSelectionOption::create("English", "en", {MediaCharacteristicAudible}, {{"title", "Main"}});
        described = MediaSelectionOption::create(
            "English (AD)", "en",
            {MediaCharacteristicAudible, MediaCharacteristicDescribesVideoForAccessibility},
            {{"title", "Audio described"}});
        english = MediaSelectionOption::create("English", "en", {MediaCharacteristicLegible});
        french = MediaSelectionOption::create("French", "fr", {MediaCharacteristicLegible},
                                              {{"title", "Français"}});
        // The groups take the option pointers, so the options have to be created first.
        audio = MediaSelectionGroup::create({main, described}, false, main);
        legible = MediaSelectionGroup::create({english, french}, true);
    }

    // selectedAudio: 0 main, 1 described; selectedCaption: -1 off, 0 English, 1 French.
    MediaSelectionSections sections(int selectedAudio = 0, int selectedCaption = -1) const {
        using State = MediaSelectionButtonViewModel::State;
        // index counts from 1 within the section, so the described track is passed as 2 of 2.
        auto entry = [](bool selected, const auto& option, const auto& group, std::ptrdiff_t index,
                        std::ptrdiff_t total) {
            return MediaSelectionButtonViewModel::create(
                selected ? State::selected(option, group) : State::normal(option, group), index, total);
        };
        auto audioSection = MediaSelectionSectionViewModel::create(
            "Audio", {entry(selectedAudio == 0, main, audio, 1, 2),
                      entry(selectedAudio == 1, described, audio, 2, 2)});
        // "Off" has no option or group behind it, so it bypasses entry() and takes position 1,
        // which moves English to 2 and French to 3. A selectedCaption of 2 or more would leave all
        // three buttons unselected.
        auto captionSection = MediaSelectionSectionViewModel::create(
            "Captions", {MediaSelectionButtonViewModel::create(State::none("Off", selectedCaption < 0), 1, 3),
                         entry(selectedCaption == 0, english, legible, 2, 3),
                         entry(selectedCaption == 1, french, legible, 3, 3)});
        return {audioSection, captionSection};
    }
};

} // namespace tovix::tests
