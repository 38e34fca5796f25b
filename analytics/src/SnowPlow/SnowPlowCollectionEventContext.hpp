#pragma once
// What the mapper answers for a collection view: the collection's id and source code,
// its collection record and, when it was launched from somewhere, a link referrer.
// Copies share the two records.
#include <memory>
#include <string>

#include "platform/vendor/tracker/VelkTracker.hpp"

namespace analytics {

class SnowPlowCollectionEventContext {
public:
    SnowPlowCollectionEventContext(
        std::string contentId, platform::tracker::VelkContentSource contentSource,
        std::shared_ptr<platform::tracker::VelkTrackerCollectionContext> collectionContext,
        std::shared_ptr<platform::tracker::VelkTrackerLinkReferrer> linkReferer)
        : contentId_(std::move(contentId)), contentSource_(contentSource),
          collectionContext_(std::move(collectionContext)), linkReferer_(std::move(linkReferer)) {}

    const std::string& contentId() const { return contentId_; }
    platform::tracker::VelkContentSource contentSource() const { return contentSource_; }
    // Never null.
    const std::shared_ptr<platform::tracker::VelkTrackerCollectionContext>& collectionContext() const {
        return collectionContext_;
    }
    // Null when the collection has no launch context.
    const std::shared_ptr<platform::tracker::VelkTrackerLinkReferrer>& linkReferer() const {
        return linkReferer_;
    }

private:
    std::string contentId_;
    platform::tracker::VelkContentSource contentSource_;
    std::shared_ptr<platform::tracker::VelkTrackerCollectionContext> collectionContext_;
    std::shared_ptr<platform::tracker::VelkTrackerLinkReferrer> linkReferer_;
};

} // namespace analytics
