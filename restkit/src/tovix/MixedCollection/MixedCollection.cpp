/*
 * Turns a collection's JSON into typed entries and builds the paths and queries that collections
 * are requested with. Each element is offered to the show, video and series readers in that order,
 * with cheap checks on the raw JSON to skip readers that cannot succeed. An element that no reader
 * accepts is left out, while a missing title fails the whole collection. The highlighted entry
 * takes the same route without the series step.
 */
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"

#include <string_view>

#include "restkit/src/tovix/Common/PathSegment.hpp"
#include "restkit/src/tovix/Series/Series.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/Video/Video.hpp"

namespace restkit {

namespace {

using platform::json::Decoder;
using platform::json::Json;

// A titled link without an address keeps the collection's heading button (it goes nowhere).
struct CollectionLink {
    Link link;
    // The wrapper gives the lenient read this decode to call; with a plain Link the strict read
    // would apply, and a button without an address would be lost.
    static CollectionLink decode(const Decoder& d) { return {Link::decodeAddressOptional(d)}; }
};

// The cheap checks each record reader makes before anything else. A reader whose check
// fails would surely throw, so it is not run at all: on a rail of videos, every element
// would otherwise pay for a failed show read. A reader whose check passes still decides.
bool entityAllows(const Json& object, std::string_view kind) {
    const auto it = object.find("_entity");
    // A missing or non-text "_entity" proves nothing, so the reader still gets its try.
    if (it == object.end() || !it->is_string())
        return true;
    const std::string& text = it->get_ref<const std::string&>();
    if (text.size() != kind.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Only ASCII capitals of the text are folded, so `kind` must be passed in lower case:
        // "Show" matches "show".
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != kind[i])
            return false;
    }
    return true;
}

bool holds(const Json& object, const char* key, Json::value_t type) {
    const auto it = object.find(key);
    // The kind must match exactly; a key that is present but null does not count as an object.
    return it != object.end() && it->type() == type;
}

template <typename Record> MixedItem tryRead(const Decoder& d) {
    // These failures mean "not this kind of record" and become null, so the caller can try the
    // next reader. Any other exception passes through.
    try {
        return std::make_shared<const Record>(Record::decode(d));
    } catch (const platform::Error&) {
    } catch (const platform::ErrorBase&) {
    } catch (const nlohmann::json::exception&) {
    }
    return nullptr;
}

// The order decides when several readers would accept an element: one without "_entity" is a show
// if the show read succeeds, and is tried as a video only after that.
MixedItem readShowOrVideo(const Decoder& d, bool trySeries) {
    const Json& j = d.json();
    if (!j.is_object())
        return nullptr;
    if (entityAllows(j, "show"))
        if (auto show = tryRead<Show>(d))
            return show;
    const bool links = holds(j, "_links", Json::value_t::object);
    if (links && entityAllows(j, "video"))
        if (auto video = tryRead<Video>(d))
            return video;
    // The series step does not look at "_entity": an element marked "video" whose video read
    // failed can still become a series if its id is a string.
    if (trySeries && links && holds(j, "id", Json::value_t::string))
        if (auto series = tryRead<Series>(d))
            return series;
    return nullptr;
}

std::string unsignedText(std::uint64_t n) {
    return std::to_string(n);
}

} // namespace

MixedCollection::MixedCollection(std::string title, std::optional<std::string> href,
                                 std::vector<MixedItem> items)
    : title(std::move(title)), href(std::move(href)) {
    mixedItems.reserve(items.size());
    // Null entries are dropped, so three items with one null among them give a list of two.
    for (auto& item : items)
        if (item)
            mixedItems.push_back(std::move(item));
}

// The returned list is a new one, so reordering it leaves the collection as it was, but the
// records in it are shared.
std::vector<MixedItem> MixedCollection::items() const {
    std::vector<MixedItem> out;
    out.reserve(mixedItems.size());
    for (const auto& item : mixedItems)
        if (item)
            out.push_back(item);
    return out;
}

