/*
 * Implements a dynamic value and the string-keyed map that nests it, with equality, hashing and a
 * readable form that recurse through lists and maps. Map entries live in a vector that fixes their
 * order, and a hash index from key to position joins it only above 16 entries. Look-ups,
 * insertions and removals choose between index and scan by asking whether the index is empty, so
 * it must be either empty or complete. Equality and hashing have to change together, since
 * integers of either signedness count as one kind.
 */
#include "platform/core/AnyValue.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace platform {

namespace {
// Below this size a scan is as quick as the index, and a small map carries none.
constexpr std::size_t kIndexedFrom = 16;
} // namespace

// Going through set keeps keys unique: {a:1, b:2, a:3} gives a:3, b:2, the repeat replacing the
// value in the first one's place.
AnyMap::AnyMap(std::initializer_list<Entry> entries) {
    for (const auto& e : entries)
        set(e.first, e.second);
}

// Rebuilds the index from scratch, or leaves it empty at 16 entries or fewer. set calls it when
// the 17th entry arrives.
void AnyMap::reindex() {
    index_.clear();
    if (entries_.size() <= kIndexedFrom)
        return;
    index_.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i)
        index_.emplace(entries_[i].first, i);
}

// The pointer aims into the entry vector, so a later insertion or removal can leave it dangling.
const AnyValue* AnyMap::find(const std::string& key) const {
    if (!index_.empty()) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    for (const auto& e : entries_)
        if (e.first == key)
            return &e.second;
    return nullptr;
}

AnyValue* AnyMap::find(const std::string& key) {
    return const_cast<AnyValue*>(static_cast<const AnyMap*>(this)->find(key));
}

const AnyValue& AnyMap::operator[](const std::string& key) const {
    static const AnyValue null;
    const AnyValue* v = find(key);
    return v ? *v : null;
}

void AnyMap::set(const std::string& key, AnyValue value) {
    if (AnyValue* v = find(key)) {
        *v = std::move(value);
        return;
    }
    entries_.emplace_back(key, std::move(value));
    // An index already in use takes just the new key. The entry is appended by now, so its
    // position is the size minus one.
    if (!index_.empty())
        index_.emplace(key, entries_.size() - 1);
    else if (entries_.size() > kIndexedFrom)
        reindex();
}

bool AnyMap::erase(const std::string& key) {
    if (index_.empty()) {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        if (it == entries_.end())
            return false;
        entries_.erase(it);
        return true;
    }
    auto found = index_.find(key);
    if (found == index_.end())
        return false;
    // Copied out first, because erasing the index node invalidates the iterator.
    const auto at = found->second;
    index_.erase(found);
    // Removing position 5 of 18 shifts the later entries down by one, so positions 5 to 16 then
    // need rewriting in the index.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // From 17 entries to 16 the map goes back to scanning. The index is emptied whole, as a stale
    // one would still be consulted by find.
    if (entries_.size() <= kIndexedFrom) {
        index_.clear();
        return true;
    }
    // Only the entries behind it moved.
    for (auto i = at; i < entries_.size(); ++i)
        index_[entries_[i].first] = i;
    return true;
}

std::vector<std::string> AnyMap::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_)
        out.push_back(e.first);
    return out;
}

void AnyMap::merge(const AnyMap& other) {
    for (const auto& e : other.entries_)
        set(e.first, e.second);
}

bool AnyMap::operator==(const AnyMap& other) const {
    if (size() != other.size())
        return false;
    // Keys are unique and the sizes match, so finding each of these keys in other is enough and no
    // reverse pass is needed.
    for (const auto& e : entries_) {
        const AnyValue* o = other.find(e.first);
        if (!o || !(*o == e.second))
            return false;
    }
    return true;
}

std::size_t AnyMap::hash() const {
    // Order-independent, like equality.
    std::size_t h = entries_.size();
    for (const auto& e : entries_)
        h += std::hash<std::string>{}(e.first) * 31 + e.second.hash();
    return h;
}

std::optional<bool> AnyValue::asBool() const {
    if (auto p = std::get_if<bool>(&v_))
        return *p;
    return std::nullopt;
}

