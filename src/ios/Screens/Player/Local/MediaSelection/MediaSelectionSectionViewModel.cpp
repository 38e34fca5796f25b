/*
 * Builds picker sections, moving in the title, entries and key and giving each section a fresh
 * random id.
 */
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionSectionViewModel.hpp"

namespace tovix {

// Because equality rests on that id, rebuilding a section from the same title and entries yields
// one that is unequal to the old.
MediaSelectionSectionViewModel::MediaSelectionSectionViewModel(
    std::string title, std::vector<std::shared_ptr<MediaSelectionButtonViewModel>> items, std::string key)
    : title_(std::move(title)), items_(std::move(items)), viewId_(platform::Uuid::random()), key_(std::move(key)) {}

std::shared_ptr<MediaSelectionSectionViewModel>
MediaSelectionSectionViewModel::create(std::string title,
                                       std::vector<std::shared_ptr<MediaSelectionButtonViewModel>> items,
                                       std::string key) {
    return std::make_shared<MediaSelectionSectionViewModel>(std::move(title), std::move(items), std::move(key));
}

} // namespace tovix
