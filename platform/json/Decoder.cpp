/*
 * Turns JSON text into a document or a dynamic value, and reads typed values out of a document
 * with errors that carry the coding path. parse() builds a Json through readEvents, and a Decoder
 * then points into it; parseAnyValue() builds no document and fills an AnyValue from parser
 * events. Keyed and indexed access goes through object() and array(), which check the kind first,
 * and yields child decoders with one more path segment. Decoders keep pointers to values and key
 * characters inside the document, so it must stay alive and unchanged while they are in use.
 */
#include "platform/json/Decoder.hpp"
#include "platform/json/EventReader.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <limits>
#include <memory>
#include <optional>

#include <fmt/format.h>

namespace platform::json {

namespace {

// Doubles at or above 2^53 in magnitude are not always the whole number their text held.
using detail::kExactLimit;

// The library's three number storages count as one kind, since errors speak of "a number" however
// it was stored. Binary and discarded values have no kind and are worded as unsupported.
std::optional<ValueKind> kindOf(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null:
        return ValueKind::null;
    case Json::value_t::boolean:
        return ValueKind::boolean;
    case Json::value_t::string:
        return ValueKind::string;
    case Json::value_t::array:
        return ValueKind::array;
    case Json::value_t::object:
        return ValueKind::object;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return ValueKind::number;
    default:
        return std::nullopt;
    }
}

const char* foundKind(std::optional<ValueKind> kind) {
    if (!kind)
        return "an unsupported value";
    switch (*kind) {
    case ValueKind::null:
        return "null";
    case ValueKind::boolean:
        return "a boolean";
    case ValueKind::string:
        return "a string";
    case ValueKind::array:
        return "an array";
    case ValueKind::object:
        return "a dictionary";
    case ValueKind::number:
        return "a number";
    }
    return "an unsupported value";
}

// Reading Int from a text gives "Expected to decode Int but found a string instead."
DecodingError mismatch(CodingPath path, std::string_view expectedType, std::optional<ValueKind> found) {
    return DecodingError::typeMismatch(
        std::string(expectedType), std::move(path),
        fmt::format("Expected to decode {} but found {} instead.", expectedType, foundKind(found)));
}

// Doubles are formatted directly because dump() writes a non-finite one as null, which would hide
// the value the error is about.
std::string numberText(const Json& v) {
    if (v.is_number_float())
        return fmt::format("{}", v.get<double>());
    return v.dump();
}

// One body serves both document types. Member order follows the iteration: sorted by key for Json,
// as inserted for OrderedJson. It recurses once per nesting level, so stack use grows with the
// document's depth.
template <typename J> AnyValue convert(const J& v) {
    switch (v.type()) {
    case J::value_t::boolean:
        return AnyValue(v.template get<bool>());
    case J::value_t::number_integer:
        return AnyValue(static_cast<long long>(v.template get<std::int64_t>()));
    case J::value_t::number_unsigned: {
        const auto u = v.template get<std::uint64_t>();
        // The parser stores non-negative integers as unsigned. Moving those up to
        // 9223372036854775807 to signed gives 5 and -5 the same dynamic type; larger ones stay
        // unsigned to keep their value.
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return AnyValue(static_cast<long long>(u));
        return AnyValue(static_cast<unsigned long long>(u));
    }
    case J::value_t::number_float:
        return AnyValue(v.template get<double>());
    case J::value_t::string:
        return AnyValue(v.template get_ref<const typename J::string_t&>());
    case J::value_t::array: {
        AnyList list;
        list.reserve(v.size());
        for (const auto& e : v)
            list.push_back(convert(e));
        return AnyValue(std::move(list));
    }
    case J::value_t::object: {
        AnyMap map;
        for (auto it = v.begin(); it != v.end(); ++it)
            map.set(it.key(), convert(*it));
        return AnyValue(std::move(map));
    }
    default:
        return AnyValue();
    }
}

} // namespace

