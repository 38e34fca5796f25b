#pragma once
// One row of a coordinator maker's table: a screen type and whether the screen's maker makes a
// coordinator for it.
#include <gtest/gtest.h>

#include <ostream>

#include "src/shared/Routing/VelkScreenType.hpp"

namespace routingtest {

struct MakerCase {
    const char* name;
    tovix::VelkScreenType screenType;
    bool makesOne;
};
inline void PrintTo(const MakerCase& k, std::ostream* os) {
    *os << k.name;
}

// With the maker installed, the coordinator's own create and the screen type's instantiation
// both make one exactly for the row's type.
template <class Coordinator> void expectMadeForTheRowOnly(const MakerCase& k) {
    EXPECT_EQ(Coordinator::create(k.screenType) != nullptr, k.makesOne);
    EXPECT_EQ(k.screenType.instantiateCoordinator() != nullptr, k.makesOne);
}

} // namespace routingtest
