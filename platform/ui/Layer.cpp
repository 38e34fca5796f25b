/*
 * Maintains the layer tree and the list of animations recorded by key. A parent owns its sublayers
 * while each sublayer points back weakly, so both sides must change together, and moving a layer
 * always detaches it first. Animations that are replaced or removed leave the list at once but are
 * told so later through the main queue; dropAnimation() skips that notice.
 */
#include "platform/ui/Layer.hpp"

#include <algorithm>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/Animation.hpp"

namespace platform::ui {

std::shared_ptr<Layer> Layer::create() {
    return std::make_shared<Layer>();
}

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) {
    requireMainThread(kindName(), "addSublayer");
    insertSublayer(layer, sublayers_.size());
}

void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index) {
    requireMainThread(kindName(), "insertSublayer");
    if (!layer || layer.get() == this)
        return;
    // The reference may point into the old parent's own list, which the removal below alters, so a
    // copy keeps the layer alive and reachable.
    auto keep = layer;
    keep->removeFromSuperlayer();
    // Clamped after the removal, since the list may just have shrunk: adding A again to A, B, C
    // asks for index 3, gets 2 and leaves B, C, A.
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->superlayer_ = shared_from_this();
}

void Layer::removeFromSuperlayer() {
    requireMainThread(kindName(), "removeFromSuperlayer");
    auto parent = superlayer_.lock();
    if (!parent)
        return;
    auto& siblings = parent->sublayers_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), shared_from_this()), siblings.end());
    superlayer_.reset();
}

void Layer::setMask(std::shared_ptr<Layer> mask) {
    requireMainThread(kindName(), "setMask");
    mask_ = std::move(mask);
}

void Layer::stopLater(std::shared_ptr<Animation> animation) {
    // The capture keeps the animation alive until the queued call, even if the layer held the last
    // reference.
    if (animation)
        dispatch::DispatchQueue::main()->async([animation] { animation->stopped(false); });
}

void Layer::addAnimation(std::shared_ptr<Animation> animation, const std::string& key) {
    requireMainThread(kindName(), "addAnimation");
    if (!animation)
        return;
    auto it =
        std::find_if(animations_.begin(), animations_.end(), [&](const auto& e) { return e.first == key; });
    if (it != animations_.end()) {
        // Adding the same animation again under its key restarts it without a stop. A replacement
        // keeps the old one's place in the key order.
        if (it->second != animation)
            stopLater(it->second);
        it->second = animation;
    } else {
        animations_.emplace_back(key, animation);
    }
    // Called once the entry is recorded, so a lookup by key already finds the animation.
    animation->started(shared_from_this(), key);
}

void Layer::dropAnimation(const std::string& key) {
    std::erase_if(animations_, [&](const auto& e) { return e.first == key; });
}

std::shared_ptr<Animation> Layer::animation(const std::string& key) const {
    for (auto& [k, a] : animations_)
        if (k == key)
            return a;
    return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (auto& [k, a] : animations_)
        keys.push_back(k);
    return keys;
}

void Layer::removeAnimation(const std::string& key) {
    requireMainThread(kindName(), "removeAnimation");
    auto it =
        std::find_if(animations_.begin(), animations_.end(), [&](const auto& e) { return e.first == key; });
    if (it == animations_.end())
        return;
    // Copied out because erasing invalidates the iterator.
    auto animation = it->second;
    animations_.erase(it);
    stopLater(animation);
}

void Layer::removeAllAnimations() {
    requireMainThread(kindName(), "removeAllAnimations");
    auto all = std::exchange(animations_, {});
    for (auto& [key, animation] : all)
        stopLater(animation);
}

} // namespace platform::ui
