#pragma once
// Why a search failed: the search client's error, or a message of the core.
#include <string>
#include <variant>

#include "platform/core/Error.hpp"

namespace coresearch {

class CoreSearchError : public platform::ErrorBase {
public:
    struct ServerError {
        platform::Error error;
    };
    struct General {
        std::string message;
    };

    static CoreSearchError serverError(platform::Error error) {
        return CoreSearchError(ServerError{std::move(error)});
    }
    static CoreSearchError general(std::string message) {
        return CoreSearchError(General{std::move(message)});
    }

    bool isServerError() const { return std::holds_alternative<ServerError>(value_); }
    bool isGeneral() const { return std::holds_alternative<General>(value_); }
    const ServerError* asServerError() const { return std::get_if<ServerError>(&value_); }
    const General* asGeneral() const { return std::get_if<General>(&value_); }

    // "coresearch.CoreSearchError"; code 0 for serverError, 1 for general; no user info.
    std::string domain() const override;
    std::int64_t code() const override { return isServerError() ? 0 : 1; }

private:
    explicit CoreSearchError(std::variant<ServerError, General> value) : value_(std::move(value)) {}
    std::variant<ServerError, General> value_;
};

} // namespace coresearch
