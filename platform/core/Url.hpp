#pragma once
// URLs as the app sees them: parsing absolute and relative text, components with
// query items, path appending and percent-encoding. The encoding sets are listed in
// docs/platform-core.md.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Characters left unencoded by percentEncode.
enum class UrlCharacterSet {
    unreserved,     // A-Z a-z 0-9 - . _ ~
    path,           // unreserved, sub-delims, ":", "@", "/"
    pathSegment,    // path without "/"
    query,          // unreserved, sub-delims, ":", "@", "/", "?"
    queryItemName,  // query without "&", "=", "+"
    queryItemValue, // query without "&", "+"
    fragment,       // as query
    host,           // unreserved, sub-delims
    user,           // unreserved, sub-delims
    password,       // unreserved, sub-delims, ":"
};

// Encodes every byte outside the set as %XX (upper-case hex); "%" is always encoded.
std::string percentEncode(std::string_view text, UrlCharacterSet allowed);
// Decodes %XX escapes; a "%" not followed by two hex digits gives no value.
std::optional<std::string> percentDecode(std::string_view text);

class UrlComponents;

// The raw pieces of a URL reference, still percent-encoded.
struct UrlParts {
    std::optional<std::string> scheme;
    std::optional<std::string> user;
    std::optional<std::string> password;
    std::optional<std::string> host; // present when the reference has an authority ("//")
    std::optional<int> port;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;

    std::string serialized() const;
    bool operator==(const UrlParts&) const = default;
};

class Url {
public:
    // Absolute or relative URL text. Text with characters not allowed in a URL
    // (space, controls, non-ASCII, a stray "%" ...) or an empty text gives no value.
    static std::optional<Url> parse(std::string_view text);
    // Text relative to a base (an absolute text ignores the base for resolution).
    static std::optional<Url> parse(std::string_view text, const Url& base);
    // A file URL for a local path; a relative path is taken from the working directory.
    static Url fileUrl(std::string_view path, bool isDirectory = false);

    // The text as given (relative to the base, when there is one).
    const std::string& relativeString() const { return text_; }
    // The text resolved against the base.
    std::string absoluteString() const;
    Url absoluteUrl() const;
    const Url* baseUrl() const { return base_.get(); }

    // Of the resolved URL. scheme/host/port/path are decoded where the platform decodes.
    std::optional<std::string> scheme() const;
    std::optional<std::string> host() const; // decoded
    std::optional<int> port() const;
    std::optional<std::string> user() const; // decoded
    std::optional<std::string> password() const;
    // Decoded path without a trailing "/" (the root stays "/").
    std::string path() const;
    // The same, of this URL's own text, not resolved against the base ("b/c" for
    // "b/c/" relative to "http://h/a/"); an absolute URL gives its path.
    std::string relativePath() const;
    // Still percent-encoded, as the platform gives them.
    std::optional<std::string> query() const;
    std::optional<std::string> fragment() const;
    bool isFileUrl() const;
    bool hasDirectoryPath() const;

    // Decoded segments; an absolute path starts with "/". Empty segments are skipped.
    std::vector<std::string> pathComponents() const;
    std::string lastPathComponent() const;
    // The text after the last "." of the last component ("" when none or a leading dot).
    std::string pathExtension() const;

    // Appends path text with exactly one "/" before it. "/" inside stays a separator;
    // characters not allowed in a path ("?", "#", space ...) are encoded, valid %XX
    // escapes are kept. Query and fragment of this URL stay in place. The result is
    // absolute (the base is folded in).
    Url appendingPathComponent(std::string_view component) const;
    Url deletingLastPathComponent() const;
    Url appendingPathExtension(std::string_view ext) const;
    Url deletingPathExtension() const;

    const UrlParts& parts() const { return parts_; }
    UrlParts absoluteParts() const;

    bool operator==(const Url& other) const;
    std::size_t hash() const;

private:
    Url() = default;
    std::string text_;
    UrlParts parts_;
    std::shared_ptr<const Url> base_;
};

std::ostream& operator<<(std::ostream& os, const Url& url);

// One query item: a name and a value that may be absent ("b" vs "b=").
class UrlQueryItem {
public:
    UrlQueryItem(std::string name, std::optional<std::string> value = std::nullopt)
        : name(std::move(name)), value(std::move(value)) {}
    std::string name;
    std::optional<std::string> value;

    // Equal by name and value; the source text plays no part.
    bool operator==(const UrlQueryItem& o) const { return name == o.name && value == o.value; }

private:
    friend class UrlComponents;
    // The encoded text this item was parsed from; written back as it was while
    // name and value are unchanged.
    std::optional<std::string> source_;
};

std::ostream& operator<<(std::ostream& os, const UrlQueryItem& item);

class UrlComponents {
public:
    UrlComponents() = default;
    // Splits URL text without resolving it; text that is no URL gives no value.
    static std::optional<UrlComponents> parse(std::string_view text);
    static std::optional<UrlComponents> fromUrl(const Url& url, bool resolvingAgainstBaseUrl);

    const std::optional<std::string>& scheme() const { return p_.scheme; }
    void setScheme(std::optional<std::string> scheme) { p_.scheme = std::move(scheme); }
    std::optional<std::string> host() const;
    void setHost(std::optional<std::string> host);
    const std::optional<std::string>& percentEncodedHost() const { return p_.host; }
    std::optional<std::string> user() const;
    void setUser(std::optional<std::string> user);
    std::optional<std::string> password() const;
    void setPassword(std::optional<std::string> password);
    std::optional<int> port() const { return p_.port; }
    void setPort(std::optional<int> port) { p_.port = port; }

    std::string path() const;
    void setPath(std::string_view decoded);
    const std::string& percentEncodedPath() const { return p_.path; }
    // Refuses (returns false) text with invalid escapes or characters.
    bool setPercentEncodedPath(std::string_view encoded);

    std::optional<std::string> query() const;
    void setQuery(std::optional<std::string_view> decoded);
    const std::optional<std::string>& percentEncodedQuery() const { return p_.query; }
    bool setPercentEncodedQuery(std::optional<std::string_view> encoded);

    std::optional<std::string> fragment() const;
    void setFragment(std::optional<std::string_view> decoded);
    const std::optional<std::string>& percentEncodedFragment() const { return p_.fragment; }

    // Absent when there is no query; an empty query gives an empty list. Items are
    // split at "&", name and value at the first "="; no "=" gives an absent value.
    std::optional<std::vector<UrlQueryItem>> queryItems() const;
    // Absent removes the query; an empty list leaves a present, empty query ("?").
    // Parsed items whose name and value are unchanged keep their original text.
    void setQueryItems(std::optional<std::vector<UrlQueryItem>> items);

    // The joined text; absent when the parts cannot form a URL (a path not starting
    // with "/" after a host, or a path starting with "//" without one).
    std::optional<std::string> string() const;
    std::optional<Url> url() const;

    const UrlParts& parts() const { return p_; }
    bool operator==(const UrlComponents& o) const { return p_ == o.p_; }

private:
    explicit UrlComponents(UrlParts p) : p_(std::move(p)) {}
    UrlParts p_;
};

} // namespace platform

template <> struct std::hash<platform::Url> {
    std::size_t operator()(const platform::Url& u) const { return u.hash(); }
};
