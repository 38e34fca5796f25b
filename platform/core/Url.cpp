/*
 * Parses, resolves, edits and rebuilds URLs while keeping their components percent-encoded inside.
 * parseParts() splits a text into UrlParts and rejects it when a component holds a character
 * outside its table; serialized() joins the parts again. A Url keeps its own text and an optional
 * base, and its component accessors, relativePath() aside, read the result of absoluteParts(),
 * which resolves through the whole chain of bases. UrlComponents is the editable form: the setters
 * here encode or check what they store, and string() refuses combinations that would read back as
 * something else.
 */
#include "platform/core/Url.hpp"

#include <arpa/inet.h>

#include <unistd.h>

#include <array>
#include <cctype>
#include <climits>
#include <ostream>

namespace platform {

namespace {

using CharTable = std::array<bool, 256>;

constexpr bool isAlpha(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
constexpr bool isHex(unsigned char c) {
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
// Expects a digit that isHex() has accepted; anything else gives a meaningless number.
constexpr int hexValue(unsigned char c) {
    return isDigit(c) ? c - '0' : (c >= 'a' ? c - 'a' + 10 : c - 'A' + 10);
}

// Starts from letters, digits and "-._~", then adds extra and last takes removed away, so removed
// wins. The casts to unsigned char keep a byte above 0x7f from becoming a negative index.
constexpr CharTable makeTable(std::string_view extra, std::string_view removed = {}) {
    CharTable t{};
    for (int c = 0; c < 256; ++c)
        t[c] = isAlpha(static_cast<unsigned char>(c)) || isDigit(static_cast<unsigned char>(c));
    for (char c : std::string_view("-._~"))
        t[static_cast<unsigned char>(c)] = true;
    for (char c : extra)
        t[static_cast<unsigned char>(c)] = true;
    for (char c : removed)
        t[static_cast<unsigned char>(c)] = false;
    return t;
}

constexpr CharTable kUnreserved = makeTable("");
constexpr CharTable kPath = makeTable("!$&'()*+,;=:@/");
constexpr CharTable kPathSegment = makeTable("!$&'()*+,;=:@");
constexpr CharTable kQuery = makeTable("!$&'()*+,;=:@/?");
// A name must not hold "&" or "=" bare, since queryItems() splits on them. "+" is escaped as well
// because form decoders commonly read it as a space.
constexpr CharTable kQueryItemName = makeTable("!$&'()*+,;=:@/?", "&=+");
// "=" may stay bare in a value, because itemFromPiece() splits at the first "=" only: "a=b=c" is
// name "a" and value "b=c".
constexpr CharTable kQueryItemValue = makeTable("!$&'()*+,;=:@/?", "&+");
constexpr CharTable kHost = makeTable("!$&'()*+,;=");
// Allows ":" where the user's table does not: the first colon ends the user, so later ones can
// only belong to the password.
constexpr CharTable kPassword = makeTable("!$&'()*+,;=:");

const CharTable& tableFor(UrlCharacterSet set) {
    switch (set) {
    case UrlCharacterSet::unreserved:
        return kUnreserved;
    case UrlCharacterSet::path:
        return kPath;
    case UrlCharacterSet::pathSegment:
        return kPathSegment;
    case UrlCharacterSet::query:
    case UrlCharacterSet::fragment:
        return kQuery;
    case UrlCharacterSet::queryItemName:
        return kQueryItemName;
    case UrlCharacterSet::queryItemValue:
        return kQueryItemValue;
    case UrlCharacterSet::host:
    case UrlCharacterSet::user:
        return kHost;
    case UrlCharacterSet::password:
        return kPassword;
    }
    // Reached only by a value outside the enumeration; it gets the strictest table.
    return kUnreserved;
}

void appendEscape(std::string& out, unsigned char c) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += '%';
    // The high four bits come first, in upper-case hex: a space (0x20) becomes "%20".
    out += digits[c >> 4];
    out += digits[c & 15];
}

bool isEscapeAt(std::string_view s, std::size_t i) {
    return i + 2 < s.size() && s[i] == '%' && isHex(static_cast<unsigned char>(s[i + 1])) &&
           isHex(static_cast<unsigned char>(s[i + 2]));
}

// Encodes what the set does not allow but keeps escapes that are already valid.
std::string encodeKeepingEscapes(std::string_view text, const CharTable& allowed) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // "a%20b c" gives "a%20b%20c": the valid escape is copied whole, while a lone "%" falls
        // through to the last branch and becomes "%25".
        if (c == '%' && isEscapeAt(text, i)) {
            out.append(text.substr(i, 3));
            i += 2;
        } else if (c != '%' && allowed[c]) {
            out += static_cast<char>(c);
        } else {
            appendEscape(out, c);
        }
    }
    return out;
}

// Every character in the table or a valid escape.
bool isValidEncoded(std::string_view s, const CharTable& allowed) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c == '%') {
            if (!isEscapeAt(s, i))
                return false;
            i += 2;
        } else if (!allowed[c]) {
            return false;
        }
    }
    return true;
}

