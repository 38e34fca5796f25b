#pragma once
// The request context of every user-data call: a REST context that also names the
// account or sub-profile the call is for and the calling product.
#include <memory>
#include <optional>
#include <string>

#include "restkit/src/Core/Context.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"

namespace restkit {

class QuilloContext : public Context {
public:
    // Sent as the "UID" query item; absent fails every operation with noUid.
    virtual std::optional<std::string> uid() const = 0;
    // Sent as the "source" query item.
    virtual SourceSystem source() const = 0;
    // The signed-in account the call is made for. The client keeps its token for one
    // account and drops it when a call names another one. A context whose uid may be a
    // sub-profile's answers the account's id here, so that switching sub-profiles keeps
    // the token. Absent means the account is the uid's.
    virtual std::optional<std::string> accountId() const { return uid(); }
};

using QuilloContextPtr = std::shared_ptr<const QuilloContext>;

} // namespace restkit
