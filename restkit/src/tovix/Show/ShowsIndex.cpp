/*
 * Builds the index of shows, group by group, by two routes meant to give the same result: decode
 * works from a parsed document, while readText takes JSON events as they arrive and builds no
 * document. In the event route, key notes what the next value is for, open and close keep a stack
 * of the containers being read, and finished shows go into the current group, finished groups into
 * the index. Shape errors are stored rather than stopping the read, and result picks the one to
 * report. The URI methods at the end build the request.
 */
#include "restkit/src/tovix/Show/ShowsIndex.hpp"

#include "platform/json/EventReader.hpp"
#include "restkit/src/tovix/Time/CatalogueDate.hpp"

namespace restkit {

ShowsGrouped ShowsGrouped::decode(const platform::json::Decoder& d) {
    // The name is read before the items. closeGroup checks in the same order, so a change here
    // needs one there.
    std::string name = d.required<std::string>("name");
    std::vector<Show> read = d.list<Show>("items");
    std::vector<IndexedShow> shows;
    std::vector<ShowSummary> summaries;
    shows.reserve(read.size());
    summaries.reserve(read.size());
    for (const Show& show : read) {
        shows.emplace_back(show);
        // A show that cannot make a summary still keeps its row in shows. The two lists can
        // therefore differ in length and must not be paired by position.
        if (auto summary = ShowSummary::fromShow(show))
            summaries.push_back(std::move(summary.value()));
    }
    return ShowsGrouped(std::move(name), std::move(shows), std::move(summaries));
}

ShowsIndex ShowsIndex::decode(const platform::json::Decoder& d) {
    std::vector<ShowsGrouped> groups = d.list<ShowsGrouped>("items");
    return ShowsIndex(std::move(groups), d.lenientPath<std::string>({"_links", "alert", "id"}));
}

namespace {

using platform::json::CodingKey;
using platform::json::CodingPath;
using platform::json::ValueKind;
namespace json = platform::json;

// The index read event by event, to the document reader's rules: a member read twice counts
// as its last value (as in a parsed document), a group reads "name" before "items", and the
// first failure in that order is the index's. Values nobody reads are passed over; once a list
// has failed, the rest of it is too.
class IndexEvents {
public:
    bool null() { return scalar(ValueKind::null); }
    bool boolean(bool) { return scalar(ValueKind::boolean); }
    // The slot needs no check here, because for a number scalarArrives returns true for
    // Slot::showId alone. A negative id stores nothing, so the show keeps its row but gets no
    // summary.
    bool number_integer(std::int64_t v) {
        return scalar(ValueKind::number, [&] {
            if (v >= 0)
                show_.showId = static_cast<std::uint64_t>(v);
        });
    }
    bool number_unsigned(std::uint64_t v) {
        return scalar(ValueKind::number, [&] { show_.showId = v; });
    }
    bool number_float(double v, const std::string&) {
        // An id as a fraction reads when it is whole and below 2^53 (larger exact ones came as integers).
        return scalar(ValueKind::number, [&] {
            // 12.0 gives the id 12, while 12.5 leaves it unset. The range is tested before the
            // cast because converting a double that does not fit the integer type is undefined.
            if (std::isfinite(v) && v == std::trunc(v) && v >= 0 && v < json::detail::kExactLimit)
                show_.showId = static_cast<std::uint64_t>(v);
        });
    }
    bool string(std::string& v) {
        return scalar(ValueKind::string, [&] {
            // slot_ still names the target here: scalarArrives puts it back before returning true,
            // and scalar clears it only after this has run.
            switch (slot_) {
            case Slot::groupName:
                group_.name = v;
                break;
            case Slot::alertId:
                alertId_ = v;
                break;
            case Slot::entity:
                entity_ = v;
                break;
            case Slot::slug:
                show_.slug = v;
                break;
            case Slot::title:
                show_.title = v;
                break;
            case Slot::displayTitle:
                show_.displayTitle = v;
                break;
            case Slot::thumbnail:
                show_.thumbnail = v;
                break;
            case Slot::channel:
                channel_ = v;
                break;
            case Slot::updated:
                show_.updated = parseCatalogueDate(v);
                break;
            case Slot::portrait:
                show_.portraitThumbnail = v;
                break;
            case Slot::character1:
                show_.character1Thumbnail = v;
                break;
            case Slot::selfHref:
                show_.selfHref = v;
                break;
            case Slot::deeplinkHref:
                deeplinkHref_ = v;
                break;
            // No string gets this far for the remaining slots, as scalarArrives has already turned
            // away showId and those that expect a container.
            default:
                break;
            }
        });
    }
    bool binary(json::Json::binary_t&) { return scalar(ValueKind::string); }

