#pragma once
// The design library's named vector animations. Each name resolves to a JSON file, a resource
// of the card module's bundle or a path a host gives; every read of animationModel looks the
// file up and loads it anew (nothing is kept), and view makes a new view, not started.
// Loading runs on the calling thread; views on the main thread.
#include <memory>
#include <string>
#include <variant>

#include "platform/vendor/animation/Animation.hpp"

namespace plume {

// Where an animation's JSON file lives.
class JSONModelResource {
public:
    struct PlumeResource {
        std::string name;
        bool operator==(const PlumeResource&) const = default;
    };
    struct AppResource {
        std::string path;
        bool operator==(const AppResource&) const = default;
    };
    static JSONModelResource plumeResource(std::string name) { return JSONModelResource(PlumeResource{std::move(name)}); }
    static JSONModelResource appResource(std::string path) { return JSONModelResource(AppResource{std::move(path)}); }
    bool isPlumeResource() const { return std::holds_alternative<PlumeResource>(value_); }
    bool isAppResource() const { return std::holds_alternative<AppResource>(value_); }
    // The resource name or the path.
    const std::string& string() const;
    bool operator==(const JSONModelResource&) const = default;

private:
    explicit JSONModelResource(std::variant<PlumeResource, AppResource> value) : value_(std::move(value)) {}
    std::variant<PlumeResource, AppResource> value_;
};

class AnimationModel {
public:
    virtual ~AnimationModel() = default;
    virtual JSONModelResource jsonModel() const = 0;
    // None when the file is missing or cannot be decoded.
    virtual std::shared_ptr<const platform::animation::Animation> animationModel() const;
    // A new view of animationModel (none: an empty view).
    std::shared_ptr<platform::animation::AnimationView> view() const;
};

class AnimationModels : public AnimationModel {
public:
    enum class Case {
        custom,
        backButtonOnLaunch,
        backButtonOnExit,
        backButtonOnIdle,
        closeButtonOnAppear,
        closeButtonOnDismiss,
        closeButtonOnIdle,
        greenCloseButtonOnAppear,
        greenCloseButtonOnDismiss,
        greenCloseButtonOnIdle,
        blobBlueLight,
        blobBlue,
        blobGreenLight,
        blobGreen,
        blobOrange,
        blobRed,
        blobWhite,
        blobYellow,
        blobGrey,
        blobBlueLightMoveScale,
        blobBlueMoveScale,
        blobGreenLightMoveScale,
        blobGreenMoveScale,
        blobOrangeMoveScale,
        blobRedMoveScale,
        blobWhiteMoveScale,
        blobYellowMoveScale,
        blobGreyMoveScale,
        simpleBackButton,
        likeHeart,
        icon_reminder_OnTap_White,
        icon_reminder_OnTap,
    };
    // Every case but custom, in declaration order.
    static const std::vector<Case>& namedCases();

    AnimationModels(Case c) : case_(c) {}
    static AnimationModels custom(std::string path) { return AnimationModels(Case::custom, std::move(path)); }
    Case caseValue() const { return case_; }
    JSONModelResource jsonModel() const override;

    class VelkTumbo : public AnimationModel {
    public:
        enum class Case { playOnAppear, playOnIdle, playOnDismiss, pauseOnAppear, pauseOnIdle, pauseOnDismiss,
                          mainNav_Home, mainNav_Search };
        static const std::vector<Case>& allCases();
        VelkTumbo(Case c) : case_(c) {}
        Case caseValue() const { return case_; }
        JSONModelResource jsonModel() const override;
        bool operator==(const VelkTumbo& other) const { return case_ == other.case_; }

    private:
        Case case_;
    };

private:
    AnimationModels(Case c, std::string path) : case_(c), path_(std::move(path)) {}
    Case case_;
    std::string path_;
};

} // namespace plume
