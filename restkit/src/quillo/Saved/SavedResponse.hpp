#pragma once
// One saved item (a watchlist show, a saved live stream), its read-only face, and the
// envelope of every saved-item answer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.hpp"
#include "platform/json/Decoder.hpp"
#include "restkit/src/quillo/Common/Auth.hpp"
#include "restkit/src/quillo/Common/ResponseMeta.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"

namespace restkit {

class SavedEntityProtocol {
public:
    virtual ~SavedEntityProtocol() = default;
    virtual std::optional<SourceSystem> source() const = 0;
    virtual const std::string& oid() const = 0;
    virtual const std::string& slug() const = 0;
    virtual const std::string& namespace_() const = 0;
    virtual const std::string& key() const = 0;
    virtual std::int64_t order() const = 0;
    virtual std::optional<platform::Date> created() const = 0;
    virtual std::optional<platform::Date> updated() const = 0;
};

class SavedData final : public SavedEntityProtocol {
public:
    // "oid", "slug", "namespace", "key" (texts) and "order" (integer) are required;
    // "source", "created" and "updated" are absent when unreadable.
    static SavedData decode(const platform::json::Decoder& d);

    std::optional<SourceSystem> source() const override { return source_; }
    void setSource(std::optional<SourceSystem> source) { source_ = source; }
    const std::string& oid() const override { return oid_; }
    const std::string& slug() const override { return slug_; }
    const std::string& namespace_() const override { return namespace__; }
    // The show id (decimal text) of a watchlist entry, the house number of a live stream.
    const std::string& key() const override { return key_; }
    std::int64_t order() const override { return order_; }
    std::optional<platform::Date> created() const override { return created_; }
    std::optional<platform::Date> updated() const override { return updated_; }

private:
    SavedData() = default;
    std::optional<SourceSystem> source_;
    std::string oid_, slug_, namespace__, key_;
    std::int64_t order_ = 0;
    std::optional<platform::Date> created_, updated_;
};

// Each member is read on its own; only a body that is not a JSON object fails, and one
// item that cannot be read leaves the whole list absent.
struct SavedResponse {
    std::optional<ResponseMeta> meta;
    std::optional<std::vector<SavedData>> data;
    std::optional<Auth> auth;

    static SavedResponse decode(const platform::json::Decoder& d) {
        if (!d.isObject())
            d.failTypeMismatch("SavedResponse");
        return SavedResponse{d.lenient<ResponseMeta>("meta"), d.listOrAbsent<SavedData>("data"),
                             d.lenient<Auth>("auth")};
    }
};

} // namespace restkit
