/*
 * Saves an object as a tree of keyed records and reads it back from bytes. When writing, objects
 * encode themselves into an archiver that fills a Node, nested objects get Nodes of their own, and
 * the finished tree is written out in one pass behind a magic prefix. Reading checks the prefix,
 * rebuilds the whole tree before handing out a reader, and turns damage at any depth into one
 * corrupt error. The typed decode methods then look keys up in that tree, and a missing key or a
 * value of another type gives an empty optional.
 */
#include "platform/store/KeyedArchive.hpp"

#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/store/ValueCodec.hpp"

namespace platform::store {

namespace archive_detail {

// One record: its type name and its entries in the order they were written, found by key
// through an index, so reading a record is linear in its number of keys.
struct Node {
    std::string className;
    using Entry = std::variant<AnyValue, NodePtr>;
    std::vector<std::pair<std::string, Entry>> entries;
    // Maps a key to its position in entries. Entries are not removed or reordered, so a position
    // stays right as the vector grows.
    std::unordered_map<std::string, std::size_t> index;

    // The pointer leads into the vector, so a later set() that adds a key can leave it dangling.
    const Entry* find(const std::string& key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    void set(const std::string& key, Entry entry) {
        // The size before the append is the position the new entry will get. A key that is already
        // there keeps its place and takes the new value: setting a, b, then a again leaves the
        // order a, b.
        auto [it, added] = index.emplace(key, entries.size());
        if (!added) {
            entries[it->second].second = std::move(entry);
            return;
        }
        entries.emplace_back(key, std::move(entry));
    }
};

} // namespace archive_detail

using archive_detail::Node;
using archive_detail::NodePtr;

namespace {

// "VKA1", then the root record: tagRecord, class name, entry count, then (key, value or record).
constexpr std::string_view kArchiveMagic = "VKA1";

void writeNode(const Node& node, std::string& out) {
    out.push_back(static_cast<char>(codec::tagRecord));
    codec::putText(out, node.className);
    codec::putVarint(out, node.entries.size());
    for (const auto& [key, entry] : node.entries) {
        codec::putText(out, key);
        if (const auto* v = std::get_if<AnyValue>(&entry)) {
            // The reader expects a value after every key, so one that can't be encoded is written
            // as null to keep the two in step.
            if (!encodeValue(*v, out))
                out.push_back(static_cast<char>(codec::tagNull));
        } else {
            writeNode(*std::get<NodePtr>(entry), out);
        }
    }
}

// The caller has already read the record tag. The root has depth 0 and each level below adds one,
// so input nested deeper than kMaxDepth fails instead of recursing further. A failure at any level
// makes the whole read fail.
std::optional<NodePtr> readRecord(codec::Reader& r, int depth) {
    if (depth > codec::kMaxDepth)
        return std::nullopt;
    auto name = r.text();
    auto count = r.varint();
    if (!name || !count)
        return std::nullopt;
    auto node = std::make_shared<Node>();
    node->className = std::move(*name);
    // The count comes from the data, so no space is reserved from it; one that is too large ends
    // at the first key or tag that can't be read.
    for (std::uint64_t i = 0; i < *count; ++i) {
        auto key = r.text();
        auto tag = r.byte();
        if (!key || !tag)
            return std::nullopt;
        if (*tag == codec::tagRecord) {
            auto child = readRecord(r, depth + 1);
            if (!child)
                return std::nullopt;
            node->set(*key, *child);
        } else {
            // The tag byte has already been consumed to tell a record from a plain value, so it is
            // passed along.
            auto v = r.valueWithTag(*tag, depth + 1);
            if (!v)
                return std::nullopt;
            node->set(*key, std::move(*v));
        }
    }
    return NodePtr(std::move(node));
}

} // namespace

std::string KeyedArchiveError::localizedDescription() const {
    switch (kind_) {
    case Kind::corrupt:
        return "The data couldn’t be read because it isn’t in the correct format.";
    case Kind::wrongRootType:
        return "The data couldn’t be read because the archive holds a record of another type.";
    case Kind::rootNotRestored:
        return "The data couldn’t be read because the archived record is incomplete.";
    }
    // Reached just when kind_ holds none of the values above.
    return genericDescription();
}

// ---- writing ----

KeyedArchiver::KeyedArchiver(std::string className) : node_(std::make_shared<Node>()) {
    node_->className = std::move(className);
}

Data KeyedArchiver::archivedData(const KeyedCoding& root) {
    KeyedArchiver coder(root.classNameForArchive());
    root.encode(coder);
    std::string out(kArchiveMagic);
    // Runs after the root has encoded everything, because a record's entry count is written ahead
    // of its entries.
    writeNode(*coder.node_, out);
    return Data::fromString(out);
}

bool KeyedArchiver::encode(const AnyValue& value, const std::string& key) {
    // The key is kept with a null, replacing what was stored there before, so a reader finds it
    // present but null. The false result tells the caller that the value was lost.
    if (!isStorable(value)) {
        node_->set(key, AnyValue());
        return false;
    }
    node_->set(key, value);
    return true;
}

void KeyedArchiver::encodeNull(const std::string& key) {
    node_->set(key, AnyValue());
}

void KeyedArchiver::encodeObject(const KeyedCoding* object, const std::string& key) {
    if (!object) {
        encodeNull(key);
        return;
    }
    KeyedArchiver child(object->classNameForArchive());
    object->encode(child);
    // The child archiver ends with this call, while its Node lives on through the shared pointer
    // in the parent's entry.
    node_->set(key, NodePtr(child.node_));
}

// ---- reading ----

Result<KeyedUnarchiver> KeyedUnarchiver::forReading(const Data& data) {
    auto corrupt = [] {
        return Result<KeyedUnarchiver>::failure(KeyedArchiveError(KeyedArchiveError::Kind::corrupt));
    };
    std::string_view bytes = data.view();
    if (bytes.size() < kArchiveMagic.size() || bytes.substr(0, kArchiveMagic.size()) != kArchiveMagic)
        return corrupt();
    codec::Reader r(bytes.substr(kArchiveMagic.size()));
    // Takes the root's tag here because readRecord() starts after it.
    auto tag = r.byte();
    if (!tag || *tag != codec::tagRecord)
        return corrupt();
    auto root = readRecord(r, 0);
    // Bytes left over after the root record also count as corrupt.
    if (!root || !r.atEnd())
        return corrupt();
    return Result<KeyedUnarchiver>::success(KeyedUnarchiver(*root));
}

const std::string& KeyedUnarchiver::className() const {
    return node_->className;
}

// Keys come in the order they were first written.
std::vector<std::string> KeyedUnarchiver::allKeys() const {
    std::vector<std::string> keys;
    for (const auto& [k, e] : node_->entries)
        keys.push_back(k);
    return keys;
}

// True for a stored null and for a nested record as well.
bool KeyedUnarchiver::containsValue(const std::string& key) const {
    return node_->find(key) != nullptr;
}

// A missing key and a nested record both give false, so this means an explicit null and not
// absence.
bool KeyedUnarchiver::isNull(const std::string& key) const {
    const auto* e = node_->find(key);
    const auto* v = e ? std::get_if<AnyValue>(e) : nullptr;
    return v && v->isNull();
}

// A stored null comes back as a null AnyValue, whereas a missing key or a nested record gives
// nullopt.
std::optional<AnyValue> KeyedUnarchiver::decodeValue(const std::string& key) const {
    const auto* e = node_->find(key);
    if (const auto* v = e ? std::get_if<AnyValue>(e) : nullptr)
        return *v;
    return std::nullopt;
}

// The typed decoders from here to decodeMap() work alike: decodeValue() finds the plain value and
// the AnyValue accessor decides whether its type fits. An empty result does not say which of the
// two failed.
std::optional<std::string> KeyedUnarchiver::decodeString(const std::string& key) const {
    auto v = decodeValue(key);
    return v ? v->asString() : std::nullopt;
}

std::optional<bool> KeyedUnarchiver::decodeBool(const std::string& key) const {
    auto v = decodeValue(key);
    return v ? v->asBool() : std::nullopt;
}

std::optional<std::int64_t> KeyedUnarchiver::decodeInteger(const std::string& key) const {
    auto v = decodeValue(key);
    return v ? v->asInt() : std::nullopt;
}

std::optional<double> KeyedUnarchiver::decodeDouble(const std::string& key) const {
    auto v = decodeValue(key);
    return v ? v->asDouble() : std::nullopt;
}

std::optional<Data> KeyedUnarchiver::decodeData(const std::string& key) const {
    auto v = decodeValue(key);
    return v ? v->as<Data>() : std::nullopt;
}

std::optional<Date> KeyedUnarchiver::decodeDate(const std::string& key) const {
    auto v = decodeValue(key);
    return v ? v->as<Date>() : std::nullopt;
}

std::optional<AnyList> KeyedUnarchiver::decodeList(const std::string& key) const {
    auto v = decodeValue(key);
    return v ? v->asList() : std::nullopt;
}

std::optional<AnyMap> KeyedUnarchiver::decodeMap(const std::string& key) const {
    auto v = decodeValue(key);
    return v ? v->asMap() : std::nullopt;
}

std::optional<std::string> KeyedUnarchiver::classNameOfObject(const std::string& key) const {
    if (auto child = childReader(key))
        return child->className();
    return std::nullopt;
}

// Built on the child's own Node pointer, so the nested record is not copied. A plain value under
// the key, null included, gives nullopt.
std::optional<KeyedUnarchiver> KeyedUnarchiver::childReader(const std::string& key) const {
    const auto* e = node_->find(key);
    if (const auto* n = e ? std::get_if<NodePtr>(e) : nullptr)
        return KeyedUnarchiver(*n);
    return std::nullopt;
}

} // namespace platform::store
