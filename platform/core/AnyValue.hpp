#pragma once
// A dynamic value: what analytics contexts, notification user info, link user info
// and stored defaults carry. Typed reads are strict: a value of another kind reads
// as absent, so enumerations are stored boxed as themselves, never as raw text.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class AnyValue;

// Insertion-ordered map with unique keys. Setting an existing key keeps its position. Keys
// are found through an index, in constant time on average.
class AnyMap {
public:
    using Entry = std::pair<std::string, AnyValue>;
    AnyMap() = default;
    AnyMap(std::initializer_list<Entry> entries);

    // Members that need a complete AnyValue are defined after it.
    bool empty() const;
    std::size_t size() const;
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    const AnyValue* find(const std::string& key) const;
    AnyValue* find(const std::string& key);
    // Absent keys read as a null value.
    const AnyValue& operator[](const std::string& key) const;
    void set(const std::string& key, AnyValue value);
    bool erase(const std::string& key);
    std::vector<std::string> keys() const;
    // Adds every entry of other, other's values winning.
    void merge(const AnyMap& other);

    using const_iterator = std::vector<Entry>::const_iterator;
    const_iterator begin() const;
    const_iterator end() const;

    // Equal when both hold the same keys with equal values, order aside.
    bool operator==(const AnyMap& other) const;
    std::size_t hash() const;

private:
    void reindex();

    std::vector<Entry> entries_;
    // Key to position, kept once the map has more than a few entries: look-ups, and so
    // reading a document, stay linear in the number of keys.
    std::unordered_map<std::string, std::size_t> index_;
};

using AnyList = std::vector<AnyValue>;

// A value of any C++ type with equality and hashing.
class AnyBox {
public:
    virtual ~AnyBox() = default;
    virtual std::type_index type() const = 0;
    virtual bool equals(const AnyBox& other) const = 0;
    virtual std::size_t hash() const = 0;
    virtual const void* raw() const = 0;
};

template <typename T> class AnyBoxOf final : public AnyBox {
public:
    explicit AnyBoxOf(T value) : value_(std::move(value)) {}
    std::type_index type() const override { return typeid(T); }
    bool equals(const AnyBox& other) const override {
        return other.type() == type() && static_cast<const AnyBoxOf&>(other).value_ == value_;
    }
    std::size_t hash() const override {
        if constexpr (requires(const T& v) { std::hash<T>{}(v); }) {
            return std::hash<T>{}(value_);
        } else {
            return std::hash<std::type_index>{}(type());
        }
    }
    const void* raw() const override { return &value_; }
    const T& value() const { return value_; }

private:
    T value_;
};

class AnyValue {
public:
    struct Null {
        bool operator==(const Null&) const = default;
    };
    using Boxed = std::shared_ptr<const AnyBox>;
    using Storage =
        std::variant<Null, bool, std::int64_t, std::uint64_t, double, std::string, AnyList, AnyMap, Boxed>;

    AnyValue() = default;
    AnyValue(std::nullptr_t) {}
    AnyValue(bool v) : v_(v) {}
    AnyValue(int v) : v_(static_cast<std::int64_t>(v)) {}
    AnyValue(long v) : v_(static_cast<std::int64_t>(v)) {}
    AnyValue(long long v) : v_(static_cast<std::int64_t>(v)) {}
    AnyValue(unsigned v) : v_(static_cast<std::uint64_t>(v)) {}
    AnyValue(unsigned long v) : v_(static_cast<std::uint64_t>(v)) {}
    AnyValue(unsigned long long v) : v_(static_cast<std::uint64_t>(v)) {}
    AnyValue(double v) : v_(v) {}
    AnyValue(float v) : v_(static_cast<double>(v)) {}
    AnyValue(const char* v) : v_(std::string(v)) {}
    AnyValue(std::string v) : v_(std::move(v)) {}
    AnyValue(std::string_view v) : v_(std::string(v)) {}
    AnyValue(AnyList v) : v_(std::move(v)) {}
    AnyValue(AnyMap v) : v_(std::move(v)) {}

    // Boxes a value of any type (an enumeration, a record) so that it reads back as itself.
    template <typename T> static AnyValue box(T value) {
        AnyValue a;
        a.v_ = Boxed(std::make_shared<AnyBoxOf<T>>(std::move(value)));
        return a;
    }

    bool isNull() const { return std::holds_alternative<Null>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInteger() const {
        return std::holds_alternative<std::int64_t>(v_) || std::holds_alternative<std::uint64_t>(v_);
    }
    bool isDouble() const { return std::holds_alternative<double>(v_); }
    bool isNumber() const { return isInteger() || isDouble(); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isList() const { return std::holds_alternative<AnyList>(v_); }
    bool isMap() const { return std::holds_alternative<AnyMap>(v_); }
    bool isBoxed() const { return std::holds_alternative<Boxed>(v_); }

    std::optional<bool> asBool() const;
    // Signed and unsigned integers that fit; doubles and booleans read as absent.
    std::optional<std::int64_t> asInt() const;
    std::optional<std::uint64_t> asUInt() const;
    // Doubles only; an integer reads as absent (see asNumber for either).
    std::optional<double> asDouble() const;
    // Any number, integers widened to double; booleans read as absent.
    std::optional<double> asNumber() const;
    std::optional<std::string> asString() const;
    const std::string* stringPtr() const { return std::get_if<std::string>(&v_); }
    const AnyList* listPtr() const { return std::get_if<AnyList>(&v_); }
    const AnyMap* mapPtr() const { return std::get_if<AnyMap>(&v_); }
    std::optional<AnyList> asList() const;
    std::optional<AnyMap> asMap() const;

    // A boxed value of exactly type T.
    template <typename T> std::optional<T> as() const {
        if (const T* p = asPtr<T>())
            return *p;
        return std::nullopt;
    }
    template <typename T> const T* asPtr() const {
        if (auto b = std::get_if<Boxed>(&v_); b && *b && (*b)->type() == typeid(T))
            return static_cast<const T*>((*b)->raw());
        return nullptr;
    }

    const Storage& storage() const { return v_; }
    bool operator==(const AnyValue& other) const;
    std::size_t hash() const;
    // A short readable form for logs and debugging ("<boxed T>" for boxed values).
    std::string debugDescription() const;

private:
    Storage v_;
};

inline bool AnyMap::empty() const {
    return entries_.empty();
}
inline std::size_t AnyMap::size() const {
    return entries_.size();
}
inline AnyMap::const_iterator AnyMap::begin() const {
    return entries_.begin();
}
inline AnyMap::const_iterator AnyMap::end() const {
    return entries_.end();
}

} // namespace platform

template <> struct std::hash<platform::AnyValue> {
    std::size_t operator()(const platform::AnyValue& v) const { return v.hash(); }
};
template <> struct std::hash<platform::AnyMap> {
    std::size_t operator()(const platform::AnyMap& v) const { return v.hash(); }
};