bool isValidScheme(std::string_view s) {
    if (s.empty() || !isAlpha(static_cast<unsigned char>(s[0])))
        return false;
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

// The one check of an address between brackets, for parsing and for setHost.
bool isIpv6Address(std::string_view h) {
    // inet_pton() needs a terminated string, so the view is copied; the length limit keeps that
    // copy small.
    in6_addr address{};
    return !h.empty() && h.size() < 64 && ::inet_pton(AF_INET6, std::string(h).c_str(), &address) == 1;
}

bool isValidHost(std::string_view h) {
    if (!h.empty() && h.front() == '[')
        return h.size() >= 2 && h.back() == ']' && isIpv6Address(h.substr(1, h.size() - 2));
    return isValidEncoded(h, kHost);
}

std::optional<UrlParts> parseParts(std::string_view s) {
    // Only printable ASCII without the space gets in; other characters have to arrive
    // percent-encoded.
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f)
            return std::nullopt;
    }
    UrlParts p;
    std::size_t i = 0;
    // Only a colon that comes before any "/", "?" or "#" can end a scheme: "a/b:c" is all path.
    // When the text before the colon is no valid scheme, as in "1a:b", i stays 0 and the whole
    // text is read as a path.
    std::size_t delim = s.find_first_of(":/?#");
    if (delim != std::string_view::npos && s[delim] == ':' && isValidScheme(s.substr(0, delim))) {
        p.scheme = std::string(s.substr(0, delim));
        i = delim + 1;
    }
    if (s.substr(i, 2) == "//") {
        i += 2;
        std::size_t end = s.find_first_of("/?#", i);
        if (end == std::string_view::npos)
            end = s.size();
        std::string_view auth = s.substr(i, end - i);
        i = end;
        // Splits at the last "@". An earlier one ends up in the user or password, whose tables do
        // not allow it, so the text is rejected.
        if (auto at = auth.rfind('@'); at != std::string_view::npos) {
            std::string_view info = auth.substr(0, at);
            auth = auth.substr(at + 1);
            auto colon = info.find(':');
            // Without a colon, substr(0, npos) takes all of info as the user and the password
            // stays absent; "user:@host" has an empty password instead.
            std::string_view user = info.substr(0, colon);
            if (!isValidEncoded(user, kHost))
                return std::nullopt;
            p.user = std::string(user);
            if (colon != std::string_view::npos) {
                std::string_view pw = info.substr(colon + 1);
                if (!isValidEncoded(pw, kPassword))
                    return std::nullopt;
                p.password = std::string(pw);
            }
        }
        std::string_view host = auth;
        std::size_t portStart = std::string_view::npos;
        // Brackets are looked at first because the address inside has colons of its own. In
        // "[::1]:80" the closing bracket is at 4, so the host is "[::1]" and the port starts at 6.
        if (!auth.empty() && auth.front() == '[') {
            auto close = auth.find(']');
            if (close == std::string_view::npos)
                return std::nullopt;
            host = auth.substr(0, close + 1);
            if (close + 1 < auth.size()) {
                if (auth[close + 1] != ':')
                    return std::nullopt;
                portStart = close + 2;
            }
        } else if (auto colon = auth.rfind(':'); colon != std::string_view::npos) {
            host = auth.substr(0, colon);
            portStart = colon + 1;
        }
        if (!isValidHost(host))
            return std::nullopt;
        p.host = std::string(host);
        if (portStart != std::string_view::npos && portStart < auth.size()) {
            std::string_view port = auth.substr(portStart);
            // Nine digits reach at most 999999999, so the sum below cannot overflow an int.
            if (port.size() > 9)
                return std::nullopt;
            int value = 0;
            for (char ch : port) {
                if (!isDigit(static_cast<unsigned char>(ch)))
                    return std::nullopt;
                value = value * 10 + (ch - '0');
            }
            p.port = value;
        }
    }
    std::size_t pathEnd = s.find_first_of("?#", i);
    if (pathEnd == std::string_view::npos)
        pathEnd = s.size();
    std::string_view path = s.substr(i, pathEnd - i);
    if (!isValidEncoded(path, kPath))
        return std::nullopt;
    p.path = std::string(path);
    i = pathEnd;
    if (i < s.size() && s[i] == '?') {
        // Further "?" characters belong to the query; only "#" ends it. A second "#" is in no
        // table and fails the fragment check.
        std::size_t qEnd = s.find('#', i + 1);
        if (qEnd == std::string_view::npos)
            qEnd = s.size();
        std::string_view q = s.substr(i + 1, qEnd - i - 1);
        if (!isValidEncoded(q, kQuery))
            return std::nullopt;
        p.query = std::string(q);
        i = qEnd;
    }
    if (i < s.size() && s[i] == '#') {
        std::string_view f = s.substr(i + 1);
        if (!isValidEncoded(f, kQuery))
            return std::nullopt;
        p.fragment = std::string(f);
    }
    return p;
}

