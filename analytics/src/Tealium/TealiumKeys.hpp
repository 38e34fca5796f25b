/*
 * Gives the record builders one spelling for each context key they look up. The readers pass these
 * constants to the context lookups, so a change of text here changes which entry is read. Capitals
 * follow no single pattern ("showName", "ShareContext", "metaData"), so copy them exactly. The
 * constants are plain character pointers: comparing two with == compares addresses, not text.
 */
#pragma once
// The context keys the tag-collector records read, as the core's vocabularies
// spell them (media, article, screen, user and consent keys).
namespace analytics::tealium_keys {

// Consent and sub-profile.
inline constexpr const char* kConsented = "consented";
inline constexpr const char* kAccountId = "accountId";
// Read as an AccountType value and turned into its raw text for the record.
inline constexpr const char* kAccountType = "accountType";
inline constexpr const char* kSubProfileType = "subProfileType";
inline constexpr const char* kSubProfileId = "subProfileId";
inline constexpr const char* kTraceID = "TraceID";

// Content.
inline constexpr const char* kId = "Id";
inline constexpr const char* kArticleId = "ArticleId";
inline constexpr const char* kURI = "URI";
inline constexpr const char* kProgramID = "ProgramID";
inline constexpr const char* kProgramName = "ProgramName";
inline constexpr const char* kSeriesID = "SeriesID";
inline constexpr const char* kShowName = "showName";
inline constexpr const char* kMediaId = "MediaId";
inline constexpr const char* kEpisodeName = "episodeName";
inline constexpr const char* kStreamType = "StreamType";
inline constexpr const char* kMediaSource = "MediaSource";
inline constexpr const char* kScreenContentSource = "screenContentSource";
inline constexpr const char* kContentType = "ContentType";
inline constexpr const char* kDocumentContentType = "DocumentContentType";
inline constexpr const char* kCategories = "Categories";
inline constexpr const char* kArticleCategory = "ArticleCategory";
inline constexpr const char* kTitleTitle = "TitleTitle";
inline constexpr const char* kArticleTitle = "ArticleTitle";
inline constexpr const char* kCanonicalUrl = "CanonicalUrl";
inline constexpr const char* kArticleURL = "ArticleURL";

// Playback.
inline constexpr const char* kMediaElapsedSeconds = "MediaElapsedSeconds";
// The divisor of the elapsed percentage; at zero no percentage is sent.
inline constexpr const char* kTotalTime = "TotalTime";
// Read as a playbackTypeItem, which tells a preroll from other items.
inline constexpr const char* kPlaybackItemKey = "PlaybackItemKey";
inline constexpr const char* kPrerollTitle = "PrerollTitle";
inline constexpr const char* kInfoSource = "InfoSource";

// Screens and articles.
inline constexpr const char* kScreenType = "ScreenType";
// Stands in for the screen type when ScreenType gives none.
inline constexpr const char* kScreenNameKey = "ScreenNameKey";
// Holds JSON text; the members of its top-level object are merged into the screen record.
inline constexpr const char* kMetaData = "metaData";
inline constexpr const char* kLanguage = "Language";
// A list of strings, as is ArticleSubjects; one element of another type makes the whole list count
// as absent.
inline constexpr const char* kArticleLocations = "ArticleLocations";
inline constexpr const char* kArticleSubjects = "ArticleSubjects";
// Read as a ShareEventContext, whose sharedTo becomes the social network.
inline constexpr const char* kShareContext = "ShareContext";

// User events.
inline constexpr const char* kUserEventElement = "UserEventElement";
inline constexpr const char* kUserEventElementContext = "UserEventElementContext";
inline constexpr const char* kDeviceIDFA = "deviceIDFA";

} // namespace analytics::tealium_keys
