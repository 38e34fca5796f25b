#pragma once
// A generated data folder of any number of programmes, laid out and shaped as the sample
// catalogue (services/data/catalogue): per programme a show file embedding its highlight, its
// selected series with its episodes, its series list and its extra; a file per series; a file per
// video. Even programmes have two series (5 and 3 episodes), odd ones one of 5; every programme
// has a trailer. The main menu lists the five channels (each with its page) and an entry that is
// no page. About 10 files and 40 KB a programme.
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

namespace testing {

struct GeneratedCatalogue {
    static constexpr const char* kChannels[] = {"tovix1", "tovix2", "velk4kids", "news", "velk3"};

    static std::string slug(int i) { return fmt::format("programme-{}", i); }
    // Every title holds a word of its own ("Programme 7 Harbour-7") and one shared by a tenth.
    static std::string title(int i) { return fmt::format("Programme {} Lantern{} Harbour-{}", i, i % 10, i); }
    static int seriesCount(int i) { return i % 2 == 0 ? 2 : 1; }
    static int episodeCount(int series) { return series == 1 ? 5 : 3; }
    static std::string houseNumber(int i, int series, int episode) {
        return fmt::format("GN{:06}{}{:03}S00", i, static_cast<char>('A' + series - 1), episode);
    }
    static std::string trailer(int i) { return fmt::format("GN{:06}X001S00", i); }
    static const char* channel(int i) { return kChannels[i % 5]; }

    static void write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // The entry of a video as a series or show embeds it.
    static std::string videoEntry(int i, int series, int episode, bool extra) {
        const auto hn = extra ? trailer(i) : houseNumber(i, series, episode);
        const auto name = extra ? std::string("Trailer") : fmt::format("Series {} Episode {}", series, episode);
        const auto next = !extra && episode < episodeCount(series)
                              ? fmt::format(R"(,"nextEpisode":{{"href":"/video/{}","title":"Episode {}","seriesTitle":"Series {}"}})",
                                            houseNumber(i, series, episode + 1), episode + 1, series)
                              : std::string();
        const auto seriesLink =
            extra ? std::string() : fmt::format(R"(,"series":{{"id":"{}","href":"/series/{}/{}"}})", series, slug(i), series);
        return fmt::format(
            R"({{"_entity":"video","id":"{hn}","houseNumber":"{hn}","type":"{type}","title":"{title}, {name}",)"
            R"("showTitle":"{title}","seriesTitle":"Series {series}","displayTitle":"{title}","displaySubtitle":"{name}",)"
            R"("shortSynopsis":"A lantern-lit harbour keeps its secrets. Part {episode}.","duration":1740,)"
            R"("displayDuration":"29m","displayDurationAccessible":"29 minutes","pubDate":"2026-10-01 19:30:00",)"
            R"("channel":"{channel}","channelTitle":"Channel {channel}","classification":"M","captions":{captions},)"
            R"("audioDescriptionsEnabled":false,"playable":true,"thumbnail":"${{SERVICES}}/images/{hn}?width=640&height=360",)"
            R"("_links":{{"self":{{"href":"/video/{hn}"}},"deeplink":{{"href":"/show/{slug}/video/{hn}"}},)"
            R"("show":{{"href":"/show/{slug}","id":{id}}}{seriesLink}{next}}},"nextVideoCuepoint":1715,)"
            R"("classificationAdvice":"Mature themes","expireDate":"2030-12-31 23:59:00",)"
            R"("description":"A lantern-lit harbour keeps its secrets. In episode {episode} of series {series}, nothing is quite as it seems."}})",
            fmt::arg("hn", hn), fmt::arg("type", extra ? "trailer" : "episode"), fmt::arg("title", title(i)),
            fmt::arg("name", name), fmt::arg("series", series), fmt::arg("episode", episode),
            fmt::arg("channel", channel(i)), fmt::arg("captions", episode % 4 == 0 ? "false" : "true"),
            fmt::arg("slug", slug(i)), fmt::arg("id", 100000 + i), fmt::arg("seriesLink", seriesLink),
            fmt::arg("next", next));
    }

    // A video file: the entry with what only the video's own answer carries.
    static std::string videoFile(int i, int series, int episode, bool extra) {
        auto entry = videoEntry(i, series, episode, extra);
        entry.pop_back();
        const auto hn = extra ? trailer(i) : houseNumber(i, series, episode);
        return entry + fmt::format(
                           R"(,"thumbnails":{{"portrait":"${{SERVICES}}/images/{0}-portrait?width=360&height=540"}},)"
                           R"("participants":[{{"title":"Cast","list":"Ana Pereira, Tom Hale"}}],"_embedded":{{}},)"
                           R"("analytics":{{"oztam":{{"publisherId":"1","seriesId":"{1}","seriesName":"{2}",)"
                           R"("episodeId":"{0}","episodeName":"Episode {3}","duration":1740,"streamType":"vod"}},)"
                           R"("dataLayer":{{"contentId":"{0}","showName":"{2}","channel":"{4}"}}}}}})",
                           hn, 100000 + i, title(i), episode, channel(i));
    }

    static std::string episodes(int i, int series) {
        std::string list;
        for (int e = 1; e <= episodeCount(series); ++e)
            list += (e > 1 ? "," : "") + videoEntry(i, series, e, false);
        return list;
    }