// Resolves "." and ".." by moving segments from input to out, each with its leading slash. For
// "/a/b/../c", out grows to "/a/b"; then "/../c" becomes "/c" and out drops back to "/a", giving
// "/a/c". A ".." with nothing left in out is dropped, so the path cannot climb above its root.
std::string removeDotSegments(std::string_view in) {
    std::string input(in);
    std::string out;
    while (!input.empty()) {
        if (input.starts_with("../")) {
            input.erase(0, 3);
        } else if (input.starts_with("./")) {
            input.erase(0, 2);
        } else if (input.starts_with("/./")) {
            // Erases two characters of three, so the second slash stays to start the next segment.
            input.erase(0, 2);
        } else if (input == "/.") {
            input = "/";
        } else if (input.starts_with("/../") || input == "/..") {
            input = input == "/.." ? std::string("/") : input.substr(3);
            auto slash = out.rfind('/');
            out.erase(slash == std::string::npos ? 0 : slash);
        } else if (input == "." || input == "..") {
            input.clear();
        } else {
            // The search skips a leading slash, so at least one character moves on each turn and
            // the loop ends.
            std::size_t next = input.find('/', input[0] == '/' ? 1 : 0);
            if (next == std::string::npos)
                next = input.size();
            out.append(input, 0, next);
            input.erase(0, next);
        }
    }
    return out;
}

// Resolves reference r against base b; the more r states itself, the less it takes from b. A
// scheme in r means nothing is taken, a host means only the scheme is.
UrlParts resolve(const UrlParts& r, const UrlParts& b) {
    UrlParts t;
    if (r.scheme) {
        t = r;
        t.path = removeDotSegments(r.path);
        return t;
    }
    if (r.host) {
        t = r;
        t.path = removeDotSegments(r.path);
    } else {
        if (r.path.empty()) {
            t.path = b.path;
            // The base's query is inherited only when the reference has neither a path nor a
            // query, so "#top" keeps it while "other" loses it.
            t.query = r.query ? r.query : b.query;
        } else {
            if (r.path.front() == '/') {
                t.path = removeDotSegments(r.path);
            } else {
                std::string merged;
                if (b.host && b.path.empty()) {
                    merged = "/" + r.path;
                } else {
                    auto slash = b.path.rfind('/');
                    merged =
                        (slash == std::string::npos ? std::string() : b.path.substr(0, slash + 1)) + r.path;
                }
                t.path = removeDotSegments(merged);
            }
            t.query = r.query;
        }
        t.user = b.user;
        t.password = b.password;
        t.host = b.host;
        t.port = b.port;
    }
    t.scheme = b.scheme;
    // The fragment is the reference's own; the base's is not inherited.
    t.fragment = r.fragment;
    return t;
}

// Text with a malformed escape is returned as it stands, so getters have something to return for
// it.
std::string decodeOrRaw(std::string_view s) {
    auto d = percentDecode(s);
    return d ? *d : std::string(s);
}

std::string stripBrackets(const std::string& host) {
    // An address in brackets holds no escapes, so only the brackets go; other hosts are decoded.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        return host.substr(1, host.size() - 2);
    return decodeOrRaw(host);
}