    bool start_object(std::size_t) { return open(ValueKind::object); }
    bool start_array(std::size_t) { return open(ValueKind::array); }
    // Objects and arrays close alike, since the top of frames_ tells which one is ending.
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& name) {
        if (skipping_)
            return true;
        // As a view: the length is compared first, and most keys differ in it.
        const std::string_view k = name;
        // An unknown key leaves the slot at none, and that is what makes its value, of whatever
        // kind, be passed over.
        slot_ = Slot::none;
        switch (frames_.back()) {
        case Frame::root:
            if (k == "items") {
                // A repeated "items" starts over: groups and error of the earlier list are
                // dropped, so a bad first list followed by a good one reads as good.
                itemsSeen_ = true;
                groups_.clear();
                itemsError_.reset();
                slot_ = Slot::items;
            } else if (k == "_links") {
                // Cleared at each level on the way to the id, not just at "id" itself. With
                // {"alert":{"id":"a"}} followed by a second "_links" of {}, the result has no
                // alert id, as the last value counts.
                alertId_.reset();
                slot_ = Slot::links;
            }
            break;
        case Frame::links:
            if (k == "alert") {
                alertId_.reset();
                slot_ = Slot::alert;
            }
            break;
        case Frame::alert:
            if (k == "id") {
                alertId_.reset();
                slot_ = Slot::alertId;
            }
            break;
        case Frame::group:
            if (k == "name") {
                // Seen is kept apart from the value so that closeGroup can tell a missing "name"
                // from one of the wrong type.
                group_.nameSeen = true;
                group_.name.reset();
                group_.nameError.reset();
                slot_ = Slot::groupName;
            } else if (k == "items") {
                group_.itemsSeen = true;
                group_.shows.clear();
                group_.summaries.clear();
                group_.showsError.reset();
                slot_ = Slot::shows;
            }
            break;
        case Frame::show:
            showKey(k);
            break;
        case Frame::thumbnails:
            if (k == "portrait") {
                show_.portraitThumbnail.reset();
                slot_ = Slot::portrait;
            } else if (k == "character1") {
                show_.character1Thumbnail.reset();
                slot_ = Slot::character1;
            }
            break;
        case Frame::showLinks:
            if (k == "self") {
                show_.selfHref.reset();
                slot_ = Slot::self;
            } else if (k == "deeplink") {
                deeplinkHref_.reset();
                slot_ = Slot::deeplink;
            }
            break;
        case Frame::self:
            if (k == "href") {
                show_.selfHref.reset();
                slot_ = Slot::selfHref;
            }
            break;
        case Frame::deeplink:
            if (k == "href") {
                deeplinkHref_.reset();
                slot_ = Slot::deeplinkHref;
            }
            break;
        // These two are arrays, so no key arrives while one of them is on top.
        case Frame::items:
        case Frame::shows:
            break;
        }
        return true;
    }

    // After a read of the whole text.
    platform::Result<ShowsIndex, platform::Error> result() {
        using R = platform::Result<ShowsIndex, platform::Error>;
        // A root that is not an object comes first, since "items" could not have been seen in it
        // either and would otherwise be reported as missing.
        if (rootError_)
            return R::failure(*rootError_);
        if (!itemsSeen_)
            return R::failure(platform::Error(json::keyNotFoundAt({}, "items")));
        if (itemsError_)
            return R::failure(*itemsError_);
        // Moves the groups out, so result can be called once per reader.
        return R::success(ShowsIndex(std::move(groups_), std::move(alertId_)));
    }

private:
    // The containers being read, one entry of frames_ for each that is open. Inside a show's links
    // the stack is root, items, group, shows, show, showLinks.
    enum class Frame { root, items, links, alert, group, shows, show, thumbnails, showLinks, self, deeplink };
    // What the next value is for.
    enum class Slot {
        none,
        items,
        links,
        alert,
        alertId,
        groupName,
        shows,
        entity,
        showId,
        slug,
        title,
        displayTitle,
        thumbnail,
        channel,
        updated,
        thumbnails,
        portrait,
        character1,
        showLinks,
        self,
        deeplink,
        selfHref,
        deeplinkHref,
    };