// The demangler allocates its result with malloc, hence std::free as the deleter.
std::string detail::shortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Error texts name the type without its namespaces.
    if (auto pos = name.rfind("::"); pos != std::string::npos && name.find('<') == std::string::npos)
        name = name.substr(pos + 2);
    // Template names stay whole because the last "::" may lie inside the arguments:
    // a::Box<b::Item> would be cut to "Item>".
    return name;
}

bool detail::isNullText(std::string_view text) {
    // The parser skips a byte-order mark at the very start only.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    constexpr std::string_view space = " \t\n\r";
    const auto first = text.find_first_not_of(space);
    // Empty or blank text is not null here; it goes on to the parser, which refuses it. Past this
    // point a non-space character exists, so the search from the end below cannot fail.
    if (first == std::string_view::npos)
        return false;
    text.remove_prefix(first);
    text.remove_suffix(text.size() - (text.find_last_not_of(space) + 1));
    return text == "null";
}

AnyValue toAnyValue(const Json& value) {
    return convert(value);
}
AnyValue toAnyValue(const OrderedJson& value) {
    return convert(value);
}

// The key must be the string stored in the document, not a caller's argument, because the segment
// keeps a pointer to its characters. Index -1 marks the segment as a key.
Decoder::Decoder(const Decoder& parent, const std::string& key, const Json& value) : v_(&value) {
    inherit(parent);
    push({key.data(), static_cast<std::uint32_t>(key.size()), -1});
}

Decoder::Decoder(const Decoder& parent, std::size_t index, const Json& value) : v_(&value) {
    inherit(parent);
    push({nullptr, 0, static_cast<std::int32_t>(index)});
}

// Flattens a chain of borrowed decoders. The recursion climbs to the ancestor that owns its
// segments, copies those, then pushes the borrowed steps on the way back: an owner at "a" with
// borrowed steps "b" and 2 yields a, b, 2. The result has no parent, so it may outlive the
// decoders it came from. The value pointer is left to the caller.
void Decoder::inherit(const Decoder& other) {
    parent_ = nullptr;
    if (other.parent_) {
        inherit(*other.parent_);
        push(other.own_);
        return;
    }
    depth_ = other.depth_;
    // Segments past the depth are uninitialised and must not be read, so the copy stops at the
    // depth. Clearing deep_ matters on assignment, where entries of the former path would
    // otherwise sit in front of newly pushed ones.
    std::copy_n(other.inline_, std::min<std::size_t>(depth_, kInline), inline_);
    if (depth_ > kInline)
        deep_ = other.deep_;
    else
        deep_.clear();
}

Decoder& Decoder::operator=(const Decoder& other) {
    if (this == &other)
        return *this;
    // Through a copy: `other` may be a borrowed child of this very decoder.
    Decoder copy(other);
    // The copy owns its whole path, so overwriting this decoder can no longer cut a chain that
    // runs through it.
    v_ = copy.v_;
    inherit(copy);
    return *this;
}

// The first kInline segments go inline and later ones to deep_, so segment i is found at deep_[i -
// kInline]. Depth must grow after the store, as it is also the slot index.
void Decoder::push(Segment s) {
    if (depth_ < kInline)
        inline_[depth_] = s;
    else
        deep_.push_back(s);
    ++depth_;
}

void Decoder::appendPath(CodingPath& path) const {
    auto append = [&](const Segment& s) {
        if (s.index >= 0)
            path.push_back(CodingKey::index(s.index));
        else
            path.push_back(CodingKey::key(std::string(s.key, s.length)));
    };
    // A borrowed child has nothing in its inline segments. The parent writes its part first, which
    // puts the outermost step at the front.
    if (parent_) {
        parent_->appendPath(path);
        append(own_);
        return;
    }
    for (std::uint32_t i = 0; i < depth_; ++i)
        append(i < kInline ? inline_[i] : deep_[i - kInline]);
}

CodingPath Decoder::codingPath() const {
    CodingPath path;
    // Depth counts borrowed steps too, so this reserves exactly the final length.
    path.reserve(depth_);
    appendPath(path);
    return path;
}