// Finds the last non-empty segment and sets its range as [start, end), leaving trailing slashes
// outside: "/a/b//" gives 3 and 4, "b". For an empty path or one of slashes only, both are 0,
// which callers test before they edit.
std::string lastSegmentOf(const std::string& path, std::size_t& start, std::size_t& end) {
    end = path.size();
    while (end > 0 && path[end - 1] == '/')
        --end;
    auto slash = path.rfind('/', end == 0 ? 0 : end - 1);
    start = (slash == std::string::npos || end == 0) ? 0 : slash + 1;
    if (end == 0)
        start = 0;
    return path.substr(start, end - start);
}

} // namespace

std::string percentEncode(std::string_view text, UrlCharacterSet allowed) {
    const CharTable& t = tableFor(allowed);
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        // A "%" is escaped too, so the input must be plain text: text that is already encoded
        // would change from "%20" to "%2520".
        if (c != '%' && t[c])
            out += ch;
        else
            appendEscape(out, c);
    }
    return out;
}

std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            // One bad escape fails the whole text. The decoded bytes are not checked to be valid
            // UTF-8.
            if (!isEscapeAt(text, i))
                return std::nullopt;
            out += static_cast<char>(hexValue(static_cast<unsigned char>(text[i + 1])) * 16 +
                                     hexValue(static_cast<unsigned char>(text[i + 2])));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string UrlParts::serialized() const {
    std::string out;
    if (scheme)
        out += *scheme + ":";
    if (host) {
        out += "//";
        if (user) {
            out += *user;
            if (password)
                out += ":" + *password;
            out += "@";
        }
        out += *host;
        if (port)
            out += ":" + std::to_string(*port);
    }
    out += path;
    if (query)
        out += "?" + *query;
    if (fragment)
        out += "#" + *fragment;
    return out;
}

// MARK: Url

std::optional<Url> Url::parse(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    auto parts = parseParts(text);
    if (!parts)
        return std::nullopt;
    Url u;
    u.text_ = std::string(text);
    u.parts_ = std::move(*parts);
    return u;
}

std::optional<Url> Url::parse(std::string_view text, const Url& base) {
    auto parts = parseParts(text);
    if (!parts)
        return std::nullopt;
    // Empty text is a valid reference to the base itself, unless the base is empty too.
    if (text.empty() && !base.parts_.scheme && base.text_.empty())
        return std::nullopt;
    Url u;
    u.text_ = std::string(text);
    u.parts_ = std::move(*parts);
    // The base is copied, with its own base, so the new Url does not depend on the caller's object
    // staying alive.
    u.base_ = std::make_shared<const Url>(base);
    return u;
}

Url Url::fileUrl(std::string_view path, bool isDirectory) {
    std::string abs(path);
    // A relative path is put after the working directory, or after "/" when that cannot be read.
    // From here on abs starts with "/", so abs.back() below has a character to read.
    if (abs.empty() || abs.front() != '/') {
        char buf[PATH_MAX];
        std::string cwd = getcwd(buf, sizeof buf) ? buf : "/";
        if (cwd.empty() || cwd.back() != '/')
            cwd += '/';
        abs = cwd + abs;
    }
    if (isDirectory && abs.back() != '/')
        abs += '/';
    Url u;
    u.parts_.scheme = "file";
    u.parts_.host = "";
    // Encodes the name as plain text, so a file called "a%20b" becomes "a%2520b" and decodes to
    // its real name.
    u.parts_.path = percentEncode(abs, UrlCharacterSet::path);
    u.text_ = u.parts_.serialized();
    return u;
}

UrlParts Url::absoluteParts() const {
    // Recurses until a Url without a base is reached, then resolves outwards from there.
    return base_ ? resolve(parts_, base_->absoluteParts()) : parts_;
}

std::string Url::absoluteString() const {
    return base_ ? absoluteParts().serialized() : text_;
}

Url Url::absoluteUrl() const {
    if (!base_)
        return *this;
    Url u;
    u.parts_ = absoluteParts();
    u.text_ = u.parts_.serialized();
    return u;
}

std::optional<std::string> Url::scheme() const {
    return absoluteParts().scheme;
}

std::optional<std::string> Url::host() const {
    auto h = absoluteParts().host;
    if (!h)
        return std::nullopt;
    return stripBrackets(*h);
}

std::optional<int> Url::port() const {
    return absoluteParts().port;
}

