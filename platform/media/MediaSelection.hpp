#pragma once
// Media-selection groups and options of an item (audio tracks, subtitles), the language
// filter over options, and the item's current selection. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::media {

using MediaCharacteristic = std::string;
inline const MediaCharacteristic MediaCharacteristicAudible = "public.audible";
inline const MediaCharacteristic MediaCharacteristicLegible = "public.legible";
inline const MediaCharacteristic MediaCharacteristicDescribesVideoForAccessibility =
    "public.accessibility.describes-video";
inline const MediaCharacteristic MediaCharacteristicTranscribesSpokenDialogForAccessibility =
    "public.accessibility.transcribes-spoken-dialog";

// One metadata item of an option's common metadata.
struct MetadataItem {
    std::optional<std::string> commonKey; // "title" for the option's title
    std::optional<std::string> stringValue;
};

class MediaSelectionOption {
public:
    MediaSelectionOption(std::string displayName, std::optional<std::string> extendedLanguageTag,
                         std::vector<MediaCharacteristic> characteristics,
                         std::vector<MetadataItem> commonMetadata = {})
        : displayName_(std::move(displayName)), language_(std::move(extendedLanguageTag)),
          characteristics_(std::move(characteristics)), commonMetadata_(std::move(commonMetadata)) {}
    static std::shared_ptr<MediaSelectionOption> create(std::string displayName,
                                                        std::optional<std::string> extendedLanguageTag,
                                                        std::vector<MediaCharacteristic> characteristics,
                                                        std::vector<MetadataItem> commonMetadata = {}) {
        return std::make_shared<MediaSelectionOption>(std::move(displayName), std::move(extendedLanguageTag),
                                                      std::move(characteristics), std::move(commonMetadata));
    }

    const std::string& displayName() const { return displayName_; }
    const std::optional<std::string>& extendedLanguageTag() const { return language_; }
    const std::vector<MediaCharacteristic>& mediaCharacteristics() const { return characteristics_; }
    bool hasMediaCharacteristic(const MediaCharacteristic& c) const;
    const std::vector<MetadataItem>& commonMetadata() const { return commonMetadata_; }

private:
    std::string displayName_;
    std::optional<std::string> language_;
    std::vector<MediaCharacteristic> characteristics_;
    std::vector<MetadataItem> commonMetadata_;
};

using MediaSelectionOptionPtr = std::shared_ptr<MediaSelectionOption>;

class MediaSelectionGroup {
public:
    MediaSelectionGroup(std::vector<MediaSelectionOptionPtr> options, bool allowsEmptySelection,
                        MediaSelectionOptionPtr defaultOption = nullptr)
        : options_(std::move(options)), allowsEmptySelection_(allowsEmptySelection),
          defaultOption_(std::move(defaultOption)) {}
    static std::shared_ptr<MediaSelectionGroup> create(std::vector<MediaSelectionOptionPtr> options,
                                                       bool allowsEmptySelection,
                                                       MediaSelectionOptionPtr defaultOption = nullptr) {
        return std::make_shared<MediaSelectionGroup>(std::move(options), allowsEmptySelection,
                                                     std::move(defaultOption));
    }

    const std::vector<MediaSelectionOptionPtr>& options() const { return options_; }
    bool allowsEmptySelection() const { return allowsEmptySelection_; }
    const MediaSelectionOptionPtr& defaultOption() const { return defaultOption_; }

    // The options whose language matches an entry of `preferredLanguages`, in the order of
    // the list (for each entry, the matching options in group order, each once). A language
    // matches an entry of the same tag, or of the same primary language ("en" and "en-AU").
    static std::vector<MediaSelectionOptionPtr>
    mediaSelectionOptions(const std::vector<MediaSelectionOptionPtr>& options,
                          const std::vector<std::string>& preferredLanguages);

private:
    std::vector<MediaSelectionOptionPtr> options_;
    bool allowsEmptySelection_;
    MediaSelectionOptionPtr defaultOption_;
};

using MediaSelectionGroupPtr = std::shared_ptr<MediaSelectionGroup>;

// The option selected in each group of an item (none when a group has no selection).
class MediaSelection {
public:
    MediaSelectionOptionPtr selectedMediaOption(const MediaSelectionGroupPtr& group) const;
    void set(const MediaSelectionGroupPtr& group, MediaSelectionOptionPtr option);

private:
    std::vector<std::pair<MediaSelectionGroupPtr, MediaSelectionOptionPtr>> entries_;
};

// Every locale identifier the device knows ("en", "en_AU", "fr_FR", ...), from ICU.
const std::vector<std::string>& availableLocaleIdentifiers();
// The viewer's languages, most preferred first: the current locale's tag ("en-AU") and
// its language ("en"), unless a test or the shell set them.
std::vector<std::string> preferredLanguages();
void setPreferredLanguages(std::optional<std::vector<std::string>> languages);

} // namespace platform::media