DecodingError typeMismatchAt(CodingPath path, std::string_view expectedType, ValueKind found) {
    return mismatch(std::move(path), expectedType, found);
}

DecodingError nullContainerAt(CodingPath path, bool keyed) {
    if (keyed)
        return DecodingError::valueNotFound(
            "Dictionary", std::move(path),
            "Cannot get keyed decoding container -- found null value instead.");
    return DecodingError::valueNotFound("Array", std::move(path),
                                        "Cannot get unkeyed decoding container -- found null value instead.");
}

DecodingError nullScalarAt(CodingPath path, std::string_view typeName) {
    return DecodingError::valueNotFound(std::string(typeName), std::move(path),
                                        fmt::format("Expected {} value but found null instead.", typeName));
}

// The path ends at the object that was searched; the missing key is carried separately and is not
// part of it.
DecodingError keyNotFoundAt(CodingPath path, std::string_view key) {
    return DecodingError::keyNotFound(CodingKey::key(std::string(key)), std::move(path),
                                      fmt::format("No value associated with key \"{}\".", key));
}

DecodingError Decoder::typeMismatchError(std::string_view expectedType) const {
    return mismatch(codingPath(), expectedType, kindOf(*v_));
}

DecodingError Decoder::dataCorruptedError(std::string debugDescription) const {
    return DecodingError::dataCorrupted(codingPath(), std::move(debugDescription));
}

DecodingError Decoder::keyNotFoundError(std::string_view key) const {
    return keyNotFoundAt(codingPath(), key);
}

void Decoder::failTypeMismatch(std::string_view expectedType) const {
    throw Error(typeMismatchError(expectedType));
}

void Decoder::failDataCorrupted(std::string debugDescription) const {
    throw Error(dataCorruptedError(std::move(debugDescription)));
}

// Called once a reader has ruled out the kinds it accepts. Null is told apart from a wrong kind: a
// Bool read of null is a missing value, of a text a type mismatch.
void Decoder::failScalar(const char* typeName) const {
    if (v_->is_null())
        throw Error(nullScalarAt(codingPath(), typeName));
    failTypeMismatch(typeName);
}

// There is no return at the end because failTypeMismatch does not come back; array() relies on the
// same.
const Json& Decoder::object() const {
    if (v_->is_object())
        return *v_;
    if (v_->is_null())
        throw Error(nullContainerAt(codingPath(), true));
    failTypeMismatch("Dictionary");
}

const Json& Decoder::array() const {
    if (v_->is_array())
        return *v_;
    if (v_->is_null())
        throw Error(nullContainerAt(codingPath(), false));
    failTypeMismatch("Array");
}