    static std::string seriesHead(int i, int series) {
        return fmt::format(
            R"("id":"{series}","title":"Series {series}","showTitle":"{title}","displayTitle":"{title}: Series {series}",)"
            R"("displaySubtitle":"Series {series}","episodeCount":{count},"channel":"{channel}","channelTitle":"Channel {channel}",)"
            R"("thumbnail":"${{SERVICES}}/images/{slug}-s{series}?width=640&height=360",)"
            R"("_links":{{"self":{{"href":"/series/{slug}/{series}"}},"deeplink":{{"href":"/show/{slug}/series/{series}"}},)"
            R"("show":{{"href":"/show/{slug}","id":{id}}},)"
            R"("highlightVideo":{{"id":"{first}","href":"/video/{first}","playTitle":"Play S{series} E1"}}}})",
            fmt::arg("series", series), fmt::arg("title", title(i)), fmt::arg("count", episodeCount(series)),
            fmt::arg("channel", channel(i)), fmt::arg("slug", slug(i)), fmt::arg("id", 100000 + i),
            fmt::arg("first", houseNumber(i, series, 1)));
    }

    static std::string seriesFile(int i, int series) {
        return "{" + seriesHead(i, series) + R"(,"_embedded":{"videoEpisodes":[)" + episodes(i, series) + "]}}";
    }

    static std::string showFile(int i) {
        const int latest = seriesCount(i);
        std::string list;
        for (int s = 1; s <= latest; ++s)
            list += (s > 1 ? ",{" : "{") + seriesHead(i, s) + "}";
        return fmt::format(
            R"({{"_entity":"show","id":{id},"slug":"{slug}","type":"series","title":"{title}",)"
            R"("shortSynopsis":"A lantern-lit harbour keeps its secrets.","channel":"{channel}","channelTitle":"Channel {channel}",)"
            R"("classification":"M","captions":true,"episodeCount":{count},"updated":"2026-11-02 18:30:00",)"
            R"("thumbnail":"${{SERVICES}}/images/{slug}?width=640&height=360",)"
            R"("thumbnails":{{"portrait":"${{SERVICES}}/images/{slug}-portrait?width=360&height=540"}},)"
            R"("_links":{{"self":{{"href":"/show/{slug}"}},"deeplink":{{"href":"tovix://show/{slug}"}},)"
            R"("categories":[{{"href":"/category/drama","title":"Drama"}}],)"
            R"("highlightVideo":{{"id":"{first}","href":"/video/{first}","playTitle":"Play S{latest} E1"}},)"
            R"("trailer":{{"id":"{trailer}","href":"/video/{trailer}"}}}},)"
            R"("audioDescriptionsEnabled":false,"displayTitle":"{title}",)"
            R"("description":"A lantern-lit harbour keeps its secrets. {latest} series from Channel {channel}.",)"
            R"("theme":"default","tags":["drama","mystery"],)"
            R"("participants":[{{"title":"Cast","list":"Ana Pereira, Tom Hale"}}],"broadcastInfo":"Sundays at 7.30pm",)"
            R"("_embedded":{{"highlightVideo":{highlight},"selectedSeries":{{{selected},"_embedded":{{"videoEpisodes":[{episodes}]}}}},)"
            R"("seriesList":[{list}],"videoExtras":[{extra}]}}}})",
            fmt::arg("id", 100000 + i), fmt::arg("slug", slug(i)), fmt::arg("title", title(i)),
            fmt::arg("channel", channel(i)), fmt::arg("count", latest == 2 ? 8 : 5),
            fmt::arg("first", houseNumber(i, latest, 1)), fmt::arg("latest", latest), fmt::arg("trailer", trailer(i)),
            fmt::arg("highlight", videoEntry(i, latest, 1, false)), fmt::arg("selected", seriesHead(i, latest)),
            fmt::arg("episodes", episodes(i, latest)), fmt::arg("list", list),
            fmt::arg("extra", videoEntry(i, 1, 1, true)));
    }

    static std::string menu() {
        std::string channels;
        for (const char* c : kChannels)
            channels += fmt::format(R"({{"id":"{0}","title":"Channel {0}","path":"/channel/{0}"}},)", c);
        return R"({"items":[{"id":"channels","title":"Channels","items":[)" + channels +
               R"({"id":"parental-filter","title":"Parental filter"}]},)"
               R"({"id":"categories","title":"Categories","items":[{"id":"drama","title":"Drama","path":"/category/drama"}]}]})";
    }

    // Writes the folder's catalogue (dataDir/catalogue/...).
    static void writeTo(const std::filesystem::path& dataDir, int programmes) {
        const auto v2 = dataDir / "catalogue" / "v2";
        for (int i = 0; i < programmes; ++i) {
            write(v2 / "show" / (slug(i) + ".json"), showFile(i));
            for (int s = 1; s <= seriesCount(i); ++s) {
                write(v2 / "series" / slug(i) / (std::to_string(s) + ".json"), seriesFile(i, s));
                for (int e = 1; e <= episodeCount(s); ++e)
                    write(v2 / "video" / (houseNumber(i, s, e) + ".json"), videoFile(i, s, e, false));
            }
            write(v2 / "video" / (trailer(i) + ".json"), videoFile(i, 1, 1, true));
        }
        for (const char* c : kChannels)
            write(v2 / "channel" / (std::string(c) + ".json"),
                  fmt::format(R"({{"id":"{0}","title":"Channel {0}","_embedded":{{"featuredCollection":{{"title":"On {0}"}},"collections":[]}},"_links":{{"self":{{"href":"/channel/{0}"}}}}}})", c));
        write(v2 / "category" / "drama.json",
              R"({"id":"drama","title":"Drama","_embedded":{"featuredCollection":{"title":"Drama"},"collections":[]},"_links":{"self":{"href":"/category/drama"}}})");
        write(dataDir / "catalogue" / "v3" / "navigation" / "mobile.json", menu());
    }
};

} // namespace testing
