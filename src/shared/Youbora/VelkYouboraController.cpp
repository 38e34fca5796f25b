/*
 * Copies a context provider's answers into one options object, hands that to a plugin and keeps
 * the plugin for the controller's life. Later updates reach the same options object through the
 * plugin, so the provider is not needed once construction ends.
 */
#include "src/shared/Youbora/VelkYouboraController.hpp"

#include "platform/media/QueuePlayer.hpp"

namespace tovix {
namespace {

std::shared_ptr<platform::qos::Plugin> makePlugin(const VelkYouboraContextProvider& provider) {
    auto options = std::make_shared<platform::qos::Options>();
    options->setAccountCode(provider.accountCode());
    options->setContentTitle(provider.title());
    options->setContentIsLive(provider.isLive());
    options->setProgram(provider.program());
    options->setContentSeason(provider.season());
    options->setContentSubtitles(provider.subtitle());
    options->setAppName(provider.appName());
    options->setAppReleaseVersion(provider.appVersion());
    options->setContentType(provider.initialContentType());
    return std::make_shared<platform::qos::Plugin>(std::move(options));
}

} // namespace

VelkYouboraController::VelkYouboraController(const VelkYouboraContextProvider& contextProvider)
    : plugin_(makePlugin(contextProvider)) {
    platform::qos::Log::setDebugLevel(1);
}

// Both calls run even if startYoubora was never called; the stop goes first, while an attached
// adapter is still in place.
VelkYouboraController::~VelkYouboraController() {
    plugin_->fireStop();
    plugin_->removeAdapter();
}

void VelkYouboraController::startYoubora(const std::shared_ptr<platform::media::QueuePlayer>& player) {
    auto adapter = std::make_shared<platform::qos::PlayerAdapter>(player);
    // The plugin is given the transformer's result, which wraps the player adapter, not the player
    // adapter itself.
    plugin_->setAdapter(platform::qos::AdapterTransformer::transformAdapter(std::move(adapter)));
}

void VelkYouboraController::updateContentType(const std::string& type) {
    plugin_->options()->setContentType(type);
}

void VelkYouboraController::updateSubtitle(const std::string& subtitle) {
    plugin_->options()->setContentSubtitles(subtitle);
}

} // namespace tovix
