#pragma once
// The text rules of the caption files: the WebVTT reader (lines, timing lines, cue text),
// the time texts both formats share, the entity decoding of cue text and the roll-up check
// that makes captions live. Pure functions, safe on any thread; bad input never throws.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/ios/Screens/Player/LegacyCaptions/TXCaption.hpp"

namespace tovix::captiontext {

// Hours, minutes, seconds and hundredths separated by ":" or "." in any mix; each field the
// integer its leading digits spell (0 when none). With fewer than four fields the last one
// is still the hundredths and the missing leading ones count as 0; fields after the fourth
// are not read. None, or an empty text, is 0.
double timeInterval(const std::optional<std::string_view>& text);

// "&quot;", "&apos;", "&amp;", "&lt;", "&gt;" decoded in one pass: what an entity gives is
// not read again ("&amp;lt;" is "&lt;").
std::string htmlEntityDecode(std::string text);

// A WebVTT timestamp, "hh:mm:ss.ttt" (one or more hour digits) or "mm:ss.ttt", to the
// millisecond; none for anything else (minutes or seconds above 59, other field widths).
std::optional<double> vttTimestamp(std::string_view text);

// The cues of a WebVTT file, in file order. The header is the first line that is "WEBVTT"
// or starts with it and a space or tab (lines before it are skipped). Lines end at "\r\n",
// "\n" or "\r". Blocks stand apart by empty lines; a cue is an optional identifier line,
// a timing line "start --> end [settings]" and its text, which ends at an empty line, at
// the next timing line or at the end of the data. A cue whose timing is malformed is
// refused; other blocks (notes, styles) are skipped. Bytes that are not UTF-8 give no cues.
std::vector<TXCaptionPtr> parseVtt(std::string_view data);

// Roll-up captions: at least 4 of the first 12 cues contain the text of the cue before.
bool checkIfLive(const std::vector<TXCaptionPtr>& captions);

} // namespace tovix::captiontext
