#include "platform/ui/Application.hpp"

namespace platform::ui {

const std::shared_ptr<Application>& Application::shared() {
    static const auto application = std::make_shared<Application>();
    return application;
}

} // namespace platform::ui
