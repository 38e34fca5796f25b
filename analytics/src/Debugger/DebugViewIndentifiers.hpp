#pragma once
// The accessibility identifiers of the analytics debug overlay's views. Any thread.
#include "platform/core/RawValue.hpp"

namespace analytics {

enum class DebugViewIndentifiers { textView, closeButton };
VELK_RAW_VALUES(DebugViewIndentifiers, {DebugViewIndentifiers::textView, "AnalyticsDebugTextView"},
                {DebugViewIndentifiers::closeButton, "AnalyticsDebugCloseButton"});

} // namespace analytics