// Null means the key is missing, since a value that is not an object has already thrown. The
// returned pointer refers to the document's own entry, whose key find() and at() pass on to the
// child's path.
const Json::object_t::value_type* Decoder::member(std::string_view key) const {
    const auto& o = object().get_ref<const Json::object_t&>();
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

bool Decoder::contains(std::string_view key) const {
    return member(key) != nullptr;
}

std::optional<Decoder> Decoder::find(std::string_view key) const {
    const auto* m = member(key);
    if (!m)
        return std::nullopt;
    return Decoder(*this, m->first, m->second);
}

Decoder Decoder::at(std::string_view key) const {
    const auto* m = member(key);
    if (!m)
        throw Error(keyNotFoundError(key));
    return Decoder(*this, m->first, m->second);
}

std::size_t Decoder::size() const {
    return array().size();
}

// Past the end, the error carries the array's path without the index.
Decoder Decoder::element(std::size_t index) const {
    const Json& a = array();
    if (index >= a.size())
        throw Error(DecodingError::valueNotFound("Any", codingPath(), "Unkeyed container is at end."));
    return Decoder(*this, index, a[index]);
}

bool Decoder::readBool() const {
    if (!v_->is_boolean())
        failScalar("Bool");
    return v_->get<bool>();
}

std::string_view Decoder::readString() const {
    if (!v_->is_string())
        failScalar("String");
    return v_->get_ref<const std::string&>();
}

// Handles the three ways a number may be stored, each with its own range test. The doesNotFit
// lambda throws, so the lines after a call to it run only for accepted values.
std::int64_t Decoder::readSigned(std::int64_t min, std::int64_t max, const char* typeName) const {
    auto doesNotFit = [&] {
        failDataCorrupted(
            fmt::format("Parsed JSON number <{}> does not fit in {}.", numberText(*v_), typeName));
    };
    switch (v_->type()) {
    case Json::value_t::number_integer: {
        const auto i = v_->get<std::int64_t>();
        if (i < min || i > max)
            doesNotFit();
        return i;
    }
    case Json::value_t::number_unsigned: {
        const auto u = v_->get<std::uint64_t>();
        // Unsigned storage needs no test against min. The cast of max relies on it not being
        // negative. For Int8, 200 is above 127 and is refused.
        if (u > static_cast<std::uint64_t>(max))
            doesNotFit();
        return static_cast<std::int64_t>(u);
    }
    case Json::value_t::number_float: {
        // A whole number this large that fits was parsed as an integer: a double here
        // stands for a text that is out of range or was rounded.
        const double d = v_->get<double>();
        // These tests come before the cast because converting a non-finite or out-of-range double
        // to an integer is undefined. 2.0 passes and 2.5 does not; 300.0 passes here but fails the
        // Int8 range below.
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) >= kExactLimit)
            doesNotFit();
        const auto i = static_cast<std::int64_t>(d);
        if (i < min || i > max)
            doesNotFit();
        return i;
    }
    default:
        failScalar(typeName);
    }
}

std::uint64_t Decoder::readUnsigned(std::uint64_t max, const char* typeName) const {
    auto doesNotFit = [&] {
        failDataCorrupted(
            fmt::format("Parsed JSON number <{}> does not fit in {}.", numberText(*v_), typeName));
    };
    switch (v_->type()) {
    case Json::value_t::number_integer: {
        const auto i = v_->get<std::int64_t>();
        // The sign is tested before the cast, which would turn -1 into the largest 64-bit value.
        if (i < 0 || static_cast<std::uint64_t>(i) > max)
            doesNotFit();
        return static_cast<std::uint64_t>(i);
    }
    case Json::value_t::number_unsigned: {
        const auto u = v_->get<std::uint64_t>();
        if (u > max)
            doesNotFit();
        return u;
    }
    case Json::value_t::number_float: {
        const double d = v_->get<double>();
        // Negative zero is not below zero, so -0.0 passes and reads as 0.
        if (!std::isfinite(d) || d != std::trunc(d) || d < 0 || d >= kExactLimit)
            doesNotFit();
        const auto u = static_cast<std::uint64_t>(d);
        if (u > max)
            doesNotFit();
        return u;
    }
    default:
        failScalar(typeName);
    }
}

// Integers beyond 2^53 may round here without an error: 9007199254740993 becomes 9007199254740992.
double Decoder::readDouble() const {
    switch (v_->type()) {
    case Json::value_t::number_integer:
        return static_cast<double>(v_->get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return static_cast<double>(v_->get<std::uint64_t>());
    case Json::value_t::number_float:
        return v_->get<double>();
    default:
        failScalar("Double");
    }
}

float Decoder::readFloat() const {
    // Checked here although readDouble() checks too, so that the error names Float and not Double.
    if (!v_->is_number())
        failScalar("Float");
    const double d = readDouble();
    // A finite value above the float range, such as 1e39, is refused because its conversion is
    // undefined. Loss of precision is accepted: 0.1 is simply rounded.
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX)
        failDataCorrupted(fmt::format("Parsed JSON number <{}> does not fit in Float.", numberText(*v_)));
    return static_cast<float>(d);
}

