#pragma once
// Writing JSON with ordered keys.
//
// Values become an OrderedJson through toJson(value); a record takes part with
//     void encode(platform::json::ObjectEncoder& e) const;   // written as an object
// or a specialisation
//     template <> struct platform::json::Encoding<E> { static OrderedJson toJson(const E&); };
// Enumerations declared with VELK_RAW_VALUES write their raw text. Absent optional members are left out.
// write() then refuses what JSON cannot hold (NaN, infinities, a value with no JSON form such as a boxed
// dynamic value, text that is not UTF-8) with an EncodingError carrying the coding path; it never writes null
// in their place. Doubles with an integral value are written without a fraction (2.0 as 2).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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

struct WriteOptions {
    // Two-space indent, one member or element per line, "key" : value.
    bool prettyPrinted = false;
    // Object members in byte order of their keys instead of insertion order.
    bool sortedKeys = false;
    // Text that is not UTF-8 is written with each bad byte as U+FFFD instead of being refused
    // (what reporters do with text they pass on).
    bool replacingInvalidUTF8 = false;
};

namespace detail {
template <typename T> inline constexpr bool alwaysFalseEnc = false;
template <typename U>
concept StringKeyedMap = requires {
    typename U::key_type;
    typename U::mapped_type;
}
&&std::is_convertible_v<typename U::key_type, std::string_view>;
template <typename T> struct IsSharedObject : std::false_type {};
template <typename T> struct IsSharedObject<std::shared_ptr<T>> : std::true_type {};
template <typename T> struct IsOptionalValue : std::false_type {};
template <typename T> struct IsOptionalValue<std::optional<T>> : std::true_type {};
// An optional or a shared object: absent leaves an object member out, null elsewhere.
template <typename T>
concept Nullable =
    IsOptionalValue<std::remove_cvref_t<T>>::value || IsSharedObject<std::remove_cvref_t<T>>::value;
// A float as the double of its shortest text, so 0.1f is written as 0.1.
double widen(float f);
} // namespace detail

class ObjectEncoder;

template <typename T> struct Encoding {};

template <typename T>
concept TraitEncodable = requires(const T& v) {
    { Encoding<T>::toJson(v) } -> std::convertible_to<OrderedJson>;
};
template <typename T>
concept SelfEncodable = requires(const T& v, ObjectEncoder& e) {
    v.encode(e);
};

template <typename T> OrderedJson toJson(const T& value);

// Dynamic values: a boxed value is kept as a marker that write() refuses.
OrderedJson toJson(const AnyValue& value);
OrderedJson toJson(const AnyMap& value);
OrderedJson toJson(const AnyList& value);

// The members of one object, in the order written.
class ObjectEncoder {
public:
    ObjectEncoder() : json_(OrderedJson::object()) {}

    // An absent optional leaves the key out; writing a key again replaces its value in place.
    template <typename T> ObjectEncoder& encode(std::string_view key, const T& value) {
        if constexpr (detail::Nullable<T>) {
            if (value)
                json_[std::string(key)] = toJson(*value);
        } else {
            json_[std::string(key)] = toJson(value);
        }
        return *this;
    }
    ObjectEncoder& encodeNull(std::string_view key) {
        json_[std::string(key)] = nullptr;
        return *this;
    }

    const OrderedJson& json() const& { return json_; }
    OrderedJson take() && { return std::move(json_); }

private:
    OrderedJson json_;
};

Result<std::string, Error> write(const OrderedJson& value, const WriteOptions& options = {});
Result<std::string, Error> write(const Json& value, const WriteOptions& options = {});

template <typename T>
Result<std::string, Error> encodeString(const T& value, const WriteOptions& options = {}) {
    return write(toJson(value), options);
}

template <typename T> Result<Data, Error> encode(const T& value, const WriteOptions& options = {}) {
    auto text = write(toJson(value), options);
    if (!text)
        return Result<Data, Error>::failure(text.error());
    return Result<Data, Error>::success(Data::fromString(text.value()));
}

// A dynamic value as JSON; absent when any part of it has no JSON form (a boxed value,
// NaN, an infinity, text that is not UTF-8).
std::optional<OrderedJson> jsonValue(const AnyValue& value);
// A dynamic map as JSON text (compact unless asked otherwise); absent when it cannot be written.
std::optional<std::string> jsonString(const AnyMap& value, const WriteOptions& options = {});
std::optional<std::string> jsonString(const AnyValue& value, const WriteOptions& options = {});

template <typename T> OrderedJson toJson(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (TraitEncodable<U>) {
        return Encoding<U>::toJson(value);
    } else if constexpr (SelfEncodable<U>) {
        ObjectEncoder e;
        value.encode(e);
        return std::move(e).take();
    } else if constexpr (std::is_same_v<U, OrderedJson>) {
        return value;
    } else if constexpr (std::is_same_v<U, Json>) {
        return OrderedJson(value);
    } else if constexpr (std::is_same_v<U, AnyValue> || std::is_same_v<U, AnyMap> ||
                         std::is_same_v<U, AnyList>) {
        return toJson(value);
    } else if constexpr (RawValueEnum<U>) {
        return OrderedJson(std::string(rawValue(value)));
    } else if constexpr (std::is_same_v<U, bool>) {
        return OrderedJson(value);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        return OrderedJson(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<U>) {
        return OrderedJson(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<U, float>) {
        return OrderedJson(detail::widen(value));
    } else if constexpr (std::is_floating_point_v<U>) {
        return OrderedJson(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        return OrderedJson(std::string(std::string_view(value)));
    } else if constexpr (detail::Nullable<U>) {
        return value ? toJson(*value) : OrderedJson(nullptr);
    } else if constexpr (detail::StringKeyedMap<U>) {
        OrderedJson o = OrderedJson::object();
        for (const auto& [k, v] : value)
            o[std::string(k)] = toJson(v);
        return o;
    } else if constexpr (requires {
                             value.begin();
                             value.end();
                         }) {
        OrderedJson a = OrderedJson::array();
        for (const auto& v : value)
            a.push_back(toJson(v));
        return a;
    } else {
        static_assert(detail::alwaysFalseEnc<U>,
                      "no JSON writer for this type: add encode(ObjectEncoder&) const");
    }
}

} // namespace platform::json
