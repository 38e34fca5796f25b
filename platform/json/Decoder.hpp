#pragma once
// Reading records straight from a parsed nlohmann document, with the coding path
// of every failure kept.
//
// A record type T reads itself with a static member
//     static T decode(const platform::json::Decoder& d);
// or, for types that cannot carry one (enumerations), a specialisation
//     template <> struct platform::json::Decoding<E> { static E decode(const Decoder&); };
// A reader fails by throwing platform::Error: the decoder's own DecodingError (see
// the fail… members), or a record's own error type wrapped in platform::Error.
// The entry points decode<T>(…) turn a failure into a Result.
//
// Key rules (see docs/platform-json.md):
//   required<T>(key)          missing, null or a wrong type fails
//   optional<T>(key)          missing or null is absent; a wrong type fails
//   lenient<T>(key)           any failure is absent (a broken nested record too)
//   lenient<T>(key, fallback) any failure gives the fallback
// Enumerations declared with VELK_RAW_VALUES read from their raw text.
// Scalars are strict: booleans are JSON true/false only, texts JSON strings only,
// integers accept whole-valued numbers (2.0) and reject 2.5 and booleans.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Data.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/RawValue.hpp"
#include "platform/core/Result.hpp"
#include "platform/json/JsonError.hpp"

namespace platform::json {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

class Decoder;

// Reader of a type that cannot have a static decode member.
template <typename T> struct Decoding {};

template <typename T>
concept SelfDecodable = requires(const Decoder& d) {
    { T::decode(d) } -> std::convertible_to<T>;
};
template <typename T>
concept TraitDecodable = requires(const Decoder& d) {
    { Decoding<T>::decode(d) } -> std::convertible_to<T>;
};
// A type that reads a whole text itself (an event reader, see EventReader.hpp), with the
// same results as its document reader; the text entry points below use it.
template <typename T>
concept TextReadable = requires(std::string_view text) {
    { T::readText(text) } -> std::same_as<Result<T, Error>>;
};

// JSON to dynamic values: integers as signed (unsigned only above the signed range),
// other numbers as doubles, objects in the document's member order.
AnyValue toAnyValue(const Json& value);
AnyValue toAnyValue(const OrderedJson& value);

namespace detail {
// The text is the JSON null (a byte-order mark and white space around it allowed, as parsed).
bool isNullText(std::string_view text);
// The bare name of a type, for error texts ("Kind" for platform::media::Kind).
std::string shortTypeName(const std::type_info& type);
template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T> struct IsSharedPtr : std::false_type {};
template <typename T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T> struct IsStringMap : std::false_type {};
template <typename T, typename C, typename A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <typename T> inline constexpr bool alwaysFalse = false;
// Converts to what f returns, so that emplacing it builds the value in its final place.
template <typename F> struct InPlace {
    F f;
    operator decltype(std::declval<F&>()())() { return f(); }
};
template <typename F> InPlace(F) -> InPlace<F>;
} // namespace detail

// A position in a parsed document: the value there and its coding path. Cheap to copy;
// it refers into the document, which must outlive it. The decoders the keyed reads, the
// list readers and the member walks hand to a reader (as const&, for that call only) keep
// their path in the decoder they came from; any copy, and what at/find/element return,
// holds its own.
class Decoder {
public:
    explicit Decoder(const Json& root) : v_(&root) {}
    Decoder(Json&&) = delete; // the document must outlive its decoders
    // Only the path's used segments are copied: a child is made for every member read.
    Decoder(const Decoder& other) : v_(other.v_) { inherit(other); }
    Decoder& operator=(const Decoder& other);

    const Json& json() const { return *v_; }
    CodingPath codingPath() const;

    bool isNull() const { return v_->is_null(); }
    bool isObject() const { return v_->is_object(); }
    bool isArray() const { return v_->is_array(); }
    bool isString() const { return v_->is_string(); }
    bool isBool() const { return v_->is_boolean(); }
    bool isNumber() const { return v_->is_number(); }

    // This value as T; throws on failure.
    template <typename T> T decode() const;
    // This value as T; absent on any failure.
    template <typename T> std::optional<T> attempt() const;
    // The first of the types that reads this value; absent when none does. Failures are dropped.
    template <typename... Ts> std::optional<std::variant<Ts...>> firstOf() const;

