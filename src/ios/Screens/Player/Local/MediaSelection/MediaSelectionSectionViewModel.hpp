#pragma once
// One section of the picker: a heading and its ordered entries. Immutable; a new random
// identity per section, and two sections are equal exactly when their identities are.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Uuid.hpp"
#include "platform/declarative/ObservableObject.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionButtonViewModel.hpp"

namespace tovix {

class MediaSelectionSectionViewModel : public platform::declarative::ObservableObject {
public:
    MediaSelectionSectionViewModel(std::string title,
                                   std::vector<std::shared_ptr<MediaSelectionButtonViewModel>> items,
                                   std::string key = {});
    static std::shared_ptr<MediaSelectionSectionViewModel>
    create(std::string title, std::vector<std::shared_ptr<MediaSelectionButtonViewModel>> items,
           std::string key = {});

    const std::string& title() const { return title_; }
    const std::vector<std::shared_ptr<MediaSelectionButtonViewModel>>& items() const { return items_; }
    const platform::Uuid& viewId() const { return viewId_; }
    // What the section lists, as the element key of its part of the picker ("captions", "audio").
    const std::string& key() const { return key_; }

    // By identity only: title and entries take no part.
    bool operator==(const MediaSelectionSectionViewModel& other) const { return viewId_ == other.viewId_; }

private:
    std::string title_;
    std::vector<std::shared_ptr<MediaSelectionButtonViewModel>> items_;
    platform::Uuid viewId_;
    std::string key_;
};

using MediaSelectionSections = std::vector<std::shared_ptr<MediaSelectionSectionViewModel>>;

} // namespace tovix