std::optional<std::string> Url::user() const {
    auto u = absoluteParts().user;
    return u ? std::optional(decodeOrRaw(*u)) : std::nullopt;
}

std::optional<std::string> Url::password() const {
    auto p = absoluteParts().password;
    return p ? std::optional(decodeOrRaw(*p)) : std::nullopt;
}

std::string Url::path() const {
    std::string p = decodeOrRaw(absoluteParts().path);
    // Trailing slashes go but a lone "/" stays; hasDirectoryPath() is the one to ask about them.
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

std::string Url::relativePath() const {
    std::string p = decodeOrRaw(parts_.path);
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

std::optional<std::string> Url::query() const {
    return absoluteParts().query;
}
std::optional<std::string> Url::fragment() const {
    return absoluteParts().fragment;
}

bool Url::isFileUrl() const {
    // Schemes compare without regard to case, so "FILE" counts.
    auto s = scheme();
    if (!s || s->size() != 4)
        return false;
    std::string lower;
    for (char c : *s)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "file";
}

bool Url::hasDirectoryPath() const {
    auto p = absoluteParts().path;
    return !p.empty() && p.back() == '/';
}

std::vector<std::string> Url::pathComponents() const {
    const std::string p = absoluteParts().path;
    std::vector<std::string> out;
    if (p.empty())
        return out;
    if (p.front() == '/')
        out.emplace_back("/");
    std::size_t i = 0;
    while (i < p.size()) {
        std::size_t next = p.find('/', i);
        if (next == std::string::npos)
            next = p.size();
        // Skips empty segments and decodes only after splitting, so "/a%2Fb//c/" gives "/", "a/b"
        // and "c".
        if (next > i)
            out.push_back(decodeOrRaw(std::string_view(p).substr(i, next - i)));
        i = next + 1;
    }
    return out;
}

std::string Url::lastPathComponent() const {
    auto comps = pathComponents();
    return comps.empty() ? std::string() : comps.back();
}

std::string Url::pathExtension() const {
    std::string last = lastPathComponent();
    auto dot = last.rfind('.');
    // A dot at the start marks a hidden file, not an extension: ".profile" has none, while
    // "a.tar.gz" has "gz".
    if (dot == std::string::npos || dot == 0 || last == "/")
        return {};
    return last.substr(dot + 1);
}

Url Url::appendingPathComponent(std::string_view component) const {
    Url u;
    u.parts_ = absoluteParts();
    std::string enc = encodeKeepingEscapes(component, kPath);
    // Leading slashes are dropped so that the join below puts in exactly one.
    std::size_t lead = enc.find_first_not_of('/');
    enc.erase(0, lead == std::string::npos ? enc.size() : lead);
    // A component of slashes only leaves enc empty but still adds the closing slash: "/a" with "/"
    // becomes "/a/".
    if (!enc.empty() || !component.empty()) {
        std::string& path = u.parts_.path;
        if (path.empty() ? u.parts_.host.has_value() : path.back() != '/')
            path += '/';
        path += enc;
    }
    u.text_ = u.parts_.serialized();
    return u;
}

Url Url::deletingLastPathComponent() const {
    Url u;
    u.parts_ = absoluteParts();
    std::string& path = u.parts_.path;
    std::size_t start = 0, end = 0;
    lastSegmentOf(path, start, end);
    // "/a/b" and "/a/b/" both become "/a/"; when there is no segment to delete, the path stays as
    // it is.
    if (end > 0)
        path.erase(start);
    u.text_ = u.parts_.serialized();
    return u;
}

Url Url::appendingPathExtension(std::string_view ext) const {
    Url u;
    u.parts_ = absoluteParts();
    std::string& path = u.parts_.path;
    std::size_t start = 0, end = 0;
    lastSegmentOf(path, start, end);
    // Goes in before trailing slashes: "/a/b/" with "txt" becomes "/a/b.txt/". The segment table
    // escapes "/", so an extension cannot add a segment.
    if (end > start && !ext.empty())
        path.insert(end, "." + encodeKeepingEscapes(ext, kPathSegment));
    u.text_ = u.parts_.serialized();
    return u;
}

Url Url::deletingPathExtension() const {
    Url u;
    u.parts_ = absoluteParts();
    std::string& path = u.parts_.path;
    std::size_t start = 0, end = 0;
    std::string last = lastSegmentOf(path, start, end);
    auto dot = last.rfind('.');
    // For "/a/b.txt/" start is 3, end 8 and dot 1, so 4 characters go from index 4, leaving
    // "/a/b/". A name that begins with its only dot is kept whole.
    if (dot != std::string::npos && dot > 0)
        path.erase(start + dot, end - start - dot);
    u.text_ = u.parts_.serialized();
    return u;
}

bool Url::operator==(const Url& other) const {
    if (text_ != other.text_)
        return false;
    if (!base_ || !other.base_)
        return !base_ && !other.base_;
    return *base_ == *other.base_;
}

std::size_t Url::hash() const {
    // Leaves the base out. Equal Urls have equal texts, so their hashes agree; the same text on
    // different bases collides and is told apart by ==.
    return std::hash<std::string>{}(text_);
}

std::ostream& operator<<(std::ostream& os, const Url& url) {
    return os << url.absoluteString();
}

std::ostream& operator<<(std::ostream& os, const UrlQueryItem& item) {
    os << item.name;
    if (item.value)
        os << '=' << *item.value;
    return os;
}

// MARK: UrlComponents

std::optional<UrlComponents> UrlComponents::parse(std::string_view text) {
    auto parts = parseParts(text);
    if (!parts)
        return std::nullopt;
    UrlComponents c(std::move(*parts));
    // What parses must join again: a scheme-less reference whose first segment holds ":"
    // ("1a:b") would not (it would read back as a scheme).
    if (!c.string())
        return std::nullopt;
    return c;
}

std::optional<UrlComponents> UrlComponents::fromUrl(const Url& url, bool resolvingAgainstBaseUrl) {
    // Nothing is checked here as it is in parse(); string() decides later whether the parts can be
    // joined.
    return UrlComponents(resolvingAgainstBaseUrl ? url.absoluteParts() : url.parts());
}

std::optional<std::string> UrlComponents::host() const {
    return p_.host ? std::optional(stripBrackets(*p_.host)) : std::nullopt;
}

bool UrlComponents::setHost(std::optional<std::string> host) {
    if (!host) {
        // User, password and port stay stored, but serialized() skips them until a host is set
        // again.
        p_.host.reset();
        return true;
    }
    std::string_view h = *host;
    const bool bracketed = h.size() >= 2 && h.front() == '[' && h.back() == ']';
    if (bracketed)
        h = h.substr(1, h.size() - 2);
    // Accepts an IPv6 address with or without brackets and stores it with them, so that its colons
    // are not taken for the start of a port. A refusal leaves the former host in place.
    if (bracketed || h.find(':') != std::string_view::npos) {
        // Only an IP version 6 address holds colons or stands between brackets.
        if (!isIpv6Address(h))
            return false;
        p_.host = "[" + std::string(h) + "]";
        return true;
    }
    // Text that would end the authority or break the URL apart is no host.
    for (char ch : h) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f || c == '/' || c == '?' || c == '#' || c == '@' || c == '[' || c == ']' ||
            c == '\\')
            return false;
    }
    // Takes a decoded host: "é" is stored as "%C3%A9", and "%" itself becomes "%25".
    p_.host = percentEncode(h, UrlCharacterSet::host);
    return true;
}

