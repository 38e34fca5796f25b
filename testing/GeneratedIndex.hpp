#pragma once
// A generated A–Z index of any number of programmes, entries shaped as the services deliver
// them (about 570 bytes each), spread over "#" and the letters, with the link to an alert.
// Images are addressed at `base`; "${SERVICES}" makes it a data file the services fill in.
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace testing {

inline std::string generatedIndexEntry(int i, std::string_view base = "http://127.0.0.1:8080") {
    const std::string slug = fmt::format("programme-{}", i);
    return fmt::format(
        R"({{"_entity":"show","id":{0},"slug":"{1}","type":"series","title":"Programme {0}",)"
        R"("shortSynopsis":"Stand-up comedians, one stage, one very long night number {0}.",)"
        R"("channel":"tovix1","channelTitle":"Tovix One","classification":"M","captions":true,)"
        R"("episodeCount":{2},"updated":"2026-11-02 18:30:00",)"
        R"("thumbnail":"{3}/images/{1}?width=640&height=360",)"
        R"("thumbnails":{{"portrait":"{3}/images/{1}-portrait?width=360&height=540"}},)"
        R"("_links":{{"self":{{"href":"/show/{1}"}},"deeplink":{{"href":"tovix://show/{1}"}}}}}})",
        1000 + i, slug, 1 + i % 12, base);
}

inline std::string generatedIndex(int programmes, std::string_view base = "http://127.0.0.1:8080") {
    constexpr int letters = 27;
    std::string out = R"({"items":[)";
    for (int letter = 0; letter < letters; ++letter) {
        const std::string name = letter == 26 ? "#" : std::string(1, static_cast<char>('a' + letter));
        out.append(letter ? "," : "").append(fmt::format(R"({{"name":"{}","items":[)", name));
        bool first = true;
        for (int i = letter; i < programmes; i += letters) {
            out.append(first ? "" : ",").append(generatedIndexEntry(i, base));
            first = false;
        }
        out.append("]}");
    }
    out.append(R"(],"_links":{"alert":{"id":"az-alert"}}})");
    return out;
}

} // namespace testing
