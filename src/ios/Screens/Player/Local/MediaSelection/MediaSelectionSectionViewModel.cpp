#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionSectionViewModel.hpp"

namespace tovix {

MediaSelectionSectionViewModel::MediaSelectionSectionViewModel(
    std::string title, std::vector<std::shared_ptr<MediaSelectionButtonViewModel>> items)
    : title_(std::move(title)), items_(std::move(items)), viewId_(platform::Uuid::random()) {}

std::shared_ptr<MediaSelectionSectionViewModel>
MediaSelectionSectionViewModel::create(std::string title,
                                       std::vector<std::shared_ptr<MediaSelectionButtonViewModel>> items) {
    return std::make_shared<MediaSelectionSectionViewModel>(std::move(title), std::move(items));
}

} // namespace tovix
