#pragma once
// The failure of every user-data facade operation. Two values are equal when they are the
// same case and, for the cases that carry a text, the texts are equal.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/core/Error.hpp"

namespace tovix {

class VelkQuilloInteractError : public platform::ErrorBase {
public:
    enum class Kind { tovixError, general, userNotLoggedIn, quilloTovixModelsNotFound, unknown };

    // A failed catalogue call; the text is kept but not shown.
    static VelkQuilloInteractError tovixError(std::string text) { return {Kind::tovixError, std::move(text)}; }
    // A failed user-data call (or a value the call cannot take).
    static VelkQuilloInteractError general(std::string text) { return {Kind::general, std::move(text)}; }
    static VelkQuilloInteractError userNotLoggedIn() { return {Kind::userNotLoggedIn, {}}; }
    static VelkQuilloInteractError quilloTovixModelsNotFound() { return {Kind::quilloTovixModelsNotFound, {}}; }
    static VelkQuilloInteractError unknown() { return {Kind::unknown, {}}; }

    Kind kind() const { return kind_; }
    // The payload of tovixError and general; empty for the other cases.
    const std::string& text() const { return text_; }

    // "Failed to retrieve info from tovix", "user manager general error - <text>",
    // "user not logged in.", "Quillo tovix models were not found.", "an unknown error occured."
    std::string errorDescription() const;

    std::string domain() const override { return "Tovix.VelkQuilloInteractError"; }
    std::int64_t code() const override { return static_cast<std::int64_t>(kind_); }
    // The description only; no failure reason, recovery suggestion or help anchor.
    platform::AnyMap userInfo() const override;
    std::string localizedDescription() const override { return errorDescription(); }

    bool operator==(const VelkQuilloInteractError& other) const {
        return kind_ == other.kind_ && text_ == other.text_;
    }

private:
    VelkQuilloInteractError(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}
    Kind kind_;
    std::string text_;
};

// The case name and its text, for test output.
void PrintTo(const VelkQuilloInteractError& error, std::ostream* os);

} // namespace tovix