    struct Group {
        // The group's own position, for error paths. groupIndex_ has already moved on to the next
        // group by the time this one is read.
        std::size_t index = 0;
        bool nameSeen = false;
        bool itemsSeen = false;
        std::optional<std::string> name;
        // The two errors are held separately until the group closes, because a bad name is
        // reported ahead of bad items even when the items come first in the text.
        std::optional<platform::Error> nameError;
        std::optional<platform::Error> showsError;
        std::vector<IndexedShow> shows;
        std::vector<ShowSummary> summaries;
    };

    void showKey(std::string_view k) {
        // Only the members an index keeps; "id" and the titles first, as most entries have them.
        auto text = [&](std::optional<std::string>& field, Slot slot) {
            // Clearing at the key, not at the value, lets a later null or mistyped member undo an
            // earlier one: "title":"A" and then "title":null leaves no title.
            field.reset();
            slot_ = slot;
        };
        if (k == "id") {
            show_.showId.reset();
            slot_ = Slot::showId;
        } else if (k == "title") {
            text(show_.title, Slot::title);
        } else if (k == "displayTitle") {
            text(show_.displayTitle, Slot::displayTitle);
        } else if (k == "slug") {
            text(show_.slug, Slot::slug);
        } else if (k == "thumbnail") {
            text(show_.thumbnail, Slot::thumbnail);
        } else if (k == "channel") {
            text(channel_, Slot::channel);
        } else if (k == "updated") {
            show_.updated.reset();
            slot_ = Slot::updated;
        } else if (k == "_entity") {
            text(entity_, Slot::entity);
        } else if (k == "thumbnails") {
            show_.portraitThumbnail.reset();
            show_.character1Thumbnail.reset();
            slot_ = Slot::thumbnails;
        } else if (k == "_links") {
            show_.selfHref.reset();
            deeplinkHref_.reset();
            slot_ = Slot::showLinks;
        }
    }

    CodingPath groupPath() const {
        return {CodingKey::key("items"), CodingKey::index(static_cast<int>(group_.index))};
    }
    CodingPath showPath() const {
        auto path = groupPath();
        path.push_back(CodingKey::key("items"));
        // showIndex_ moves on when an element ends, so during a show it is still that show's
        // position. The fourth show of the second group gives items, 1, items, 3.
        path.push_back(CodingKey::index(static_cast<int>(showIndex_)));
        return path;
    }

    // Which value comes now: an array's element is known by the array, a member by its key.
    Slot arriving() {
        if (frames_.empty())
            return Slot::none;
        switch (frames_.back()) {
        case Frame::items:
            // Once the list has failed, its elements count as unread. This keeps the first error
            // from being overwritten by a later one.
            return itemsError_ ? Slot::none : Slot::items;
        case Frame::shows:
            return group_.showsError ? Slot::none : Slot::shows;
        default:
            return slot_;
        }
    }

    // A value other than a container that is read: the elements of the two lists, and the values
    // that fail where they stand, are dealt with here; true when the value is for a slot that
    // reads it (the caller then does).
    bool scalarArrives(ValueKind kind) {
        // Nothing is open, so this value is the whole document, and it is not an object. Arrays
        // come here too, through passOver.
        if (frames_.empty()) {
            rootError_ =
                platform::Error(kind == ValueKind::null ? json::nullContainerAt({}, true)
                                                        : json::typeMismatchAt({}, "Dictionary", kind));
            return false;
        }
        const Frame frame = frames_.back();
        const Slot slot = arriving();
        // A key serves one value. The branches that let the caller read put the slot back, since
        // the read looks at it.
        slot_ = Slot::none;
        if (frame == Frame::items) {
            if (slot == Slot::items) {
                CodingPath path{CodingKey::key("items"), CodingKey::index(static_cast<int>(groupIndex_))};
                itemsError_ = platform::Error(
                    kind == ValueKind::null ? json::nullContainerAt(std::move(path), true)
                                            : json::typeMismatchAt(std::move(path), "Dictionary", kind));
            }
            // Counts the elements that open does not enter; groups that are entered are counted
            // there. Each element has to be counted once, or the paths in later errors would point
            // at the wrong group.
            ++groupIndex_;
            return false;
        }
        if (frame == Frame::shows) {
            // A null show is reported as a type mismatch, unlike a null group, which gets the null
            // container error above.
            if (slot == Slot::shows)
                group_.showsError = platform::Error(json::typeMismatchAt(showPath(), "Dictionary", kind));
            ++showIndex_;
            return false;
        }
        switch (slot) {
        case Slot::items:
            itemsError_ = platform::Error(
                kind == ValueKind::null ? json::nullContainerAt({CodingKey::key("items")}, false)
                                        : json::typeMismatchAt({CodingKey::key("items")}, "Array", kind));
            return false;
        case Slot::groupName:
            // The name is the one text whose wrong type fails the group. The other texts are
            // simply left unset.
            if (kind != ValueKind::string) {
                auto path = groupPath();
                path.push_back(CodingKey::key("name"));
                group_.nameError = platform::Error(
                    kind == ValueKind::null ? json::nullScalarAt(std::move(path), "String")
                                            : json::typeMismatchAt(std::move(path), "String", kind));
                return false;
            }
            slot_ = slot;
            return true;
        case Slot::shows: {
            auto path = groupPath();
            path.push_back(CodingKey::key("items"));
            group_.showsError = platform::Error(kind == ValueKind::null
                                                    ? json::nullContainerAt(std::move(path), false)
                                                    : json::typeMismatchAt(std::move(path), "Array", kind));
            return false;
        }
        case Slot::showId:
            slot_ = slot;
            // An id of another kind is no error: the row is kept without an id, and no summary is
            // made.
            return kind == ValueKind::number;
        case Slot::none:
        case Slot::links:
        case Slot::alert:
        case Slot::thumbnails:
        case Slot::showLinks:
        case Slot::self:
        case Slot::deeplink:
            // Optional containers that turn out to be scalars, or of the wrong kind, are ignored.
            // Their values were already cleared at the key, so they read as absent.
            return false;
        default:
            // The texts: read from a string only.
            slot_ = slot;
            return kind == ValueKind::string;
        }
    }

