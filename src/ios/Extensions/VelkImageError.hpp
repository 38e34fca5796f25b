#pragma once
// The failure of loading an image by path. It gives no description of its own, so the
// platform's generic text stands for it and the message stays out of what is shown.
#include <cstdint>
#include <string>

#include "platform/core/Error.hpp"

namespace tovix {

class VelkImageError : public platform::ErrorBase {
public:
    static VelkImageError loadImageError(std::string message) { return VelkImageError(std::move(message)); }

    static constexpr const char* pathWasNil = "image path was nil";
    static std::string unableToLoad(const std::string& path) {
        return "unable to load image at path: " + path;
    }

    const std::string& message() const { return message_; }
    std::string domain() const override { return "tovix.VelkImageError"; }
    // The case index: the only case, loadImageError.
    std::int64_t code() const override { return 0; }

private:
    explicit VelkImageError(std::string message) : message_(std::move(message)) {}
    std::string message_;
};

} // namespace tovix
