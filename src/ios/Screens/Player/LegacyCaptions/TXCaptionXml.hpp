#pragma once
// The legacy XML captions: every "title" element with its "start" and "end" times is one cue,
// its text the character data collected since the cue before ("|" a line break, "£" a note).
// Read as an event-driven parser reports a document, in document order; after a parse error
// the cues finished before it remain. Safe on any thread; bad input never throws.
#include <string_view>
#include <vector>

#include "src/ios/Screens/Player/LegacyCaptions/TXCaption.hpp"

namespace tovix::captionxml {

std::vector<TXCaptionPtr> parseXml(std::string_view document);

} // namespace tovix::captionxml
