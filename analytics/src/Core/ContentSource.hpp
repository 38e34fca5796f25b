#pragma once
// Where a piece of content comes from: a predefined source or one named by the caller.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "analytics/src/Core/RawValue.hpp"

namespace analytics {

enum class ContentSource {
    coremedia,
    tovix,
    zinnet,
    onAir,
    papi,
    mapi,
    youtube,
    vimeo,
    mpegMedia,
    mobAPI,
    netia,
    apollo,
    brelo,
    terminus,
    recommendation,
    kidstovix,
    search,
    app,
    unknown,
};

VELK_RAW_VALUES(ContentSource, {ContentSource::coremedia, "coremedia"}, {ContentSource::tovix, "tovix"},
                {ContentSource::zinnet, "zinnet"}, {ContentSource::onAir, "onair"},
                {ContentSource::papi, "papi"}, {ContentSource::mapi, "mapi"},
                {ContentSource::youtube, "youtube"}, {ContentSource::vimeo, "vimeo"},
                {ContentSource::mpegMedia, "mpegmedia"}, {ContentSource::mobAPI, "mobapi"},
                {ContentSource::netia, "netia"}, {ContentSource::apollo, "apollo"},
                {ContentSource::brelo, "brelo"}, {ContentSource::terminus, "terminus"},
                {ContentSource::recommendation, "recommendation"}, {ContentSource::kidstovix, "kidstovix"},
                {ContentSource::search, "search"}, {ContentSource::app, "app"},
                {ContentSource::unknown, "unknown"});

// The case name as written in code ("onAir", "mpegMedia"), which the hash key uses.
std::string_view caseName(ContentSource source);

class ContentSourceType {
public:
    static ContentSourceType predefined(ContentSource source) { return ContentSourceType(source); }
    static ContentSourceType custom(std::string text) { return ContentSourceType(std::move(text)); }

    bool isPredefined() const { return std::holds_alternative<ContentSource>(v_); }
    bool isCustom() const { return std::holds_alternative<std::string>(v_); }
    std::optional<ContentSource> asPredefined() const;
    std::optional<std::string> asCustom() const;

    // The raw value of a predefined source, the custom text unchanged.
    std::string asString() const;
    // "predefined_<case name>" or "custom_<text>".
    std::string hashKey() const;
    std::int64_t hashValue() const;
    // Equal exactly when the hash values of the key texts are equal.
    bool operator==(const ContentSourceType& other) const { return hashValue() == other.hashValue(); }

private:
    explicit ContentSourceType(std::variant<ContentSource, std::string> v) : v_(std::move(v)) {}
    std::variant<ContentSource, std::string> v_;
};

} // namespace analytics

template <> struct std::hash<analytics::ContentSourceType> {
    std::size_t operator()(const analytics::ContentSourceType& v) const {
        return static_cast<std::size_t>(v.hashValue());
    }
};
