#pragma once
// Hosted search in the hosted-search wire format (docs/search.md): one index of records built
// once from the catalogue's show, series and video files and its menu, text queries, the
// filter expressions the app sends (facets, negated facets, the parental "tags" group), pages,
// the search-only key's refusal of settings changes, and click events kept for tests.
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "services/src/HttpForward.hpp"

namespace services {

// Longer or larger filters are refused, so one query cannot tie up a worker.
struct SearchFilterLimits {
    std::size_t maxLength = 32 * 1024;
    // attribute:value terms.
    std::size_t maxTerms = 1000;
};

// A filter expression: OR of ANDs of [NOT] (group | attribute:"value" | attribute:value).
// A text value matches an equal text, a boolean by "true"/"false", a whole number by its
// digits, or a list holding an equal text.
class SearchFilter {
public:
    using Limits = SearchFilterLimits;
    // None, with a reason, when the text is not an expression or goes beyond the limits; an
    // empty text matches everything. Reading is linear in the length of the text.
    // Terms on ignoredAttribute (when not empty) match every record, as a back end that ignores
    // that filter.
    static std::optional<SearchFilter> parse(const std::string& text, std::string* error = nullptr,
                                             Limits limits = {}, const std::string& ignoredAttribute = {});

    // A record as a filter reads it: whether its attribute of that name holds the value.
    struct Attributes {
        virtual bool holds(const std::string& name, const std::string& value) const = 0;

    protected:
        ~Attributes() = default;
    };
    bool matches(const Attributes& record) const { return predicate_(record); }
    // A record as its answer gives it.
    bool matches(const platform::AnyMap& record) const;

private:
    explicit SearchFilter(std::function<bool(const Attributes&)> p) : predicate_(std::move(p)) {}
    std::function<bool(const Attributes&)> predicate_;
};

// The records and their searchable text, built once from a catalogue folder and then only read:
// compact records of what search matches and answers with, made into answers for the hits only,
// and the trigrams of each 64 records' texts, so a query reads only the records that may hold
// its words.
struct SearchIndex;

class SearchService {
public:
    // The index the app searches.
    static constexpr const char* kIndexName = "Velk_production_tovix_mobile";

    // Reads every show below catalogueDir with the videos it lists, the video files no show
    // lists and the menu's pages; files that do not read are passed over. Read once, at mount or
    // at the first look, on a few threads at once, and shared with the other services of the
    // process over the same unchanged files.
    explicit SearchService(const std::filesystem::path& catalogueDir);
    // Waits for an index build that mount() started.
    ~SearchService();
    SearchService(const SearchService&) = delete;
    SearchService& operator=(const SearchService&) = delete;
    // The search then ignores the "tags" terms of a filter, as a back end that answers a child's
    // query with every channel's hits. Before mount only.
    void ignoreChannelFilter() { ignoreTags_ = true; }
    // baseURL gives the services' own address, which replaces "${SERVICES}" in the answers.
    // Starts building the index on a thread of its own, so it is ready (or nearly) when the first
    // query comes: a viewer types for a while before searching. A query meanwhile waits for it.
    void mount(httplib::Server& server, std::function<std::string()> baseURL);

    // The records as answers, "${SERVICES}" still in their addresses (tests); made at the first
    // call, once per index.
    const std::vector<platform::AnyMap>& records() const;
    // The number of records, once the index is built (what the first query waits for).
    std::size_t recordCount() const;
    // The answered queries in order: index, query, page, hitsPerPage, filters; the latest
    // keepLatest() only (1,000 by default), the oldest dropped and counted.
    platform::AnyList answeredQueries() const;
    std::uint64_t droppedQueries() const;
    // The bodies of the click-event requests received, kept the same way.
    std::vector<std::string> events() const;
    std::uint64_t droppedEvents() const;
    void keepLatest(std::size_t entries);

    // The hits of one query, in the order answered (pointing into records()).
    struct Found {
        std::vector<const platform::AnyMap*> hits;
    };
    std::optional<Found> find(const std::string& query, const std::string& filters, std::string* error) const;

private:
    void query(const httplib::Request& req, httplib::Response& res);
    const SearchIndex& index() const;
    // The places in the index of a query's hits, in the order answered.
    std::optional<std::vector<std::size_t>> hitsOf(const std::string& query, const std::string& filters,
                                                   std::string* error) const;

    std::function<std::string()> baseURL_;
    std::filesystem::path catalogueDir_;
    mutable std::once_flag indexed_;
    std::thread building_;
    mutable std::shared_ptr<const SearchIndex> index_;
    bool ignoreTags_ = false;
    std::atomic<unsigned> queries_ = 0;
    mutable std::mutex mutex_;
    std::size_t logLimit_ = 1000;
    std::deque<std::string> events_;
    std::uint64_t droppedEvents_ = 0;
    std::deque<platform::AnyMap> answered_;
    std::uint64_t droppedQueries_ = 0;
};

} // namespace services