std::optional<std::string> UrlComponents::user() const {
    return p_.user ? std::optional(decodeOrRaw(*p_.user)) : std::nullopt;
}
void UrlComponents::setUser(std::optional<std::string> user) {
    p_.user = user ? std::optional(percentEncode(*user, UrlCharacterSet::user)) : std::nullopt;
}
std::optional<std::string> UrlComponents::password() const {
    return p_.password ? std::optional(decodeOrRaw(*p_.password)) : std::nullopt;
}
void UrlComponents::setPassword(std::optional<std::string> password) {
    p_.password =
        password ? std::optional(percentEncode(*password, UrlCharacterSet::password)) : std::nullopt;
}

std::string UrlComponents::path() const {
    return decodeOrRaw(p_.path);
}
void UrlComponents::setPath(std::string_view decoded) {
    p_.path = percentEncode(decoded, UrlCharacterSet::path);
}
bool UrlComponents::setPercentEncodedPath(std::string_view encoded) {
    // Takes text that is already encoded and stores it untouched; on false the old path remains.
    if (!isValidEncoded(encoded, kPath))
        return false;
    p_.path = std::string(encoded);
    return true;
}

std::optional<std::string> UrlComponents::query() const {
    // Decodes the query as a whole, so an escaped "&" looks like a separator afterwards. Use
    // queryItems() to take it apart.
    return p_.query ? std::optional(decodeOrRaw(*p_.query)) : std::nullopt;
}
void UrlComponents::setQuery(std::optional<std::string_view> decoded) {
    p_.query = decoded ? std::optional(percentEncode(*decoded, UrlCharacterSet::query)) : std::nullopt;
}
bool UrlComponents::setPercentEncodedQuery(std::optional<std::string_view> encoded) {
    if (encoded && !isValidEncoded(*encoded, kQuery))
        return false;
    p_.query = encoded ? std::optional<std::string>(*encoded) : std::nullopt;
    return true;
}

