#pragma once
// What the show page's view-model suites share: catalogue videos, series and shows built from
// their fields (each test edits what it needs), progress models, and the rails fixture (toolkit,
// shared stores, the phone environment of scale 3) with configurations whose audio-description switch the
// test sets, read as the app reads it outside the test runner.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Environment.hpp"
#include "restkit/src/tovix/Series/Series.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/Video/Video.hpp"
#include "src/ios/Components/AggregationlLayout/tests/AggregationTestSupport.hpp"
#include "src/shared/Core/VelkProgressValuesModel.hpp"

namespace tovix::showvmtest {

using restkit::Series;
using restkit::Show;
using restkit::Video;

// An episode with everything a row shows; edit() takes away or changes what a case needs.
inline Video video(const std::function<void(Video::Fields&)>& edit = {}) {
    Video::Fields f;
    f.houseNumber = "ZW1001A002S00";
    f.selfHref = "/video/ZW1001A002S00";
    f.thumbnail = "https://images.test/i/rivers-2.jpg";
    f.title = "Episode 2";
    f.seriesTitle = "Rivers";
    f.highlightTitle = "Rivers: the flood";
    f.displaySubtitle = "Series 1 Episode 2";
    f.displayDuration = "20m";
    f.duration = 1200;
    f.classification = "PG";
    f.classificationAdvice = "mild themes";
    f.videoDescription = "The water rises.";
    f.availability = "Available until June";
    f.shareUrl = "https://www.tovix.test/video/ZW1001A002S00";
    f.playable = true;
    f.captionsAvailable = true;
    f.audioDescriptionAvailable = true;
    if (edit)
        edit(f);
    return Video(std::move(f));
}

inline Series series(std::string id, const std::function<void(Series::Fields&)>& edit = {}) {
    Series::Fields f;
    f.seriesId = id;
    f.title = "Series " + id;
    f.displaySubtitle = "Season " + id;
    f.selfHref = "/series/" + id;
    if (edit)
        edit(f);
    return Series(std::move(f));
}

inline Show show(const std::function<void(Show::Fields&)>& edit = {}) {
    Show::Fields f;
    f.showId = 42;
    f.title = "Rivers";
    f.selfHref = "/show/rivers";
    f.thumbnail = "https://images.test/i/rivers.jpg";
    f.shareUrl = "https://www.tovix.test/show/rivers";
    f.subtype = restkit::TovixSubtype::series;
    if (edit)
        edit(f);
    return Show(std::move(f));
}

// Seconds watched and the done flag of one video.
inline std::shared_ptr<const VelkProgressValuesModel> progress(const std::string& houseNumber,
                                                               std::uint64_t seconds, bool isDone = false) {
    return std::make_shared<VelkProgressValuesModel>(
        ProgressValues{{houseNumber, ProgressValue{seconds, isDone}}}, std::nullopt);
}

class ShowModelsTest : public aggtest::AggregationTest {
protected:
    // A configuration whose remote audio-description switch is on or off.
    std::shared_ptr<VelkConfig> audioDescriptionConfig(bool enabled) {
        coretest::setRunningTests(false);
        return configWithRemoteValues({{"audioDescriptionCatalogEnabledIOS", enabled ? "true" : "false"}});
    }
    // The tablet's environment, whose screen has a scale of 2.
    void useTablet() {
        useEnvironment(platform::ui::EnvironmentPreset::tablet);
    }
};

} // namespace tovix::showvmtest
