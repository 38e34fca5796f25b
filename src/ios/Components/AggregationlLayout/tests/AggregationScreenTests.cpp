#include "src/ios/Components/AggregationlLayout/tests/AggregationTestSupport.hpp"
