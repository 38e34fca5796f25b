#pragma once
// The failure of every user-data call, with the fixed English texts callers show. The
// client also keeps the last token-call failure as one of these.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/core/Error.hpp"

namespace restkit {

class QuilloError : public platform::ErrorBase {
public:
    struct NoAuthToken {
        platform::Error authError;
    };
    struct DatasetNamespaceMismatch {
        std::optional<std::string> expected;
        std::optional<std::string> actual;
    };
    struct General {
        platform::Error error;
    };
    struct Unknown {
        std::optional<std::string> message;
    };
    struct DatasetDoesNotExist {};
    struct NoUid {};
    struct AccountReconsentRequired {};
    struct UnableToRetrieveHistoryData {};
    struct UnableToRetrieveSavedData {};

    // In declaration order; the index is the error's code.
    using Case =
        std::variant<NoAuthToken, DatasetNamespaceMismatch, General, Unknown, DatasetDoesNotExist, NoUid,
                     AccountReconsentRequired, UnableToRetrieveHistoryData, UnableToRetrieveSavedData>;
    enum class Kind {
        noAuthToken,
        datasetNamespaceMismatch,
        general,
        unknown,
        datasetDoesNotExist,
        noUid,
        accountReconsentRequired,
        unableToRetrieveHistoryData,
        unableToRetrieveSavedData,
    };

    static QuilloError noAuthToken(platform::Error authError) {
        return QuilloError(NoAuthToken{std::move(authError)});
    }
    static QuilloError datasetNamespaceMismatch(std::optional<std::string> expected,
                                                std::optional<std::string> actual) {
        return QuilloError(DatasetNamespaceMismatch{std::move(expected), std::move(actual)});
    }
    static QuilloError general(platform::Error error) { return QuilloError(General{std::move(error)}); }
    static QuilloError unknown(std::optional<std::string> message) {
        return QuilloError(Unknown{std::move(message)});
    }
    static QuilloError datasetDoesNotExist() { return QuilloError(DatasetDoesNotExist{}); }
    static QuilloError noUid() { return QuilloError(NoUid{}); }
    static QuilloError accountReconsentRequired() { return QuilloError(AccountReconsentRequired{}); }
    static QuilloError unableToRetrieveHistoryData() { return QuilloError(UnableToRetrieveHistoryData{}); }
    static QuilloError unableToRetrieveSavedData() { return QuilloError(UnableToRetrieveSavedData{}); }

    const Case& value() const { return case_; }
    Kind kind() const { return static_cast<Kind>(case_.index()); }
    bool is(Kind k) const { return kind() == k; }
    const NoAuthToken* asNoAuthToken() const { return std::get_if<NoAuthToken>(&case_); }
    const DatasetNamespaceMismatch* asDatasetNamespaceMismatch() const {
        return std::get_if<DatasetNamespaceMismatch>(&case_);
    }
    const General* asGeneral() const { return std::get_if<General>(&case_); }
    const Unknown* asUnknown() const { return std::get_if<Unknown>(&case_); }

    // Present for every case.
    std::optional<std::string> errorDescription() const;

    std::string domain() const override { return "VelkRestKitQuillo.QuilloError"; }
    std::int64_t code() const override { return static_cast<std::int64_t>(case_.index()); }
    // The description, as the platform hands a localized error's text to its error object.
    platform::AnyMap userInfo() const override;
    std::string localizedDescription() const override { return errorDescription().value_or(""); }

private:
    explicit QuilloError(Case c) : case_(std::move(c)) {}
    Case case_;
};

} // namespace restkit