    bool scalar(ValueKind kind) {
        // While skipping, the value belongs to a container nobody reads and must touch neither the
        // slots nor the indexes.
        if (!skipping_)
            scalarArrives(kind);
        slot_ = Slot::none;
        return true;
    }
    template <class Read> bool scalar(ValueKind kind, Read read) {
        if (!skipping_ && scalarArrives(kind))
            read();
        slot_ = Slot::none;
        return true;
    }

    bool open(ValueKind kind) {
        if (skipping_) {
            // Counts nesting so that the matching end is found. For an unread [1,{"y":2}] the
            // count goes 1, 2, 1, 0, and reading resumes after the last bracket.
            ++skipping_;
            return true;
        }
        const bool object = kind == ValueKind::object;
        if (frames_.empty()) {
            if (!object)
                return passOver(kind);
            frames_.push_back(Frame::root);
            return true;
        }
        const Frame frame = frames_.back();
        const Slot slot = arriving();
        if (frame == Frame::items) {
            if (slot != Slot::items || !object)
                return passOver(kind);
            // A fresh group, so that no name, error or row of the previous one carries over.
            group_ = Group{};
            group_.index = groupIndex_++;
            frames_.push_back(Frame::group);
            return true;
        }
        if (frame == Frame::shows) {
            if (slot != Slot::shows || !object)
                return passOver(kind);
            // closeShow moves out of these fields, and a moved-from optional still counts as set.
            // Without the reset, a show lacking a slug or an entity could pick up what the
            // previous show left.
            show_ = {};
            entity_.reset();
            channel_.reset();
            deeplinkHref_.reset();
            frames_.push_back(Frame::show);
            return true;
        }
        slot_ = Slot::none;
        // Stays empty when the container is unread or of the wrong kind, such as an object where
        // "items" needs an array.
        std::optional<Frame> into;
        switch (slot) {
        case Slot::items:
            // Counting restarts with each list, including a repeated "items" in the same document.
            groupIndex_ = 0;
            into = object ? std::nullopt : std::optional(Frame::items);
            break;
        case Slot::shows:
            showIndex_ = 0;
            into = object ? std::nullopt : std::optional(Frame::shows);
            // Groups run to similar sizes: room for as many as the last one saves the moves of growing.
            group_.shows.reserve(lastGroupSize_);
            group_.summaries.reserve(lastGroupSize_);
            break;
        case Slot::links:
            into = object ? std::optional(Frame::links) : std::nullopt;
            break;
        case Slot::alert:
            into = object ? std::optional(Frame::alert) : std::nullopt;
            break;
        case Slot::thumbnails:
            into = object ? std::optional(Frame::thumbnails) : std::nullopt;
            break;
        case Slot::showLinks:
            into = object ? std::optional(Frame::showLinks) : std::nullopt;
            break;
        case Slot::self:
            into = object ? std::optional(Frame::self) : std::nullopt;
            break;
        case Slot::deeplink:
            into = object ? std::optional(Frame::deeplink) : std::nullopt;
            break;
        default:
            break;
        }
        if (!into) {
            // Put back because passOver goes through scalarArrives, which needs the slot to record
            // the right error: "items":{} becomes a mismatch with "Array" at items.
            slot_ = slot;
            return passOver(kind);
        }
        frames_.push_back(*into);
        return true;
    }

