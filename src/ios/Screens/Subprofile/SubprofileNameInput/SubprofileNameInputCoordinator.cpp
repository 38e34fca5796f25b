/*
 * Decides where the name step leads once NEXT is pressed, and creates the sub-profile directly
 * when no further step is needed. create() ties screen and coordinator together: the coordinator
 * owns the screen, and the screen points back weakly. start() asks for the avatars, and what is
 * kept in load_ then steers didFinishInput(). The two branches that open another screen pass the
 * name on in the shared EditedSubprofile, while the direct one hands it straight to
 * SubprofilesManager. Both answers return through a weak reference, so a running request does not
 * keep the coordinator alive.
 */
#include "src/ios/Screens/Subprofile/SubprofileNameInput/SubprofileNameInputCoordinator.hpp"

#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

using platform::ui::AlertAction;
using platform::ui::AlertActionStyle;

std::shared_ptr<SubprofileNameInputCoordinator>
SubprofileNameInputCoordinator::create(const VelkScreenType& screenType) {
    // The case is checked before the payload is asked for. The payload can be missing in two ways,
    // as a null pointer or as a pointer to an empty shared_ptr, and both give null here. That is
    // why later methods use editedSubprofile_ without a check.
    const auto* edited =
        screenType.is(VelkScreenType::Case::subprofileNameInput) ? screenType.asEditedSubprofile() : nullptr;
    if (!edited || !*edited) {
        return nullptr;
    }
    auto coordinator = std::make_shared<SubprofileNameInputCoordinator>(Token{}, screenType, *edited);
    // Set here and not in the constructor, because a weak pointer to the coordinator can be taken
    // only once a shared_ptr owns it.
    coordinator->subprofileNameInputViewController_->delegate = coordinator;
    return coordinator;
}

void SubprofileNameInputCoordinator::installMaker() {
    VelkCoordinatorMakers::install(VelkScreenType::Case::subprofileNameInput,
                                   [](const VelkScreenType& type) -> std::shared_ptr<VelkScreenCoordinator> {
                                       return create(type);
                                   });
}

SubprofileNameInputCoordinator::SubprofileNameInputCoordinator(Token, VelkScreenType screenType,
                                                               std::shared_ptr<EditedSubprofile> edited)
    : screenType_(std::move(screenType)),
      subprofileNameInputViewController_(SubprofileNameInputViewController::create()),
      editedSubprofile_(std::move(edited)) {}

std::weak_ptr<SubprofileNameInputCoordinator> SubprofileNameInputCoordinator::weakSelf() {
    return std::static_pointer_cast<SubprofileNameInputCoordinator>(shared_from_this());
}

void SubprofileNameInputCoordinator::start() {
    auto resource = restkit::Endpoint::Avatars(TovixAPIContext(std::nullopt));
    // Without an endpoint nothing is requested, the avatars stay unset and NEXT takes the branches
    // for no catalogue.
    if (!resource) {
        return;
    }
    resource->load(avatarReply_.latest(
        weakSelf(), [](SubprofileNameInputCoordinator& self,
                       const platform::Result<std::vector<restkit::Image>, restkit::LoaderError>& result) {
            // A failure leaves the optional unset instead of storing an empty list;
            // didFinishInput() depends on that difference.
            if (result) {
                self.load_.preFetchedAvatars = result.value();
            }
        }));
}

void SubprofileNameInputCoordinator::didFinishInput(const std::string& name, bool isChildProfile) {
    // Only what has arrived by the time of the tap counts. With the child switch on, a tap before
    // the avatars arrive opens the year of birth, and the same tap after they arrive opens the
    // avatar list.
    if (load_.preFetchedAvatars) {
        editedSubprofile_->pendingName = name;
        performStandardNavigationRouting(
            VelkScreenType::subprofileAvatarList(SubprofileScreenContext::creating(editedSubprofile_), isChildProfile,
                                                 *load_.preFetchedAvatars)
                .toLink(),
            true, VelkRoutingPresentType::navPush());
        return;
    }
    if (isChildProfile) {
        editedSubprofile_->pendingName = name;
        performStandardNavigationRouting(VelkScreenType::subprofileYOBInput(editedSubprofile_).toLink(), true,
                                         VelkRoutingPresentType::navPush());
        return;
    }
    createSubprofile(name);
}

void SubprofileNameInputCoordinator::createSubprofile(const std::string& name) {
    // A second NEXT while the first creation runs would start another and drop the first's answer.
    if (load_.isCreatingSubprofile) {
        return;
    }
    // Set before the request starts, so that finish has the last word even if the answer comes at
    // once.
    load_.isCreatingSubprofile = true;
    subprofileNameInputViewController_->setLoadingIndicator(true);
    // Shared by both outcomes. It captures nothing and gets the coordinator as an argument, so the
    // copies in the two handlers do not prolong its life.
    auto finish = [](SubprofileNameInputCoordinator& self) {
        self.load_.isCreatingSubprofile = false;
        self.subprofileNameInputViewController_->setLoadingIndicator(false);
    };
    // The handle is kept in a member because delivery of the answer depends on it.
    subprofileCancellable_ = createReply_.join().sink(
        SubprofilesManager::shared()->createSubprofile(name, false, std::nullopt, std::nullopt, std::nullopt,
                                                       std::nullopt, std::nullopt, false),
        weakSelf(),
        [finish](SubprofileNameInputCoordinator& self, const restkit::Subprofile&) {
            finish(self);
            if (auto navigation = self.subprofileNameInputViewController_->navigationController()) {
                navigation->popToRootViewController(true);
            }
        },
        [finish](SubprofileNameInputCoordinator& self, const SubprofilesError&) {
            finish(self);
            self.showCreateFailure();
        });
}

void SubprofileNameInputCoordinator::showCreateFailure() {
    // The action holds the screen weakly, so an open alert does not keep it alive. If the screen
    // is gone, or is in no navigation stack, the tap pops nothing.
    std::weak_ptr<SubprofileNameInputViewController> screen = subprofileNameInputViewController_;
    auto ok = AlertAction::create("Ok", AlertActionStyle::cancel, [screen](AlertAction&) {
        if (auto s = screen.lock()) {
            if (auto navigation = s->navigationController()) {
                navigation->popToRootViewController(true);
            }
        }
    });
    displayAlertMessage(std::string(GenericError::title), std::string(GenericError::message),
                        subprofileNameInputViewController_, nullptr, nullptr, platform::ui::AlertControllerStyle::alert,
                        std::vector<std::shared_ptr<AlertAction>>{ok});
}

void SubprofileNameInputCoordinator::didTapPrivacyButton() {
    performStandardNavigationRouting(privacyLink());
}

void SubprofileNameInputCoordinator::didDismissViewController(const std::shared_ptr<platform::ui::ViewController>&) {
    if (auto d = delegate.lock()) {
        d->didRequestDismiss(std::static_pointer_cast<VelkCoordinator>(shared_from_this()));
    }
}

} // namespace tovix
