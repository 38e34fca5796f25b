#pragma once
// The audience segments of one sub-profile, from the segmentation service: the account is
// proven with the identity service's key and a fresh token of the signed-in account. Keeps
// no state; the returned publisher holds what it needs, so the client may go at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/ErrorCases.hpp"
#include "platform/reactive/Publisher.hpp"
#include "restkit/src/dravo/DRAVOSegmentsModel.hpp"

namespace tovix {

class SubprofilesManager;
class VelkUserManager;

class DRAVOSegmentationServiceError final : public platform::CaseError<DRAVOSegmentationServiceError> {
public:
    enum class Case { failToLoadGigyaToken, failToLoadDravoService };
    static constexpr std::string_view errorDomain = "tovix.DRAVOSegmentationServiceError";
    static DRAVOSegmentationServiceError failToLoadGigyaToken() { return DRAVOSegmentationServiceError(Case::failToLoadGigyaToken); }
    static DRAVOSegmentationServiceError failToLoadDravoService() {
        return DRAVOSegmentationServiceError(Case::failToLoadDravoService);
    }
    Case value() const { return case_; }
    std::size_t caseIndex() const { return static_cast<std::size_t>(case_); }
    bool operator==(const DRAVOSegmentationServiceError& other) const { return case_ == other.case_; }
    std::size_t hash() const { return caseIndex(); }

private:
    explicit DRAVOSegmentationServiceError(Case c) : case_(c) {}
    Case case_;
};

class DRAVOSegmentationService {
public:
    using Publisher = platform::reactive::AnyPublisher<restkit::DRAVOSegmentsModel, platform::Error>;

    // VelkUserManager::shared() (which may be none) and SubprofilesManager::shared().
    DRAVOSegmentationService();
    DRAVOSegmentationService(std::shared_ptr<VelkUserManager> userManager,
                             std::shared_ptr<SubprofilesManager> subprofileManager);

    const std::shared_ptr<VelkUserManager>& userManager() const { return userManager_; }
    const std::shared_ptr<SubprofilesManager>& subprofileManager() const { return subprofileManager_; }

    // A given id wins over the active sub-profile. Each subscription asks a new token and
    // sends a new request.
    Publisher loadDRAVOSegment(const std::optional<std::string>& subprofileId = std::nullopt) const;

private:
    std::shared_ptr<VelkUserManager> userManager_;
    std::shared_ptr<SubprofilesManager> subprofileManager_;
};

} // namespace tovix
