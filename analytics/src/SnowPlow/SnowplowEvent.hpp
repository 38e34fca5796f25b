/*
 * Pairs a scoped enum of media events with the text of each one. The enum is nested in a struct
 * that cannot be constructed, and the text table follows at namespace scope, where the enum is
 * already complete.
 */
#pragma once
// The media event names the event-pipeline reporter hands to the tracker.
#include "analytics/src/Core/RawValue.hpp"

namespace analytics {

// A namespace; never instantiated.
struct SnowplowEvent {
    SnowplowEvent() = delete;
    enum class Media {
        play,
        preroll,
        ping,
        stop,
        complete,
        watch,
        listen,
        add,
        remove,
        progress,
        progressPercentage,
        share
    };
};

// Each of the twelve enumerators has one pair whose text equals its identifier; extend both lists
// together.
VELK_RAW_VALUES(SnowplowEvent::Media, {SnowplowEvent::Media::play, "play"},
                {SnowplowEvent::Media::preroll, "preroll"}, {SnowplowEvent::Media::ping, "ping"},
                {SnowplowEvent::Media::stop, "stop"}, {SnowplowEvent::Media::complete, "complete"},
                {SnowplowEvent::Media::watch, "watch"}, {SnowplowEvent::Media::listen, "listen"},
                {SnowplowEvent::Media::add, "add"}, {SnowplowEvent::Media::remove, "remove"},
                {SnowplowEvent::Media::progress, "progress"},
                {SnowplowEvent::Media::progressPercentage, "progressPercentage"},
                {SnowplowEvent::Media::share, "share"});

} // namespace analytics
