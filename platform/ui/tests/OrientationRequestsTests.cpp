// The orientation requests are kept in order, each with what it asked for.
#include <gtest/gtest.h>

#include "platform/ui/OrientationRequests.hpp"

namespace {

using platform::ui::InterfaceOrientationMask;
using platform::ui::OrientationRequest;
using platform::ui::OrientationRequests;

TEST(OrientationRequests, KeepsEveryRequestInOrderAndTheLastDeviceValue) {
    // The requests are static state shared by the whole process, so the test clears them first and
    // again at the end.
    OrientationRequests::reset();
    EXPECT_TRUE(OrientationRequests::all().empty());
    EXPECT_FALSE(OrientationRequests::deviceOrientationValue());

    OrientationRequests::requestGeometryUpdate(InterfaceOrientationMask::portrait());
    OrientationRequests::setDeviceOrientationValue(OrientationRequests::landscapeRightValue);
    OrientationRequests::requestGeometryUpdate(
        InterfaceOrientationMask{InterfaceOrientationMask::landscapeRightBit});

    // Each entry fills only the field its kind uses: a geometry update carries a mask and the
    // value 0, a device value carries an empty mask and its number, here 3 for
    // landscapeRightValue.
    const std::vector<OrientationRequest> expected{
        {OrientationRequest::Kind::sceneGeometryUpdate, InterfaceOrientationMask::portrait(), 0},
        {OrientationRequest::Kind::deviceOrientationValue, {}, 3},
        {OrientationRequest::Kind::sceneGeometryUpdate,
         InterfaceOrientationMask{InterfaceOrientationMask::landscapeRightBit}, 0},
    };
    EXPECT_EQ(OrientationRequests::all(), expected);
    // The geometry update made after it leaves the device value as it was.
    EXPECT_EQ(OrientationRequests::deviceOrientationValue(), 3);

    OrientationRequests::reset();
    EXPECT_TRUE(OrientationRequests::all().empty());
    EXPECT_FALSE(OrientationRequests::deviceOrientationValue());
}

} // namespace
