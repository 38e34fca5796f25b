#pragma once
// Hosted search in the hosted-search wire format (docs/search.md): one index of records built
// once from the catalogue's show, series and video files and its menu, text queries, the
// filter expressions the app sends (facets, negated facets, the parental "tags" group), pages,
// the search-only key's refusal of settings changes, and click events kept for tests.
#include <atomic>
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
    bool matches(const platform::AnyMap& record) const { return predicate_(record); }

private:
    explicit SearchFilter(std::function<bool(const platform::AnyMap&)> p) : predicate_(std::move(p)) {}
    std::function<bool(const platform::AnyMap&)> predicate_;
};

// The records and their searchable text, built once from a catalogue folder and then only read.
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

    // The records, "${SERVICES}" still in their addresses (tests).
    const std::vector<platform::AnyMap>& records() const;
    // The answered queries in order: index, query, page, hitsPerPage, filters.
    platform::AnyList answeredQueries() const;
    // The bodies of the click-event requests received.
    std::vector<std::string> events() const;

    // The hits of one query, in the order answered.
    struct Found {
        std::vector<const platform::AnyMap*> hits;
    };
    std::optional<Found> find(const std::string& query, const std::string& filters, std::string* error) const;

private:
    void query(const httplib::Request& req, httplib::Response& res);
    const SearchIndex& index() const;

    std::function<std::string()> baseURL_;
    std::filesystem::path catalogueDir_;
    mutable std::once_flag indexed_;
    std::thread building_;
    mutable std::shared_ptr<const SearchIndex> index_;
    bool ignoreTags_ = false;
    std::atomic<unsigned> queries_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<platform::AnyMap> answered_;
};

} // namespace services