std::optional<std::string> UrlComponents::fragment() const {
    return p_.fragment ? std::optional(decodeOrRaw(*p_.fragment)) : std::nullopt;
}
void UrlComponents::setFragment(std::optional<std::string_view> decoded) {
    p_.fragment = decoded ? std::optional(percentEncode(*decoded, UrlCharacterSet::fragment)) : std::nullopt;
}

namespace {
UrlQueryItem itemFromPiece(std::string_view piece) {
    // No "=" means no value at all, while "a=" has an empty one. "+" is kept as "+" and not read
    // as a space.
    auto eq = piece.find('=');
    if (eq == std::string_view::npos)
        return UrlQueryItem(decodeOrRaw(piece));
    return UrlQueryItem(decodeOrRaw(piece.substr(0, eq)), decodeOrRaw(piece.substr(eq + 1)));
}
} // namespace

std::optional<std::vector<UrlQueryItem>> UrlComponents::queryItems() const {
    if (!p_.query)
        return std::nullopt;
    std::vector<UrlQueryItem> items;
    const std::string& q = *p_.query;
    // "?" with nothing after it gives an empty list, and no "?" gives no list; setQueryItems()
    // keeps the same difference.
    if (q.empty())
        return items;
    std::size_t i = 0;
    while (true) {
        std::size_t amp = q.find('&', i);
        std::string_view piece =
            std::string_view(q).substr(i, amp == std::string::npos ? std::string::npos : amp - i);
        // Splits the encoded text first and decodes each piece afterwards, so "a=1%262" is one
        // item with the value "1&2". Empty pieces count too: "a&&b" gives three items.
        UrlQueryItem item = itemFromPiece(piece);
        item.source_ = std::string(piece);
        items.push_back(std::move(item));
        if (amp == std::string::npos)
            break;
        i = amp + 1;
    }
    return items;
}

void UrlComponents::setQueryItems(std::optional<std::vector<UrlQueryItem>> items) {
    if (!items) {
        p_.query.reset();
        return;
    }
    std::string q;
    bool first = true;
    for (const auto& item : *items) {
        if (!first)
            q += '&';
        first = false;
        // An item that still equals what its source text decodes to is written in that spelling,
        // so "q=a+b" survives a round trip instead of turning into "q=a%2Bb". A changed item is
        // encoded afresh.
        if (item.source_ && itemFromPiece(*item.source_) == item) {
            q += *item.source_;
            continue;
        }
        q += percentEncode(item.name, UrlCharacterSet::queryItemName);
        if (item.value) {
            q += '=';
            q += percentEncode(*item.value, UrlCharacterSet::queryItemValue);
        }
    }
    p_.query = std::move(q);
}

std::optional<std::string> UrlComponents::string() const {
    if (p_.scheme && !isValidScheme(*p_.scheme))
        return std::nullopt;
    if (p_.host) {
        // After a host, a path without a leading slash would run into the host or port.
        if (!p_.path.empty() && p_.path.front() != '/')
            return std::nullopt;
    } else {
        // Without a host, a path that starts with "//" would read back as a host.
        if (p_.path.starts_with("//"))
            return std::nullopt;
        if (!p_.scheme) {
            // A colon in the first segment would read back as a scheme.
            auto colon = p_.path.find(':');
            // With no slash in the path, find() gives npos, the largest value, so a colon anywhere
            // counts; "a/b:c" passes.
            if (colon != std::string::npos && colon < p_.path.find('/'))
                return std::nullopt;
        }
    }
    return p_.serialized();
}

std::optional<Url> UrlComponents::url() const {
    auto s = string();
    if (!s)
        return std::nullopt;
    // Components that are all empty join to an empty string, which string() returns but
    // Url::parse() turns down, so the result is absent.
    return Url::parse(*s);
}

} // namespace platform
