/*
 * Owns a byte buffer in a vector and lends it out as raw pointers, a vector reference or a string
 * view, with equality and a hash over the content so it can key unordered containers.
 */
#pragma once
// Bytes, as the platform's data type.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Data {
public:
    Data() = default;
    explicit Data(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    Data(const void* p, std::size_t n)
        : bytes_(static_cast<const std::uint8_t*>(p), static_cast<const std::uint8_t*>(p) + n) {}
    static Data fromString(std::string_view s) { return Data(s.data(), s.size()); }

    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::uint8_t* data() { return bytes_.data(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }
    // Borrows the buffer: an append or other change of size can leave the view dangling.
    std::string_view view() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }
    std::string toString() const { return std::string(view()); }
    void append(const void* p, std::size_t n) {
        // The source must not lie in this object's own buffer, which insert may move.
        bytes_.insert(bytes_.end(), static_cast<const std::uint8_t*>(p), static_cast<const std::uint8_t*>(p) + n);
    }
    bool operator==(const Data&) const = default;

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace platform

// Equal contents hash alike, as operator== compares the same bytes.
template <> struct std::hash<platform::Data> {
    std::size_t operator()(const platform::Data& d) const { return std::hash<std::string_view>{}(d.view()); }
};