std::vector<MixedItem> MixedCollection::readEntries(const Decoder& items) {
    std::vector<MixedItem> out;
    // Anything but an array counts as a collection without entries, not as a failure.
    if (!items.isArray())
        return out;
    out.reserve(items.size());
    // Every element is consumed once: read as a record, or passed over as Empty.
    items.forEach([&](const Decoder& element) {
        if (auto entry = readShowOrVideo(element, true))
            out.push_back(std::move(entry));
    });
    return out;
}

MixedItem MixedCollection::readHighlight(const Decoder& value) {
    // An object that would be read as a series among the items gives null here unless the show or
    // video reader accepts it.
    return readShowOrVideo(value, false);
}

MixedCollection MixedCollection::decode(const Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");

    std::optional<std::string> id;
    // The number is tried first and stored as text, so 7 becomes "7"; the text read runs only when
    // that gives nothing.
    if (auto number = d.lenient<std::uint64_t>("id"))
        id = unsignedText(*number);
    else
        id = d.lenient<std::string>("id");

    MixedCollectionType type = MixedCollectionType::standard;
    // An absent type, one that is not text and a text with no matching enumerator all end as
    // standard, so a new type does not fail the collection.
    if (auto text = d.lenient<std::string_view>("type"))
        type = platform::fromRawValue<MixedCollectionType>(*text).value_or(MixedCollectionType::standard);

    // The address and the entries start out empty and are filled from "_links" and "items" further
    // down.
    MixedCollection c(d.required<std::string>("title"), std::nullopt, {});
    c.collectionId = std::move(id);
    c.type = type;
    c.description = d.lenient<std::string>("description");
    c.thumbnail = d.lenient<std::string>("thumbnail");
    c.banner = d.lenient<Banner>("banner");
    if (auto link = d.lenient<CollectionLink>("collectionLink"))
        c.collectionLink = std::move(link->link);
    c.images = d.listOrAbsent<ImageInfo>("images");
    c.collectionDuration = d.lenient<std::uint64_t>("collectionDuration");
    c.collectionDisplayDuration = d.lenient<std::string>("collectionDisplayDuration");
    c.collectionDisplayDurationAccessible = d.lenient<std::string>("collectionDisplayDurationAccessible");
    // The enum's own read fails on an unknown text; the lenient read turns that into absent.
    c.highlightImage = d.lenient<HighlightImageType>("highlightImage");

    if (auto items = d.find("items"))
        c.mixedItems = readEntries(*items);

    if (auto links = d.find("_links"); links && links->isObject()) {
        // Once "_links" is an object, its self address is required and a missing one fails the
        // collection; without such an object the address just stays absent. The alert id is
        // lenient either way.
        c.href = links->at("self").required<std::string>("href");
        c.alertId = d.lenientPath<std::string>({"_links", "alert", "id"});
    }

    if (auto embedded = d.find("_embedded"); embedded && embedded->isObject())
        if (auto highlight = embedded->find("highlightItem"))
            c.highlightItem = readHighlight(*highlight);

    return c;
}

std::string CollectionURI::path() const {
    return "v2/collection/" + pathSegment(collectionId);
}

std::vector<URLQueryItem> CollectionURI::queryItems() const {
    // Without the flag there is no "embed" item at all, not one with an empty value.
    if (!embedHighlightItem)
        return {};
    return {URLQueryItem("embed", "highlightItem")};
}

std::string CollectionV3URI::path() const {
    return "v3/collection/" + pathSegment(collectionId);
}

std::vector<URLQueryItem> CollectionV3URI::queryItems() const {
    std::vector<URLQueryItem> items;
    if (embedHighlightItem)
        items.emplace_back("embed", "highlightItem");
    // The two flags are independent; with both set, "embed" comes first. The metadata names travel
    // as one item joined by commas, not as one item per name.
    if (includesVideoMetadata)
        items.emplace_back("include", "description,captions,classification,availability");
    return items;
}

} // namespace restkit