namespace {
// Deeper documents are refused: every reader here recurses.
using detail::kMaxDepth;

// Counts open brackets without parsing. Brackets inside strings are ignored, and a backslash skips
// the next character so that an escaped quote does not end the string. Malformed text may drive
// the depth below zero; that is left to the parser to report.
bool tooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Exactly kMaxDepth levels are allowed; one more is refused.
            if (++depth > kMaxDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// An integer read decides from the number's text, not from a double that has rounded:
// the parse keeps a large whole number whose text fits in 64 bits as an integer, and
// the readers refuse the large doubles that remain.

} // namespace

// Works on the decimal digits and a power of ten, without any floating point. For "1.50e3" the
// digits are 150 and the exponent is -2 + 3 = 1; dropping the trailing zero gives 15 and 2, so the
// result is 1500. "2.5" ends with exponent -1 and is no integer.
std::optional<Json> detail::exactInteger(std::string_view text) {
    bool negative = false;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    std::string digits;
    long long exponent = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        digits.push_back(text[i]);
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            digits.push_back(text[i]);
            --exponent;
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            expNegative = text[i++] == '-';
        // The cap keeps a very long exponent from overflowing, while staying far beyond what fits
        // in 64 bits.
        long long e = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            e = std::min<long long>(e * 10 + (text[i] - '0'), 1000000);
        exponent += expNegative ? -e : e;
    }
    if (i != text.size())
        return std::nullopt;
    // Zero is settled first, so the trailing-zero loop below has a non-zero digit to stop at.
    // "-0.0" and "0e5" both give unsigned 0.
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return Json(std::uint64_t{0});
    digits.erase(0, first);
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    // The largest unsigned 64-bit value, 18446744073709551615, has 20 digits. The limit also
    // bounds the multiplications below, as a 20-digit number fits easily in 128 bits.
    if (exponent < 0 || static_cast<long long>(digits.size()) + exponent > 20)
        return std::nullopt;
    unsigned __int128 magnitude = 0;
    for (char c : digits)
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    for (long long k = 0; k < exponent; ++k)
        magnitude *= 10;
    // The negative range reaches one further than the positive: a magnitude of exactly 2^63 is
    // valid. Negating in 128 bits avoids overflow for that value.
    if (negative) {
        if (magnitude > static_cast<unsigned __int128>(1) << 63)
            return std::nullopt;
        return Json(static_cast<std::int64_t>(-static_cast<__int128>(magnitude)));
    }
    if (magnitude > std::numeric_limits<std::uint64_t>::max())
        return std::nullopt;
    return Json(static_cast<std::uint64_t>(magnitude));
}

// An absent reason is reported as the nesting limit. The path is empty because the fault concerns
// the whole text.
Error detail::notJson(std::string_view text, const std::optional<std::string>& why) {
    // Too deep anywhere wins over a fault found earlier, as when the text was scanned first.
    if (!why || tooDeep(text))
        return Error(DecodingError::dataCorrupted(
            {}, fmt::format("The given data was not valid JSON. (nested deeper than {} levels)", kMaxDepth)));
    // Not only syntax: a number beyond the double range ("1e400") is refused as well.
    return Error(
        DecodingError::dataCorrupted({}, fmt::format("The given data was not valid JSON. ({})", *why)));
}

namespace {

// The library's document builder, under the event reader's rules: large whole numbers kept
// exact, and a stop at the nesting limit, so a valid document is read in one pass.
Result<Json, Error> parseDocument(std::string_view text) {
    // The builder writes into this variable by reference, so after a failure it may be half filled
    // and is dropped.
    Json out;
    nlohmann::detail::json_sax_dom_parser<Json> builder(out);
    if (auto failure = readEvents(text, builder))
        return Result<Json, Error>::failure(*failure);
    return Result<Json, Error>::success(std::move(out));
}

} // namespace

Result<Json, Error> parse(std::string_view text) {
    return parseDocument(text);
}

Result<Json, Error> parse(const Data& data) {
    return parse(data.view());
}

