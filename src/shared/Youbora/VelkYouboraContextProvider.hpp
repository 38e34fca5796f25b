#pragma once
// What a playback tells the quality-of-service service about itself. Every value is read when
// asked (a controller reads each once, when it is made).
#include <optional>
#include <string>

namespace tovix {

class VelkYouboraContextProvider {
public:
    virtual ~VelkYouboraContextProvider() = default;

    virtual std::string title() const = 0;
    virtual bool isLive() const = 0;
    virtual std::optional<std::string> program() const = 0;
    virtual std::optional<std::string> season() const = 0;
    virtual std::string subtitle() const = 0;
    virtual std::string appVersion() const = 0;
    virtual std::optional<std::string> initialContentType() const = 0;
    // The installed deployment's account at the service.
    virtual std::string accountCode() const;
    virtual std::string appName() const { return "tovix"; }
};

} // namespace tovix