    // Keyed reads. Except for lenient, each needs this value to be an object:
    // null fails as value-not-found, any other kind as a type mismatch.
    bool contains(std::string_view key) const; // a member of that name, null included
    std::optional<Decoder> find(std::string_view key) const;
    Decoder at(std::string_view key) const; // missing key: key-not-found
    template <typename T> T required(std::string_view key) const;
    template <typename T> std::optional<T> optional(std::string_view key) const;
    template <typename T> std::optional<T> lenient(std::string_view key) const;
    template <typename T> T lenient(std::string_view key, T fallback) const;

    // A value nested under objects ({"_links", "self", "href"}), read leniently: absent when any step is
    // missing or not an object, or the value fails.
    template <typename T> std::optional<T> lenientPath(std::initializer_list<std::string_view> keys) const;

    // Lists under a key, by the three list rules.
    template <typename T> std::vector<T> list(std::string_view key) const {
        return required<std::vector<T>>(key);
    }
    template <typename T> std::vector<T> listOrEmpty(std::string_view key) const {
        return lenient<std::vector<T>>(key, {});
    }
    template <typename T> std::optional<std::vector<T>> listOrAbsent(std::string_view key) const {
        return lenient<std::vector<T>>(key);
    }

    // Array access; this value must be an array.
    std::size_t size() const;
    Decoder element(std::size_t index) const;
    template <typename F> void forEach(F&& f) const;
    // Object members in key order: f(const std::string& key, const Decoder& value). This must be an object.
    template <typename F> void forEachMember(F&& f) const;

    // A text that must be one of a type's raw values; any other text is data corrupted.
    // fromRawValue: std::string_view -> std::optional<E>.
    template <typename E, typename F> E rawValue(std::string_view typeName, F&& fromRawValue) const;

    // Errors at this position.
    DecodingError typeMismatchError(std::string_view expectedType) const;
    DecodingError dataCorruptedError(std::string debugDescription) const;
    DecodingError keyNotFoundError(std::string_view key) const;
    [[noreturn]] void failTypeMismatch(std::string_view expectedType) const;
    [[noreturn]] void failDataCorrupted(std::string debugDescription) const;

    // Scalar reads behind decode<T>(); each throws on failure.
    bool readBool() const;
    std::string_view readString() const; // refers into the document
    std::int64_t readSigned(std::int64_t min, std::int64_t max, const char* typeName) const;
    std::uint64_t readUnsigned(std::uint64_t max, const char* typeName) const;
    double readDouble() const;
    float readFloat() const;

private:
    // Trivial, so the inline segments past the depth stay unwritten.
    struct Segment {
        const char* key;
        std::uint32_t length;
        std::int32_t index;
    };
    // Deep enough for a catalogue page's nesting (a show's series' episodes' links).
    static constexpr std::size_t kInline = 14;

    Decoder(const Decoder& parent, const std::string& key, const Json& value);
    Decoder(const Decoder& parent, std::size_t index, const Json& value);
    // A child that refers to its parent's path instead of copying it; lives within the parent.
    struct Borrowed {};
    static constexpr Borrowed kBorrowed{};
    Decoder(Borrowed, const Decoder& parent, const std::string& key, const Json& value)
        : v_(&value), parent_(&parent), own_{key.data(), static_cast<std::uint32_t>(key.size()), -1},
          depth_(parent.depth_ + 1) {}
    Decoder(Borrowed, const Decoder& parent, std::size_t index, const Json& value)
        : v_(&value), parent_(&parent), own_{nullptr, 0, static_cast<std::int32_t>(index)},
          depth_(parent.depth_ + 1) {}
    // Takes the whole path of `other` into this decoder's own segments.
    void inherit(const Decoder& other);
    void appendPath(CodingPath& path) const;
    template <typename T>
    std::optional<T> lenientPathFrom(const std::string_view* key, const std::string_view* end) const;
    void push(Segment s);
    const Json& object() const;
    const Json& array() const;
    // The member or null when missing; this must be an object.
    const Json::object_t::value_type* member(std::string_view key) const;
    [[noreturn]] void failScalar(const char* typeName) const;

