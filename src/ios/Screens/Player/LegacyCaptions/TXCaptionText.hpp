#pragma once
// The text rules of the caption files: the WebVTT reader (lines, timing lines, cue text),
// the time texts both formats share, the entity decoding of cue text and the roll-up check
// that makes captions live. Pure functions, safe on any thread; bad input never throws.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/ios/Screens/Player/LegacyCaptions/TXCaption.hpp"

namespace tovix::captiontext {

// Hours, minutes, seconds and hundredths separated by ":" or "." in any mix; each field the
// integer its leading digits spell (0 when none). With fewer than four fields the last one
// is still the hundredths and the missing leading ones count as 0; fields after the fourth
// are not read. None, or an empty text, is 0.
double timeInterval(const std::optional<std::string_view>& text);

// "&quot;", "&apos;", "&amp;", "&lt;", "&gt;", each replaced everywhere, in that order.
std::string htmlEntityDecode(std::string text);

// The cues of a WebVTT file, in file order. Lines end at line feeds (a carriage return
// before one is dropped); a cue ends only at an empty line. Bytes that are not UTF-8 give
// no cues.
std::vector<TXCaptionPtr> parseVtt(std::string_view data);

// Roll-up captions: at least 4 of the first 12 cues contain the text of the cue before.
bool checkIfLive(const std::vector<TXCaptionPtr>& captions);

} // namespace tovix::captiontext
