#pragma once
// The one read-only face of every entry of a rail, card list or collection: shows,
// videos and series, and items the app builds itself. Members keep their fixed order.
// The 16 members without a default are pure; the 26 with one answer a fixed empty
// value here and never look at the record. `Status` and `Trailer` are declared here
// only: include their headers to read them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.hpp"
#include "restkit/src/tovix/Link/Link.hpp"
#include "restkit/src/tovix/Link/TovixSubtype.hpp"
#include "restkit/src/tovix/MixedCollection/DirectPlayableVideo.hpp"
#include "restkit/src/tovix/MixedCollection/ImageInfo.hpp"

namespace restkit {

struct Status;
struct Trailer;

class CollectionItem {
public:
    virtual ~CollectionItem() = default;

    virtual std::optional<std::string> selfHref() const = 0;                            // 1
    virtual std::optional<std::string> deeplinkHref() const = 0;                        // 2
    virtual std::optional<Trailer> trailerInfo() const = 0;                             // 3
    virtual std::optional<std::string> title() const = 0;                               // 4
    virtual std::optional<std::string> displayTitle() const = 0;                        // 5
    virtual std::optional<std::string> thumbnail() const = 0;                           // 6
    virtual std::optional<std::string> showTitle() const = 0;                           // 7
    virtual std::optional<std::uint64_t> showId() const = 0;                            // 8
    virtual std::optional<DirectPlayableVideo> playableVideo() const = 0;               // 9
    virtual std::optional<std::vector<ImageInfo>> images() const { return {}; }         // 10
    virtual std::optional<TovixSubtype> subtype() const { return {}; }                  // 11
    virtual std::optional<Status> status() const;                                       // 12, absent
    virtual bool captionsAvailable() const { return false; }                            // 13
    virtual std::optional<std::string> classification() const { return {}; }            // 14
    virtual std::optional<std::string> kickerTitle() const = 0;                         // 15
    virtual std::optional<std::string> shortSynopsis() const = 0;                       // 16
    virtual std::optional<std::string> displaySubtitle() const { return {}; }           // 17
    virtual std::optional<std::string> seriesTitle() const { return {}; }               // 18
    virtual std::optional<std::string> houseNumber() const { return {}; }               // 19
    virtual std::optional<std::uint64_t> duration() const { return {}; }                // 20
    virtual std::optional<std::string> displayDuration() const { return {}; }           // 21
    virtual std::optional<std::string> displayDurationAccessible() const { return {}; } // 22
    virtual std::optional<std::string> availability() const { return {}; }              // 23
    virtual std::optional<std::string> portraitThumbnail() const { return {}; }         // 24
    virtual std::optional<std::string> portraitTitledThumbnail() const { return {}; }   // 25
    virtual std::optional<std::string> episodePortraitThumbnail() const { return {}; }  // 26
    virtual std::optional<std::string> character1Thumbnail() const { return {}; }       // 27
    virtual std::optional<std::string> character2Thumbnail() const { return {}; }       // 28
    virtual std::optional<std::string> squareOneThumbnail() const { return {}; }        // 29
    virtual std::optional<std::string> squareTwoThumbnail() const { return {}; }        // 30
    virtual std::optional<platform::Date> updated() const { return {}; }                // 31
    virtual std::optional<std::string> description() const { return {}; }               // 32
    virtual std::optional<std::uint64_t> episodeCount() const { return {}; }            // 33
    virtual std::optional<std::string> slug() const { return {}; }                      // 34
    virtual std::optional<std::string> broadcastInfo() const { return {}; }             // 35
    virtual std::vector<Link> categoryLinks() const { return {}; }                      // 36
    virtual std::vector<std::string> tags() const = 0;                                  // 37
    virtual std::optional<std::string> showHref() const = 0;                            // 38
    virtual std::optional<std::string> channel() const = 0;                             // 39
    virtual std::optional<std::string> channelTitle() const = 0;                        // 40
    virtual std::optional<std::string> derivedShowSlug() const = 0;                     // 41

    // 42: the third "/"-separated piece of a path, empty pieces kept ("/show/my-show/…"
    // gives "my-show", "/show//x" the empty text); fewer than three pieces, or no path,
    // give absent. Nothing is decoded, trimmed or lower-cased. No record replaces it.
    std::optional<std::string> showSlug(const std::optional<std::string>& href) const {
        return showSlugFrom(href);
    }
    static std::optional<std::string> showSlugFrom(const std::optional<std::string>& href);
};

} // namespace restkit
