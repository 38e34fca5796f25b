#include "restkit/src/quillo/QuilloError.hpp"

namespace restkit {
namespace {

template <typename... Fs> struct Overload : Fs... { using Fs::operator()...; };
template <typename... Fs> Overload(Fs...) -> Overload<Fs...>;

std::string quoted(const std::optional<std::string>& text) {
    std::string out(1, '"');
    out.append(text ? *text : std::string("nil"));
    out.push_back('"');
    return out;
}

} // namespace

std::optional<std::string> QuilloError::errorDescription() const {
    return std::visit(
        Overload{
            [](const NoAuthToken& c) -> std::string {
                return "No valid auth token was found.  The last call to the token endpoint produced this "
                       "error: " +
                       c.authError.localizedDescription();
            },
            [](const DatasetNamespaceMismatch& c) -> std::string {
                return "Dataset namespace mismatch. Expected: " + quoted(c.expected) +
                       ". Actual: " + quoted(c.actual);
            },
            [](const General& c) -> std::string { return c.error.localizedDescription(); },
            [](const Unknown& c) -> std::string {
                return "Unknown error: " + c.message.value_or("No more information available");
            },
            [](const DatasetDoesNotExist&) -> std::string {
                return "The requested dataset doesn't exist, either because it was deleted, or hasn't yet "
                       "been "
                       "created.";
            },
            [](const NoUid&) -> std::string { return "Got nil uid from QuilloContext."; },
            [](const AccountReconsentRequired&) -> std::string {
                return "Token request denied because account is unauthorized, likely because reconsent is "
                       "required.";
            },
            [](const UnableToRetrieveHistoryData&) -> std::string {
                return "Unable to retrieve history data";
            },
            [](const UnableToRetrieveSavedData&) -> std::string { return "Unable to retrieve saved data"; },
        },
        case_);
}

platform::AnyMap QuilloError::userInfo() const {
    return platform::AnyMap{
        {platform::kLocalizedDescriptionKey, platform::AnyValue(errorDescription().value_or(""))}};
}

} // namespace restkit