    const Json* v_;
    const Decoder* parent_ = nullptr; // set on a borrowed child: the path goes on there
    Segment own_{};                   // a borrowed child's own step
    std::uint32_t depth_ = 0;
    Segment inline_[kInline];
    std::vector<Segment> deep_;
};

// ---- entry points ----

// Invalid JSON, empty input included, is data corrupted at the top level.
Result<Json, Error> parse(std::string_view text);
Result<Json, Error> parse(const Data& data);
// Parsed straight into a dynamic value, objects in the document's member order.
Result<AnyValue, Error> parseAnyValue(std::string_view text);
Result<AnyValue, Error> parseAnyValue(const Data& data);

template <typename T> Result<T, Error> decode(const Json& document);
template <typename T> Result<T, Error> decode(std::string_view text);
template <typename T> Result<T, Error> decode(const Data& data);

// ---- implementation ----

template <typename T> T Decoder::decode() const {
    using U = std::remove_cv_t<T>;
    if constexpr (TraitDecodable<U>) {
        return Decoding<U>::decode(*this);
    } else if constexpr (SelfDecodable<U>) {
        return U::decode(*this);
    } else if constexpr (RawValueEnum<U>) {
        static const std::string name = detail::shortTypeName(typeid(U));
        return rawValue<U>(name, [](std::string_view text) { return fromRawValue<U>(text); });
    } else if constexpr (std::is_same_v<U, bool>) {
        return readBool();
    } else if constexpr (std::is_same_v<U, std::string>) {
        return std::string(readString());
    } else if constexpr (std::is_same_v<U, std::string_view>) {
        return readString();
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        constexpr const char* name = sizeof(U) == 8   ? "Int"
                                     : sizeof(U) == 4 ? "Int32"
                                     : sizeof(U) == 2 ? "Int16"
                                                      : "Int8";
        return static_cast<U>(readSigned(std::numeric_limits<U>::min(), std::numeric_limits<U>::max(), name));
    } else if constexpr (std::is_integral_v<U>) {
        constexpr const char* name = sizeof(U) == 8   ? "UInt"
                                     : sizeof(U) == 4 ? "UInt32"
                                     : sizeof(U) == 2 ? "UInt16"
                                                      : "UInt8";
        return static_cast<U>(readUnsigned(std::numeric_limits<U>::max(), name));
    } else if constexpr (std::is_same_v<U, double>) {
        return readDouble();
    } else if constexpr (std::is_same_v<U, float>) {
        return readFloat();
    } else if constexpr (detail::IsOptional<U>::value) {
        if (v_->is_null())
            return std::nullopt;
        return decode<typename U::value_type>();
    } else if constexpr (detail::IsSharedPtr<U>::value) {
        if (v_->is_null())
            return nullptr;
        return std::make_shared<typename U::element_type>(decode<typename U::element_type>());
    } else if constexpr (detail::IsVector<U>::value) {
        const Json& a = array();
        U out;
        out.reserve(a.size());
        std::size_t i = 0;
        for (const auto& e : a) {
            const Decoder element(kBorrowed, *this, i++, e);
            // Read straight into the list's storage: a record is neither moved nor destroyed twice.
            out.emplace_back(detail::InPlace{[&] { return element.template decode<typename U::value_type>(); }});
        }
        return out;
    } else if constexpr (detail::IsStringMap<U>::value) {
        const Json& o = object();
        U out;
        for (auto it = o.begin(); it != o.end(); ++it)
            out.emplace(it.key(), Decoder(kBorrowed, *this, it.key(), *it).template decode<typename U::mapped_type>());
        return out;
    } else if constexpr (std::is_same_v<U, AnyValue>) {
        return toAnyValue(*v_);
    } else if constexpr (std::is_same_v<U, AnyMap>) {
        return *toAnyValue(object()).mapPtr();
    } else if constexpr (std::is_same_v<U, AnyList>) {
        return *toAnyValue(array()).listPtr();
    } else if constexpr (std::is_same_v<U, Json>) {
        return *v_;
    } else {
        static_assert(detail::alwaysFalse<U>,
                      "no JSON reader for this type: add static decode(const Decoder&)");
    }
}

template <typename T> std::optional<T> Decoder::attempt() const {
    try {
        return decode<T>();
    } catch (const Error&) {
        return std::nullopt;
    } catch (const ErrorBase&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

template <typename... Ts> std::optional<std::variant<Ts...>> Decoder::firstOf() const {
    std::optional<std::variant<Ts...>> out;
    auto tryOne = [&]<typename X>(X*) {
        if (auto v = attempt<X>()) {
            out.emplace(std::in_place_type<X>, std::move(*v));
            return true;
        }
        return false;
    };
    (void)(tryOne(static_cast<Ts*>(nullptr)) || ...);
    return out;
}

template <typename T> T Decoder::required(std::string_view key) const {
    const auto* m = member(key);
    if (!m)
        throw Error(keyNotFoundError(key));
    return Decoder(kBorrowed, *this, m->first, m->second).decode<T>();
}

template <typename T> std::optional<T> Decoder::optional(std::string_view key) const {
    const auto* m = member(key);
    if (!m || m->second.is_null())
        return std::nullopt;
    return Decoder(kBorrowed, *this, m->first, m->second).decode<T>();
}

template <typename T> std::optional<T> Decoder::lenient(std::string_view key) const {
    if (!v_->is_object())
        return std::nullopt;
    const auto* m = member(key);
    if (!m || m->second.is_null())
        return std::nullopt;
    return Decoder(kBorrowed, *this, m->first, m->second).attempt<T>();
}

template <typename T> T Decoder::lenient(std::string_view key, T fallback) const {
    if (auto v = lenient<T>(key))
        return std::move(*v);
    return fallback;
}

template <typename T>
std::optional<T> Decoder::lenientPath(std::initializer_list<std::string_view> keys) const {
    if (keys.size() == 0)
        return attempt<T>();
    return lenientPathFrom<T>(keys.begin(), keys.end());
}

template <typename T>
std::optional<T> Decoder::lenientPathFrom(const std::string_view* key, const std::string_view* end) const {
    if (key + 1 == end)
        return lenient<T>(*key);
    if (!isObject())
        return std::nullopt;
    const auto* m = member(*key);
    if (!m)
        return std::nullopt;
    return Decoder(kBorrowed, *this, m->first, m->second).lenientPathFrom<T>(key + 1, end);
}

template <typename F> void Decoder::forEach(F&& f) const {
    const Json& a = array();
    std::size_t i = 0;
    for (const auto& e : a)
        f(Decoder(kBorrowed, *this, i++, e));
}

template <typename F> void Decoder::forEachMember(F&& f) const {
    const Json& o = object();
    for (auto it = o.begin(); it != o.end(); ++it)
        f(it.key(), Decoder(kBorrowed, *this, it.key(), *it));
}

template <typename E, typename F> E Decoder::rawValue(std::string_view typeName, F&& fromRawValue) const {
    const std::string_view text = readString();
    if (auto e = fromRawValue(text))
        return *e;
    failDataCorrupted("Cannot initialize " + std::string(typeName) + " from invalid String value " +
                      std::string(text));
}

template <typename T> Result<T, Error> decode(const Json& document) {
    try {
        return Result<T, Error>::success(Decoder(document).decode<T>());
    } catch (const Error& e) {
        return Result<T, Error>::failure(e);
    } catch (const DecodingError& e) {
        return Result<T, Error>::failure(Error(e));
    } catch (const nlohmann::json::exception& e) {
        // A reader that used the document's own accessors.
        return Result<T, Error>::failure(Error(DecodingError::dataCorrupted({}, e.what())));
    }
}

template <typename T> Result<T, Error> decode(std::string_view text) {
    if constexpr (TextReadable<T>) {
        return T::readText(text);
    } else if constexpr (detail::IsOptional<T>::value) {
        if constexpr (TextReadable<typename T::value_type>) {
            if (detail::isNullText(text))
                return Result<T, Error>::success(std::nullopt);
            auto read = T::value_type::readText(text);
            if (!read)
                return Result<T, Error>::failure(read.error());
            return Result<T, Error>::success(T(std::move(read).value()));
        }
    }
    auto doc = parse(text);
    if (!doc)
        return Result<T, Error>::failure(doc.error());
    return decode<T>(doc.value());
}

template <typename T> Result<T, Error> decode(const Data& data) {
    return decode<T>(data.view());
}

} // namespace platform::json
