#pragma once
// How a routed destination is shown, and why routing failed.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/core/Error.hpp"
#include "platform/ui/ViewController.hpp"

namespace tovix {

// No equality, as the described type has none; read the parts instead.
class VelkRoutingPresentType {
public:
    enum class Case { navReplace, modal, navPush };

    // The payload flag, not the routing call's, animates the replacement.
    static VelkRoutingPresentType navReplace(bool animated = false) {
        return {Case::navReplace, animated, {}, false};
    }
    static VelkRoutingPresentType modal(platform::ui::ModalPresentationStyle style,
                                        bool embedInNavigation = false) {
        return {Case::modal, false, style, embedInNavigation};
    }
    static VelkRoutingPresentType navPush() { return {Case::navPush, false, {}, false}; }

    Case kind() const { return case_; }
    bool animated() const { return animated_; }
    platform::ui::ModalPresentationStyle style() const { return style_; }
    bool embedInNavigation() const { return embed_; }

private:
    VelkRoutingPresentType(Case c, bool animated, platform::ui::ModalPresentationStyle style, bool embed)
        : case_(c), animated_(animated), style_(style), embed_(embed) {}
    Case case_;
    bool animated_;
    platform::ui::ModalPresentationStyle style_;
    bool embed_;
};

class VelkCoordinatorError final : public platform::ErrorBase {
public:
    // shutToChild: the child's gate keeps the screen shut (a programme outside the child's
    // channels, or one it could not tell); the viewer stays where it was, without an alert.
    enum class Case {
        unresolveableLink,
        coordinatorInstantiation,
        navigationControllerNotFound,
        shutToChild
    };

    static VelkCoordinatorError unresolveableLink(std::string path) {
        return VelkCoordinatorError(Case::unresolveableLink, std::move(path));
    }
    static VelkCoordinatorError coordinatorInstantiation() {
        return VelkCoordinatorError(Case::coordinatorInstantiation, {});
    }
    static VelkCoordinatorError navigationControllerNotFound() {
        return VelkCoordinatorError(Case::navigationControllerNotFound, {});
    }
    static VelkCoordinatorError shutToChild(std::string path) {
        return VelkCoordinatorError(Case::shutToChild, std::move(path));
    }

    Case kind() const { return case_; }
    const std::string& path() const { return path_; }

    std::string domain() const override { return "tovix.VelkCoordinatorError"; }
    std::int64_t code() const override { return static_cast<std::int64_t>(case_); }
    std::string localizedDescription() const override;

    bool operator==(const VelkCoordinatorError& other) const {
        return case_ == other.case_ &&
               ((case_ != Case::unresolveableLink && case_ != Case::shutToChild) || path_ == other.path_);
    }

private:
    VelkCoordinatorError(Case c, std::string path) : case_(c), path_(std::move(path)) {}
    Case case_;
    std::string path_;
};

void PrintTo(const VelkCoordinatorError& error, std::ostream* os);

} // namespace tovix
