/*
 * Holds a content type as a variant of two alternatives: a case of the predefined enumeration or
 * free text from the caller. The two factories are the way in, since the constructor is private,
 * and each fixes which alternative is held. Readers either ask for the predefined case, which may
 * be absent, or take the text form, which both alternatives can give. No member function changes
 * the choice after construction, though assigning another object replaces it.
 */
#pragma once
// The kind of content: a predefined type or one named by the caller.
#include <string>
#include <variant>

#include "analytics/src/Core/RawValue.hpp"

namespace analytics {

enum class PredefinedContentType {
    aggregation,
    article,
    audio,
    audioEpisode,
    audioSegment,
    category,
    channel,
    collection,
    comment,
    elections,
    gallery,
    module,
    picture,
    poll,
    program,
    recipe,
    screen,
    series,
    show,
    video,
    preroll,
    videoEpisode,
    videoSegment,
    subprofile,
    unknown,
    pushNotification,
};

// The text is the case name in lower case throughout, so audioEpisode becomes "audioepisode" and
// pushNotification becomes "pushnotification". A new case needs an entry here as well as in the
// enumeration, because value() takes its text from this table.
VELK_RAW_VALUES(PredefinedContentType, {PredefinedContentType::aggregation, "aggregation"},
                {PredefinedContentType::article, "article"}, {PredefinedContentType::audio, "audio"},
                {PredefinedContentType::audioEpisode, "audioepisode"},
                {PredefinedContentType::audioSegment, "audiosegment"},
                {PredefinedContentType::category, "category"}, {PredefinedContentType::channel, "channel"},
                {PredefinedContentType::collection, "collection"},
                {PredefinedContentType::comment, "comment"}, {PredefinedContentType::elections, "elections"},
                {PredefinedContentType::gallery, "gallery"}, {PredefinedContentType::module, "module"},
                {PredefinedContentType::picture, "picture"}, {PredefinedContentType::poll, "poll"},
                {PredefinedContentType::program, "program"}, {PredefinedContentType::recipe, "recipe"},
                {PredefinedContentType::screen, "screen"}, {PredefinedContentType::series, "series"},
                {PredefinedContentType::show, "show"}, {PredefinedContentType::video, "video"},
                {PredefinedContentType::preroll, "preroll"},
                {PredefinedContentType::videoEpisode, "videoepisode"},
                {PredefinedContentType::videoSegment, "videosegment"},
                {PredefinedContentType::subprofile, "subprofile"},
                {PredefinedContentType::unknown, "unknown"},
                {PredefinedContentType::pushNotification, "pushnotification"});

// Deliberately neither equatable nor hashable.
class ContentType {
public:
    static ContentType predefined(PredefinedContentType type) { return ContentType(type); }
    // The text is not matched against the predefined names. custom("video") still answers false
    // from isPredefined(), although its value() equals that of the predefined video.
    static ContentType custom(std::string text) { return ContentType(std::move(text)); }

    bool isPredefined() const { return std::holds_alternative<PredefinedContentType>(v_); }
    std::optional<PredefinedContentType> asPredefined() const {
        if (auto p = std::get_if<PredefinedContentType>(&v_))
            return *p;
        return std::nullopt;
    }
    // The predefined type's raw value, or the custom text unchanged.
    std::string value() const {
        if (auto p = std::get_if<PredefinedContentType>(&v_))
            return rawString(*p);
        // Only the text alternative is left once the test above has failed, so this get finds its
        // type.
        return std::get<std::string>(v_);
    }

private:
    explicit ContentType(std::variant<PredefinedContentType, std::string> v) : v_(std::move(v)) {}
    std::variant<PredefinedContentType, std::string> v_;
};

} // namespace analytics
