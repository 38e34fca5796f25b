#pragma once
// The version 2 request: one recommendation module by id, with an optional description
// of the user and of the content being viewed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Encoder.hpp"
#include "restkit/src/recs/RecsBodyURI.hpp"
#include "restkit/src/recs/RecsVocabulary.hpp"

namespace restkit {

struct RecsModuleContext {
    RecsContentSource source;
    RecsContentType contentType;
    std::string contentId;

    RecsModuleContext(RecsContentSource source, RecsContentType contentType, std::string contentId)
        : source(source), contentType(contentType), contentId(std::move(contentId)) {}

    static RecsModuleContext withCoreMediaProgramId(std::string id);
    // The article creator names the audio type, not the article type.
    static RecsModuleContext withArticleId(std::string id);
    static RecsModuleContext withShowId(std::string id);
    static RecsModuleContext withAudioEpisodeId(std::string id);
    static RecsModuleContext withAudioSegmentId(std::string id);

    // source "://" type "/" id, unescaped and unchecked.
    std::string recContextURI() const;

    bool operator==(const RecsModuleContext&) const = default;
};

class RecsModuleURI : public RecsBodyURI {
public:
    RecsModuleURI(std::string moduleId, std::optional<std::string> userId,
                  std::optional<std::string> accountId, std::optional<std::string> subprofileId,
                  std::int64_t limit, std::string httpMethod, std::vector<RecsModuleContext> exclude,
                  std::vector<RecsModuleContext> include, std::optional<RecsModuleContext> moduleContext);

    std::string moduleId;
    std::optional<std::string> userId;
    std::optional<std::string> accountId;
    std::optional<std::string> subprofileId;
    std::optional<RecsModuleContext> moduleContext;
    std::int64_t limit;
    std::vector<RecsModuleContext> excludeFilter;
    std::vector<RecsModuleContext> includeFilter;

    std::string path() const override;
    platform::json::OrderedJson body() const override;
};

} // namespace restkit
