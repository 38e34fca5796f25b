/*
 * Decides whether a pending deep link may be carried out over the current front view, and prints
 * that view's state for test output.
 */
#include "src/ios/Application/Core/VelkFrontViewType.hpp"

#include <ostream>

namespace tovix {

bool isDeepLinkPerformable(const VelkScreenType& screenType) {
    switch (screenType.kind()) {
    case VelkScreenType::Case::splash:
    case VelkScreenType::Case::loginUplift:
    case VelkScreenType::Case::subprofileWhosWatching:
        return false;
    // Screens not named above count as performable, so a new screen that must hold links back has
    // to be listed.
    default:
        return true;
    }
}

bool VelkFrontViewType::isDeepLinkPerformable() const {
    // The pointer is tested before it is followed; the states without a screen answer false.
    return case_ == Case::screen && screenType_ && tovix::isDeepLinkPerformable(*screenType_);
}

void PrintTo(const VelkFrontViewType& value, std::ostream* os) {
    switch (value.kind()) {
    case VelkFrontViewType::Case::empty:
        *os << "empty";
        return;
    case VelkFrontViewType::Case::mainMenuFetchFinished:
        *os << "mainMenuFetchFinished";
        return;
    case VelkFrontViewType::Case::screen:
        *os << "screen(";
        PrintTo(*value.screenType(), os);
        *os << ")";
        return;
    }
}

} // namespace tovix