std::optional<std::int64_t> AnyValue::asInt() const {
    if (auto p = std::get_if<std::int64_t>(&v_))
        return *p;
    // An unsigned value converts only up to 9223372036854775807; a larger one reads as absent
    // instead of turning negative.
    if (auto p = std::get_if<std::uint64_t>(&v_);
        p && *p <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return static_cast<std::int64_t>(*p);
    return std::nullopt;
}

std::optional<std::uint64_t> AnyValue::asUInt() const {
    if (auto p = std::get_if<std::uint64_t>(&v_))
        return *p;
    // A negative value reads as absent, so -1 does not wrap to a huge number.
    if (auto p = std::get_if<std::int64_t>(&v_); p && *p >= 0)
        return static_cast<std::uint64_t>(*p);
    return std::nullopt;
}

std::optional<double> AnyValue::asDouble() const {
    if (auto p = std::get_if<double>(&v_))
        return *p;
    return std::nullopt;
}

std::optional<double> AnyValue::asNumber() const {
    if (auto p = std::get_if<double>(&v_))
        return *p;
    if (auto p = std::get_if<std::int64_t>(&v_))
        return static_cast<double>(*p);
    // Beyond 2^53 a double cannot hold every integer, so a large value may come back rounded.
    if (auto p = std::get_if<std::uint64_t>(&v_))
        return static_cast<double>(*p);
    return std::nullopt;
}

std::optional<std::string> AnyValue::asString() const {
    if (auto p = std::get_if<std::string>(&v_))
        return *p;
    return std::nullopt;
}

std::optional<AnyList> AnyValue::asList() const {
    if (auto p = std::get_if<AnyList>(&v_))
        return *p;
    return std::nullopt;
}

std::optional<AnyMap> AnyValue::asMap() const {
    if (auto p = std::get_if<AnyMap>(&v_))
        return *p;
    return std::nullopt;
}

bool AnyValue::operator==(const AnyValue& other) const {
    // Integers compare by value whatever their signedness.
    if (isInteger() && other.isInteger()) {
        // Signed 5 equals unsigned 5 here. Two values above the signed range fall through to the
        // unsigned comparison, while -1 and 18446744073709551615 share neither type and so differ.
        auto a = asInt(), b = other.asInt();
        if (a && b)
            return *a == *b;
        auto ua = asUInt(), ub = other.asUInt();
        return ua && ub && *ua == *ub;
    }
    // Integer 1 and double 1.0 are of different kinds, so they are unequal.
    if (v_.index() != other.v_.index())
        return false;
    // Boxes compare by content through equals; the variant's own comparison would only compare the
    // pointers. Two null boxes are equal.
    if (auto a = std::get_if<Boxed>(&v_)) {
        const auto& b = std::get<Boxed>(other.v_);
        if (!*a || !b)
            return !*a && !b;
        return (*a)->equals(*b);
    }
    return v_ == other.v_;
}

std::size_t AnyValue::hash() const {
    return std::visit(
        [&](const auto& x) -> std::size_t {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, Null>) {
                return 0x9e3779b9u;
            } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t>) {
                // Both signednesses hash through one unsigned type, because signed 5 and unsigned
                // 5 are equal and must hash alike.
                return std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(x));
            } else if constexpr (std::is_same_v<T, AnyList>) {
                std::size_t h = x.size();
                // Multiplying by 31 before each addition makes the order of elements count, as it
                // does when lists are compared.
                for (const auto& e : x)
                    h = h * 31 + e.hash();
                return h;
            } else if constexpr (std::is_same_v<T, AnyMap>) {
                return x.hash();
            } else if constexpr (std::is_same_v<T, Boxed>) {
                return x ? x->hash() : 0;
            } else {
                return std::hash<T>{}(x);
            }
        },
        v_);
}

std::string AnyValue::debugDescription() const {
    std::ostringstream out;
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, Null>) {
                out << "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                out << (x ? "true" : "false");
            } else if constexpr (std::is_same_v<T, std::string>) {
                out << '"' << x << '"';
            } else if constexpr (std::is_same_v<T, AnyList>) {
                out << '[';
                for (std::size_t i = 0; i < x.size(); ++i)
                    out << (i ? ", " : "") << x[i].debugDescription();
                out << ']';
            } else if constexpr (std::is_same_v<T, AnyMap>) {
                out << '{';
                bool first = true;
                for (const auto& [k, v] : x) {
                    out << (first ? "" : ", ") << k << ": " << v.debugDescription();
                    first = false;
                }
                out << '}';
            } else if constexpr (std::is_same_v<T, Boxed>) {
                out << "<boxed " << (x ? x->type().name() : "null") << '>';
            } else {
                // Integers and doubles end up here. Doubles use the stream's default six
                // significant digits, so 1234567.0 prints as 1.23457e+06.
                out << x;
            }
        },
        v_);
    return out.str();
}

} // namespace platform
