#pragma once
// The one error type of the account component.
#include <optional>
#include <string>
#include <variant>

#include "platform/core/Error.hpp"

namespace profiles {

class ProfilesError : public platform::ErrorBase {
public:
    enum class Kind {
        server,
        initialization,
        decode,
        invalidUser,
        general,
        secretKeyNotSet,
        unauthorizedUserLogout,
        // The device could not keep what the component had to store (a full disk).
        storage
    };

    static ProfilesError server(std::string text) { return {Kind::server, std::move(text)}; }
    static ProfilesError initialization(std::string text) { return {Kind::initialization, std::move(text)}; }
    static ProfilesError decode(std::string text) { return {Kind::decode, std::move(text)}; }
    static ProfilesError invalidUser(std::string text) { return {Kind::invalidUser, std::move(text)}; }
    static ProfilesError general(std::string text) { return {Kind::general, std::move(text)}; }
    static ProfilesError secretKeyNotSet() { return {Kind::secretKeyNotSet, {}}; }
    static ProfilesError unauthorizedUserLogout() { return {Kind::unauthorizedUserLogout, {}}; }
    static ProfilesError storage(std::string text) { return {Kind::storage, std::move(text)}; }
    // A foreign error as the component passes it on: itself when it is one of ours,
    // otherwise `general` with its description.
    static ProfilesError from(const platform::Error& error);

    Kind kind() const { return kind_; }
    // The payload of the six cases that carry one.
    const std::string& payload() const { return payload_; }

    // "Profiles " followed by the text of the case.
    std::optional<std::string> errorDescription() const;

    std::string domain() const override { return "profiles.ProfilesError"; }
    std::int64_t code() const override { return static_cast<std::int64_t>(kind_); }
    std::string localizedDescription() const override { return *errorDescription(); }

    bool operator==(const ProfilesError& other) const {
        return kind_ == other.kind_ && payload_ == other.payload_;
    }

private:
    ProfilesError(Kind kind, std::string payload) : kind_(kind), payload_(std::move(payload)) {}
    Kind kind_;
    std::string payload_;
};

} // namespace profiles
