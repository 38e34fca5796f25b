#pragma once
// A recommendations request that sends its JSON object as the body, with the method its maker
// gave; a body that cannot be written leaves the request unwritable.
#include <optional>
#include <string>
#include <utility>

#include "platform/json/Encoder.hpp"
#include "restkit/src/Core/BodyWriting.hpp"
#include "restkit/src/Core/ResourceURI.hpp"

namespace restkit {

class RecsBodyURI : public ResourceURI {
public:
    std::optional<platform::Data> postData() const override { return writtenBody(body()); }
    std::optional<std::string> httpMethod() const override { return httpMethod_; }
    bool postDataUnwritable() const override { return !postData(); }

    // The body object, members in writing order.
    virtual platform::json::OrderedJson body() const = 0;

protected:
    explicit RecsBodyURI(std::string httpMethod) : httpMethod_(std::move(httpMethod)) {}

private:
    std::optional<std::string> httpMethod_;
};

} // namespace restkit
