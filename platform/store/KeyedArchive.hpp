#pragma once
// The keyed archive: a tree of records stored as Data. Each record carries its type
// name and an ordered set of keyed entries; an entry holds a plain value (null
// included: an explicit null differs from a missing key), or a nested record.
// Plain values are those the defaults store keeps (see ValueCodec.hpp); records
// inside lists or maps are not supported.
//
// A record type implements both directions:
//
//   class Region : public KeyedCodable<Region> {
//   public:
//       static std::string archiveClassName() { return "Region"; }
//       void encode(KeyedArchiver& coder) const override { coder.encode(name, "name"); }
//       static std::shared_ptr<Region> create(const KeyedUnarchiver& coder) {
//           auto name = coder.decodeString("name");
//           return name ? std::make_shared<Region>(*name) : nullptr;
//       }
//   };
//
//   Data bytes = KeyedArchiver::archivedData(region);
//   auto reader = KeyedUnarchiver::forReading(bytes);        // fails on damaged data
//   auto back = reader.value().decodeRootObject<Region>();   // null for another root type
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Data.hpp"
#include "platform/core/Date.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Result.hpp"

namespace platform::store {

class KeyedArchiver;
class KeyedUnarchiver;

// Something that can be written into a keyed archive.
class KeyedCoding {
public:
    virtual ~KeyedCoding() = default;
    // The type name written with the record and checked when it is restored.
    virtual std::string classNameForArchive() const = 0;
    virtual void encode(KeyedArchiver& coder) const = 0;
};

// Base for record types: takes the archive type name from T::archiveClassName().
template <typename T> class KeyedCodable : public KeyedCoding {
public:
    std::string classNameForArchive() const override { return T::archiveClassName(); }
};

// What restoring a record type needs.
template <typename T>
concept KeyedDecodable = requires(const KeyedUnarchiver& coder) {
    { T::archiveClassName() } -> std::convertible_to<std::string>;
    { T::create(coder) } -> std::convertible_to<std::shared_ptr<T>>;
};

// The reader's errors: "NSCocoaErrorDomain" 4864, the platform's "damaged archive" code.
class KeyedArchiveError : public ErrorBase {
public:
    enum class Kind { corrupt, wrongRootType, rootNotRestored };
    explicit KeyedArchiveError(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }
    std::string domain() const override { return "NSCocoaErrorDomain"; }
    std::int64_t code() const override { return 4864; }
    std::string localizedDescription() const override;

private:
    Kind kind_;
};

namespace archive_detail {
struct Node;
using NodePtr = std::shared_ptr<const Node>;
} // namespace archive_detail

class KeyedArchiver {
public:
    // The archive of root as its root record.
    static Data archivedData(const KeyedCoding& root);

    // A plain value; a null AnyValue is an explicit null entry. False (and an explicit null
    // written instead) when the value cannot be archived (a boxed value other than Data or Date).
    bool encode(const AnyValue& value, const std::string& key);
    bool encode(Date value, const std::string& key) { return encode(AnyValue::box(value), key); }
    bool encode(const Data& value, const std::string& key) { return encode(AnyValue::box(value), key); }
    // None is an explicit null entry.
    template <typename T> bool encode(const std::optional<T>& value, const std::string& key) {
        if (!value) {
            encodeNull(key);
            return true;
        }
        return encode(*value, key);
    }
    void encodeNull(const std::string& key);
    // A nested record; null is an explicit null entry.
    void encodeObject(const KeyedCoding* object, const std::string& key);
    template <typename T> void encodeObject(const std::shared_ptr<T>& object, const std::string& key) {
        encodeObject(static_cast<const KeyedCoding*>(object.get()), key);
    }

private:
    explicit KeyedArchiver(std::string className);
    std::shared_ptr<archive_detail::Node> node_;
};

class KeyedUnarchiver {
public:
    // Reads the whole archive; fails with KeyedArchiveError::corrupt when the bytes are not an
    // archive of this format (or are truncated or damaged).
    static Result<KeyedUnarchiver> forReading(const Data& data);
    // Reads and restores the root as T in one step: a wrong root type fails with wrongRootType,
    // a root that T::create refuses with rootNotRestored.
    template <KeyedDecodable T> static Result<std::shared_ptr<T>> unarchivedObject(const Data& data) {
        auto reader = forReading(data);
        if (!reader)
            return Result<std::shared_ptr<T>>::failure(reader.error());
        if (reader.value().className() != T::archiveClassName())
            return Result<std::shared_ptr<T>>::failure(
                KeyedArchiveError(KeyedArchiveError::Kind::wrongRootType));
        auto object = T::create(reader.value());
        if (!object)
            return Result<std::shared_ptr<T>>::failure(
                KeyedArchiveError(KeyedArchiveError::Kind::rootNotRestored));
        return Result<std::shared_ptr<T>>::success(std::move(object));
    }

    // The type name of the record this reader reads (the root for forReading).
    const std::string& className() const;
    // The record as T, or null when its type name is not T's or T::create refuses it.
    template <KeyedDecodable T> std::shared_ptr<T> decodeRootObject() const {
        if (className() != T::archiveClassName())
            return nullptr;
        return T::create(*this);
    }

    std::vector<std::string> allKeys() const;
    // The key has an entry, an explicit null included.
    bool containsValue(const std::string& key) const;
    bool isNull(const std::string& key) const;
    // The plain value under key (a null AnyValue for an explicit null); none when the key is
    // missing or holds a record.
    std::optional<AnyValue> decodeValue(const std::string& key) const;
    std::optional<std::string> decodeString(const std::string& key) const;
    std::optional<bool> decodeBool(const std::string& key) const;
    std::optional<std::int64_t> decodeInteger(const std::string& key) const;
    std::optional<double> decodeDouble(const std::string& key) const;
    std::optional<Data> decodeData(const std::string& key) const;
    std::optional<Date> decodeDate(const std::string& key) const;
    std::optional<AnyList> decodeList(const std::string& key) const;
    std::optional<AnyMap> decodeMap(const std::string& key) const;
    // The type name of the record under key, if it holds one.
    std::optional<std::string> classNameOfObject(const std::string& key) const;
    // The record under key as T: null when missing, null, not a record, of another type, or
    // refused by T::create.
    template <KeyedDecodable T> std::shared_ptr<T> decodeObject(const std::string& key) const {
        auto child = childReader(key);
        if (!child)
            return nullptr;
        return child->template decodeRootObject<T>();
    }

private:
    explicit KeyedUnarchiver(archive_detail::NodePtr node) : node_(std::move(node)) {}
    std::optional<KeyedUnarchiver> childReader(const std::string& key) const;
    archive_detail::NodePtr node_;
};

} // namespace platform::store
