/*
 * Turns an enum case or a host's path into a JSON animation file, and that file into an Animation
 * or a new view. Two constant tables pair cases with resource names. jsonModel() scans the table
 * of its family, animationModel() turns the result into a file path and loads it, and view() wraps
 * what was loaded. The base class reaches the derived jsonModel() by a virtual call, so both
 * families share one loading path.
 */
#include "design-components/src/ios/AnimationModels/AnimationModels.hpp"

#include <utility>

#include "design-components/src/ios/ContentCard/PlumeComponentsiOSBundle.hpp"

namespace plume {

using platform::animation::Animation;
using platform::animation::AnimationView;

// The reference points into this object, so it must not outlive the model it was taken from.
const std::string& JSONModelResource::string() const {
    if (auto p = std::get_if<PlumeResource>(&value_))
        return p->name;
    return std::get<AppResource>(value_).path;
}

std::shared_ptr<const Animation> AnimationModel::animationModel() const {
    // Held in a local because string() below returns a reference into it.
    const auto model = jsonModel();
    // A host's path is used as given, with no bundle lookup.
    if (model.isAppResource())
        return Animation::filepath(model.string());
    // The type is passed apart from the name, so the table entries carry no ".json": likeHeart
    // looks up "like_playable_heart" of type "json".
    auto path = plumeComponentsiOSModule()->path(model.string(), "json");
    if (!path)
        return nullptr;
    return Animation::filepath(path->string());
}

std::shared_ptr<AnimationView> AnimationModel::view() const {
    using namespace platform::animation;
    // The animation may be null here and is passed on unchecked. Each call makes its own text and
    // font providers, while the configuration and the logger are the shared ones.
    return std::make_shared<AnimationView>(animationModel(), nullptr, std::make_shared<DefaultTextProvider>(),
                                           std::make_shared<DefaultFontProvider>(), AnimationConfiguration::shared(),
                                           AnimationLogger::shared());
}

namespace {

using C = AnimationModels::Case;
// Rows follow the enum's order, which namedCases() hands on. The custom case has no row because
// its path comes from the host. A new case needs a row here, or it is missing from namedCases()
// and jsonModel() finds no file name for it.
const std::pair<C, const char*> kFiles[] = {
    {C::backButtonOnLaunch, "btn_back_OnAppear"},
    {C::backButtonOnExit, "btn_back_OnDismiss"},
    {C::backButtonOnIdle, "btn_back_OnIdle"},
    {C::closeButtonOnAppear, "btn_close_OnAppear"},
    {C::closeButtonOnDismiss, "btn_close_OnDismiss"},
    {C::closeButtonOnIdle, "btn_close_OnIdle"},
    {C::greenCloseButtonOnAppear, "btn_close_green_OnAppear"},
    {C::greenCloseButtonOnDismiss, "btn_close_green_OnDismiss"},
    {C::greenCloseButtonOnIdle, "btn_close_green_OnIdle"},
    {C::blobBlueLight, "blob_loop_blue_light"},
    {C::blobBlue, "blob_loop_blue"},
    {C::blobGreenLight, "blob_loop_green_light"},
    {C::blobGreen, "blob_loop_green"},
    {C::blobOrange, "blob_loop_orange"},
    {C::blobRed, "blob_loop_red"},
    {C::blobWhite, "blob_loop_white"},
    {C::blobYellow, "blob_loop_yellow"},
    {C::blobGrey, "blob_loop_grey"},
    {C::blobBlueLightMoveScale, "blob_loop_blue_light_moveScale"},
    {C::blobBlueMoveScale, "blob_loop_blue_moveScale"},
    {C::blobGreenLightMoveScale, "blob_loop_green_light_moveScale"},
    {C::blobGreenMoveScale, "blob_loop_green_moveScale"},
    {C::blobOrangeMoveScale, "blob_loop_orange_moveScale"},
    {C::blobRedMoveScale, "blob_loop_red_moveScale"},
    {C::blobWhiteMoveScale, "blob_loop_white_moveScale"},
    {C::blobYellowMoveScale, "blob_loop_yellow_moveScale"},
    {C::blobGreyMoveScale, "blob_loop_grey_moveScale"},
    {C::simpleBackButton, "showBackButton"},
    {C::likeHeart, "like_playable_heart"},
    {C::icon_reminder_OnTap_White, "icon_reminder_OnTap_White"},
    {C::icon_reminder_OnTap, "icon_reminder_OnTap"},
};

using T = AnimationModels::VelkTumbo::Case;
// The same pairing for the nested family; row order is the order of allCases().
const std::pair<T, const char*> kTumboFiles[] = {
    {T::playOnAppear, "btn_play_OnAppear"},   {T::playOnIdle, "btn_play_OnIdle"},
    {T::playOnDismiss, "btn_play_OnDismiss"}, {T::pauseOnAppear, "btn_pause_OnAppear"},
    {T::pauseOnIdle, "btn_pause_OnIdle"},     {T::pauseOnDismiss, "btn_pause_OnDismiss"},
    {T::mainNav_Home, "mainNav_home_onTap"},  {T::mainNav_Search, "mainNav_search_onTap"},
};

} // namespace

const std::vector<AnimationModels::Case>& AnimationModels::namedCases() {
    // A local static is built once, even when first calls race, so callers may keep the returned
    // reference.
    static const auto cases = [] {
        std::vector<Case> all;
        for (const auto& [c, _] : kFiles)
            all.push_back(c);
        return all;
    }();
    return cases;
}

JSONModelResource AnimationModels::jsonModel() const {
    // Tested before the scan, since kFiles has no row for this case.
    if (case_ == Case::custom)
        return JSONModelResource::appResource(path_);
    for (const auto& [c, file] : kFiles)
        if (c == case_)
            return JSONModelResource::plumeResource(file);
    // Reached only by a case without a row; each named case has one.
    return JSONModelResource::plumeResource("");
}

const std::vector<AnimationModels::VelkTumbo::Case>& AnimationModels::VelkTumbo::allCases() {
    static const auto cases = [] {
        std::vector<Case> all;
        for (const auto& [c, _] : kTumboFiles)
            all.push_back(c);
        return all;
    }();
    return cases;
}

JSONModelResource AnimationModels::VelkTumbo::jsonModel() const {
    // A linear scan is enough for a table this short, and the first matching row wins.
    for (const auto& [c, file] : kTumboFiles)
        if (c == case_)
            return JSONModelResource::plumeResource(file);
    return JSONModelResource::plumeResource("");
}

} // namespace plume
