#include "restkit/src/dravo/DRAVOSegmentsModel.hpp"

#include "restkit/src/Core/FailableCodable.hpp"

namespace restkit {
namespace {

template <typename E> std::vector<E> knownIds(const platform::json::Decoder& d, std::string_view key) {
    std::vector<E> out;
    if (auto list = d.lenient<std::vector<FailableCodable<E>>>(key))
        for (const auto& wrapper : *list)
            if (wrapper.wrappedValue)
                out.push_back(*wrapper.wrappedValue);
    return out;
}

} // namespace

DRAVOSegmentsModel DRAVOSegmentsModel::decode(const platform::json::Decoder& d) {
    // "user_id" first: it also fails a top level that is not an object.
    auto userId = d.required<std::string>("user_id");
    DRAVOSegmentsModel model;
    model.activeAudiences = knownIds<DRAVOActiveAudiences>(d, "active_audiences");
    model.activeBadges = knownIds<DRAVOActiveBadges>(d, "active_badges");
    model.userId = std::move(userId);
    return model;
}

} // namespace restkit
