#include "src/ios/Screens/Show/ViewModel/VelkShowViewModel.hpp"
