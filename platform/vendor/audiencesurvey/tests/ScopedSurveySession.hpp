#pragma once
// The survey library's shared session for a scope: an installed one (null: none at all), or
// none given for the working session; what was installed before comes back afterwards (a
// working session comes back fresh).
#include <memory>
#include <optional>
#include <utility>

#include "platform/vendor/audiencesurvey/AudienceSurvey.hpp"
#include "testing/ScopedValue.hpp"

namespace platform::audiencesurvey::tests {

using ScopedSurveySession = ::testing::ScopedValue<std::optional<std::shared_ptr<SurveySession>>>;

inline ScopedSurveySession scopedSurveySession(std::optional<std::shared_ptr<SurveySession>> session) {
    return {SurveySession::installedSession,
            [](std::optional<std::shared_ptr<SurveySession>> installed) {
                if (installed)
                    SurveySession::setShared(std::move(*installed));
                else
                    SurveySession::resetShared();
            },
            std::move(session)};
}

} // namespace platform::audiencesurvey::tests