namespace {

// Builds the value while the text is read, without a document in between: an ordered document
// would look every key up among the keys before it, making a large object quadratic.
class AnyValueBuilder {
public:
    using J = OrderedJson;

    // Returning true from an event tells the parser to go on.
    bool null() { return add(AnyValue()); }
    bool boolean(bool v) { return add(AnyValue(v)); }
    bool number_integer(J::number_integer_t v) { return add(AnyValue(static_cast<long long>(v))); }
    // Same signed-first rule as convert(), so both routes give a number the same dynamic type.
    bool number_unsigned(J::number_unsigned_t v) {
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return add(AnyValue(static_cast<long long>(v)));
        return add(AnyValue(static_cast<unsigned long long>(v)));
    }
    bool number_float(J::number_float_t v, const J::string_t&) {
        return add(AnyValue(static_cast<double>(v)));
    }
    bool string(J::string_t& v) { return add(AnyValue(std::move(v))); }
    bool binary(J::binary_t&) { return add(AnyValue()); }
    bool start_object(std::size_t) {
        stack_.emplace_back(true);
        return true;
    }
    // The key waits in its object's frame until the value is complete. A nested container opens
    // its own frame and leaves it untouched.
    bool key(J::string_t& k) {
        stack_.back().key = std::move(k);
        return true;
    }
    // The order matters: the map is moved out before its frame is destroyed, and the frame is
    // popped before add(), which would otherwise store the map into itself. end_array() follows
    // the same steps.
    bool end_object() {
        auto done = std::move(stack_.back().map);
        stack_.pop_back();
        return add(AnyValue(std::move(done)));
    }
    bool start_array(std::size_t) {
        stack_.emplace_back(false);
        return true;
    }
    bool end_array() {
        auto done = std::move(stack_.back().list);
        stack_.pop_back();
        return add(AnyValue(std::move(done)));
    }
    // Keeps the message, since the exception need not outlive the call, and stops the parser by
    // returning false.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        return false;
    }

    const std::optional<std::string>& error() const { return error_; }
    // Moves the root out, so it is meant for one call after a successful parse.
    AnyValue take() { return std::move(root_); }

private:
    // One open container. isMap decides which of map and list is filled; the other stays empty.
    struct Frame {
        explicit Frame(bool isMap) : isMap(isMap) {}
        bool isMap;
        AnyMap map;
        AnyList list;
        std::string key;
    };
    // A finished value goes to the innermost open container, or becomes the root when none is
    // open. For {"a":[1]}, 1 joins the list, the closed list is set under "a", and the closed map
    // becomes the root.
    bool add(AnyValue v) {
        if (stack_.empty())
            root_ = std::move(v);
        else if (stack_.back().isMap)
            stack_.back().map.set(stack_.back().key, std::move(v));
        else
            stack_.back().list.push_back(std::move(v));
        return true;
    }

    std::vector<Frame> stack_;
    AnyValue root_;
    std::optional<std::string> error_;
};

} // namespace

Result<AnyValue, Error> parseAnyValue(std::string_view text) {
    auto corrupt = [](const std::string& why) {
        return Result<AnyValue, Error>::failure(Error(DecodingError::dataCorrupted({}, why)));
    };
    // This route does not pass through readEvents, so the nesting limit is enforced by a separate
    // scan before anything is built.
    if (tooDeep(text))
        return corrupt(
            fmt::format("The given data was not valid JSON. (nested deeper than {} levels)", kMaxDepth));
    AnyValueBuilder builder;
    // The parser's default strict mode also refuses text left over after the value.
    bool read = OrderedJson::sax_parse(text.begin(), text.end(), &builder);
    if (!read || builder.error())
        return corrupt(fmt::format("The given data was not valid JSON. ({})",
                                   builder.error().value_or("unexpected end of input")));
    return Result<AnyValue, Error>::success(builder.take());
}

Result<AnyValue, Error> parseAnyValue(const Data& data) {
    return parseAnyValue(data.view());
}

} // namespace platform::json
