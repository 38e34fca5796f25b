#include "src/ios/Screens/Show/VelkShowCoordinator.hpp"
