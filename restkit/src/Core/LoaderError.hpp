#pragma once
// How a completion load fails: a transport failure (serverError, carrying the transport's
// error unchanged) or a body that is not the model (failedToDecode).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Error.hpp"

namespace restkit {

class LoaderError : public platform::ErrorBase {
public:
    enum class Case { serverError, failedToDecode, unknowError, unknownResponse, loaderStateError };

    static LoaderError serverError(std::optional<platform::Error> error) {
        return LoaderError(Case::serverError, std::move(error));
    }
    static LoaderError failedToDecode(std::optional<platform::Error> error) {
        return LoaderError(Case::failedToDecode, std::move(error));
    }
    static LoaderError unknowError() { return LoaderError(Case::unknowError, std::nullopt); }
    static LoaderError unknownResponse() { return LoaderError(Case::unknownResponse, std::nullopt); }
    static LoaderError loaderStateError() { return LoaderError(Case::loaderStateError, std::nullopt); }

    Case kind() const { return case_; }
    bool isServerError() const { return case_ == Case::serverError; }
    bool isFailedToDecode() const { return case_ == Case::failedToDecode; }
    // The error carried by serverError and failedToDecode.
    const std::optional<platform::Error>& carriedError() const { return error_; }

    // serverError with an error: the description the platform gives that error as an error object.
    std::string localizedDescription() const override;
    // serverError carrying a NetworkError httpError with that status.
    bool is404Error() const { return hasHTTPStatus(404); }
    bool is401Error() const { return hasHTTPStatus(401); }

    std::string domain() const override { return "VelkRestKitCore.LoaderError"; }
    std::int64_t code() const override { return static_cast<std::int64_t>(case_); }

private:
    LoaderError(Case c, std::optional<platform::Error> e) : case_(c), error_(std::move(e)) {}
    bool hasHTTPStatus(int status) const;

    Case case_;
    std::optional<platform::Error> error_;
};

} // namespace restkit
