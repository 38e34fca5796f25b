/*
 * Forwards reads and writes to a key-value store and tolerates having none: writes are then
 * dropped, string() gives absent and bool_() gives false.
 */
#include "src/shared/AlgoliaSearch/VelkUserDefaultsProtocol.hpp"

namespace tovix {

VelkStandardUserDefaults::VelkStandardUserDefaults(std::shared_ptr<platform::store::UserDefaults> store)
    : store_(std::move(store)) {}

std::shared_ptr<VelkUserDefaultsProtocol> VelkStandardUserDefaults::standard() {
    return std::make_shared<VelkStandardUserDefaults>();
}

void VelkStandardUserDefaults::set(const std::optional<platform::AnyValue>& value, const std::string& key) {
    if (!store_)
        return;
    // An absent value and an explicit null both remove the key, so a null is not passed on to the
    // store.
    if (!value || value->isNull())
        store_->removeObject(key);
    else
        store_->set(*value, key);
}

std::optional<std::string> VelkStandardUserDefaults::string(const std::string& key) const {
    return store_ ? store_->string(key) : std::nullopt;
}

bool VelkStandardUserDefaults::bool_(const std::string& key) const {
    return store_ && store_->bool_(key);
}

} // namespace tovix