    // A container nobody reads (or that fails where it stands): its contents are passed over.
    bool passOver(ValueKind kind) {
        // Called for its error and its element count; the returned flag has no use here, as there
        // is no scalar to read.
        scalarArrives(kind);
        skipping_ = 1;
        return true;
    }

    bool close() {
        if (skipping_) {
            --skipping_;
            return true;
        }
        const Frame frame = frames_.back();
        frames_.pop_back();
        // Groups and shows are judged only at their end, because their members may come in any
        // order and may repeat.
        if (frame == Frame::group)
            closeGroup();
        else if (frame == Frame::show)
            closeShow();
        return true;
    }

    void closeShow() {
        ++showIndex_;
        // A missing or non-string "_entity" passes. One that does not match fails the whole list
        // of shows, and arriving then has the remaining ones skipped.
        if (entity_ && !detail::entityMatches(*entity_, "show")) {
            group_.showsError = platform::Error(Show::DecodingError::entityMismatch(std::move(*entity_)));
            return;
        }
        // The row's texts first: the summary takes the show's.
        group_.shows.emplace_back(show_.showId, show_.title, show_.selfHref, std::move(deeplinkHref_),
                                  std::move(channel_));
        // Has to come after the row is made, since it empties show_. A show without the needed
        // values just adds no summary.
        if (auto summary = ShowSummary::fromShow(std::move(show_)))
            group_.summaries.push_back(std::move(summary.value()));
    }

    void closeGroup() {
        if (itemsError_)
            return;
        // The order of these tests decides which error is reported. A group of {"items":[5]} fails
        // for its missing "name", not for the 5.
        if (!group_.nameSeen)
            itemsError_ = platform::Error(json::keyNotFoundAt(groupPath(), "name"));
        else if (group_.nameError)
            itemsError_ = std::move(group_.nameError);
        else if (!group_.itemsSeen)
            itemsError_ = platform::Error(json::keyNotFoundAt(groupPath(), "items"));
        else if (group_.showsError)
            itemsError_ = std::move(group_.showsError);
        else {
            // Taken before the move below, which empties the list. Failed groups do not change it.
            lastGroupSize_ = group_.shows.size();
            groups_.emplace_back(std::move(*group_.name), std::move(group_.shows),
                                 std::move(group_.summaries));
        }
    }

    std::vector<Frame> frames_;
    Slot slot_ = Slot::none;
    // Depth inside a container being passed over; 0 while values are read.
    int skipping_ = 0;

    // Kept apart from itemsError_, because a repeated "items" clears that one and must not clear
    // this.
    std::optional<platform::Error> rootError_;
    bool itemsSeen_ = false;
    std::optional<platform::Error> itemsError_;
    std::vector<ShowsGrouped> groups_;
    std::size_t groupIndex_ = 0;
    std::size_t lastGroupSize_ = 0;
    std::optional<std::string> alertId_;

    Group group_;
    std::size_t showIndex_ = 0;
    ShowSummary::ShowValues show_;
    // These three are not part of the summary's values, so they need their own reset for each
    // show. The entity is only checked, while the channel and deeplink go into the row.
    std::optional<std::string> entity_;
    std::optional<std::string> channel_;
    std::optional<std::string> deeplinkHref_;
};

} // namespace

platform::Result<ShowsIndex, platform::Error> ShowsIndex::readText(std::string_view text) {
    IndexEvents events;
    // Text that is not JSON is reported ahead of stored shape errors, even those found earlier in
    // it: the events return true throughout, so a shape error does not end the read.
    if (auto notJson = platform::json::readEvents(text, events))
        return platform::Result<ShowsIndex, platform::Error>::failure(*notJson);
    return events.result();
}

std::string ShowsIndexURI::path() const {
    return "v2/shows" + std::string(platform::rawValue(type));
}

std::vector<URLQueryItem> ShowsIndexURI::queryItems() const {
    // A missing and an empty channel give the same request, one without a query.
    if (!channel || channel->empty())
        return {};
    return {URLQueryItem("channel", *channel)};
}

} // namespace restkit
