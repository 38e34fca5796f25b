#pragma once
// Quality-of-service reporting of one playback: builds the library's options from a context
// provider (each value read once, here), owns the one plugin, attaches it to the queue player,
// takes content-type and subtitle updates between items, and when released sends the stop
// event and then removes the adapter. Main thread only.
#include <memory>
#include <string>

#include "platform/vendor/qos/QualityOfService.hpp"
#include "src/shared/Youbora/VelkYouboraContextProvider.hpp"

namespace platform::media {
class QueuePlayer;
}

namespace tovix {

class VelkYouboraController {
public:
    // Sets the library's debug log level to 1; nothing is measured until startYoubora.
    explicit VelkYouboraController(const VelkYouboraContextProvider& contextProvider);
    static std::shared_ptr<VelkYouboraController> create(const VelkYouboraContextProvider& contextProvider) {
        return std::make_shared<VelkYouboraController>(contextProvider);
    }
    virtual ~VelkYouboraController();
    VelkYouboraController(const VelkYouboraController&) = delete;
    VelkYouboraController& operator=(const VelkYouboraController&) = delete;

    void startYoubora(const std::shared_ptr<platform::media::QueuePlayer>& player);
    void updateContentType(const std::string& type);
    void updateSubtitle(const std::string& subtitle);

    const std::shared_ptr<platform::qos::Plugin>& plugin() const { return plugin_; }

private:
    const std::shared_ptr<platform::qos::Plugin> plugin_;
};

} // namespace tovix
