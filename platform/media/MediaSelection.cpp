/*
 * Filters an item's options by language, remembers the option chosen per group and supplies the
 * viewer's languages. Tags are compared in a normalised form, lower case with hyphens, so
 * underscore identifiers and hyphenated tags can match. The language list comes from the current
 * locale unless an override is set; that override is shared by the process and is read and written
 * under one mutex.
 */
#include "platform/media/MediaSelection.hpp"

#include <algorithm>
#include <mutex>

#include <unicode/uloc.h>

#include "platform/core/Locale.hpp"

namespace platform::media {

namespace {

std::string normalised(std::string tag) {
    for (auto& c : tag) {
        if (c == '_')
            c = '-';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return tag;
}

std::string primary(const std::string& normalisedTag) {
    return normalisedTag.substr(0, normalisedTag.find('-'));
}

std::mutex& languagesMutex() {
    static std::mutex m;
    return m;
}
std::optional<std::vector<std::string>>& languagesOverride() {
    static std::optional<std::vector<std::string>> v;
    return v;
}

} // namespace

bool MediaSelectionOption::hasMediaCharacteristic(const MediaCharacteristic& c) const {
    return std::find(characteristics_.begin(), characteristics_.end(), c) != characteristics_.end();
}

std::vector<MediaSelectionOptionPtr>
MediaSelectionGroup::mediaSelectionOptions(const std::vector<MediaSelectionOptionPtr>& options,
                                           const std::vector<std::string>& preferredLanguages) {
    std::vector<MediaSelectionOptionPtr> out;
    for (const auto& entry : preferredLanguages) {
        auto want = normalised(entry);
        if (want.empty())
            continue;
        for (const auto& option : options) {
            if (!option || !option->extendedLanguageTag())
                continue;
            auto have = normalised(*option->extendedLanguageTag());
            // The primary language alone is enough, so an entry en-GB takes an en-AU option, and
            // an exact match gets no place ahead of it.
            if (have != want && primary(have) != primary(want))
                continue;
            // With entries en-AU and en the same option matches twice; it keeps its first place.
            if (std::find(out.begin(), out.end(), option) == out.end())
                out.push_back(option);
        }
    }
    return out;
}

MediaSelectionOptionPtr MediaSelection::selectedMediaOption(const MediaSelectionGroupPtr& group) const {
    for (const auto& [g, o] : entries_)
        if (g == group)
            return o;
    // A group never set and a group set to null read the same.
    return nullptr;
}

void MediaSelection::set(const MediaSelectionGroupPtr& group, MediaSelectionOptionPtr option) {
    for (auto& entry : entries_)
        if (entry.first == group) {
            // Replacing in place keeps one entry per group, compared by pointer.
            entry.second = std::move(option);
            return;
        }
    entries_.emplace_back(group, std::move(option));
}

const std::vector<std::string>& availableLocaleIdentifiers() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v;
        int32_t n = uloc_countAvailable();
        v.reserve(static_cast<std::size_t>(n));
        for (int32_t i = 0; i < n; ++i)
            v.emplace_back(uloc_getAvailable(i));
        return v;
    }();
    return ids;
}

std::vector<std::string> preferredLanguages() {
    {
        std::lock_guard lock(languagesMutex());
        // An override with an empty list still counts and gives no languages; only an absent one
        // falls through to the locale.
        if (languagesOverride())
            return *languagesOverride();
    }
    auto current = Locale::current();
    std::vector<std::string> out;
    auto tag = current.identifier();
    std::replace(tag.begin(), tag.end(), '_', '-');
    // Drops ICU keywords: en-AU@calendar=buddhist becomes en-AU, followed by en when that is the
    // language code.
    if (auto at = tag.find('@'); at != std::string::npos)
        tag.resize(at);
    if (!tag.empty())
        out.push_back(tag);
    auto language = current.languageCode();
    if (!language.empty() && language != tag)
        out.push_back(language);
    return out;
}

void setPreferredLanguages(std::optional<std::vector<std::string>> languages) {
    std::lock_guard lock(languagesMutex());
    languagesOverride() = std::move(languages);
}

} // namespace platform::media
