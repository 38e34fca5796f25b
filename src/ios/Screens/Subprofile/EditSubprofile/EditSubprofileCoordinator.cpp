/*
 * Drives the edit screen of one sub-profile: it turns the screen's taps into service requests and
 * their answers into navigation or alerts. create builds coordinator and screen around one shared
 * EditedSubprofile, so what the screen writes into that record is what editSubprofile sends.
 * Requests follow one pattern: busy state on, call the service with a callback bound to a weak
 * self, busy state off, then route or alert. The reload started by start() may swap the shared
 * record, and then coordinator and screen must both receive the new one.
 */
#include "src/ios/Screens/Subprofile/EditSubprofile/EditSubprofileCoordinator.hpp"

#include "platform/ui/AlertController.hpp"
#include "platform/ui/NavigationController.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

using platform::ui::AlertAction;
using platform::ui::AlertActionStyle;

// The type is checked before asSubprofile is read, so another screen type, or a subprofileEdit
// without a record, gives null and no screen is built.
std::shared_ptr<EditSubprofileCoordinator> EditSubprofileCoordinator::create(const VelkScreenType& screenType) {
    const auto* subprofile =
        screenType.is(VelkScreenType::Case::subprofileEdit) ? screenType.asSubprofile() : nullptr;
    if (!subprofile) {
        return nullptr;
    }
    auto coordinator = std::make_shared<EditSubprofileCoordinator>(Token{}, screenType, *subprofile);
    // The delegate is set here and not in the constructor because it needs the shared pointer that
    // make_shared has just produced. The screen locks it before each use, so it does not keep the
    // coordinator alive.
    coordinator->editSubprofileViewController_->delegate = coordinator;
    coordinator->editSubprofileViewController_->setScreenItem(subprofile->uid());
    return coordinator;
}

void EditSubprofileCoordinator::installMaker() {
    VelkCoordinatorMakers::install(VelkScreenType::Case::subprofileEdit,
                                   [](const VelkScreenType& type) -> std::shared_ptr<VelkScreenCoordinator> {
                                       return create(type);
                                   });
}

// The initialisers depend on each other: the screen is created from editedSubprofile_, so that
// member has to be declared, and therefore initialised, before editSubprofileViewController_.
EditSubprofileCoordinator::EditSubprofileCoordinator(Token, VelkScreenType screenType, restkit::Subprofile subprofile)
    : screenType_(std::move(screenType)), editedSubprofile_(EditedSubprofile::create(std::move(subprofile))),
      editSubprofileViewController_(EditSubprofileViewController::create(editedSubprofile_)) {}

// Gives the reply callbacks a pointer that does not extend the coordinator's life. It needs an
// owning shared_ptr, so it must not be called from the constructor.
std::weak_ptr<EditSubprofileCoordinator> EditSubprofileCoordinator::weakSelf() {
    return std::static_pointer_cast<EditSubprofileCoordinator>(shared_from_this());
}

// A plain switch, not a counter: with two requests running, the first answer would turn the
// controls back on while the other is still pending.
void EditSubprofileCoordinator::setBusy(bool busy) {
    editSubprofileViewController_->setLoadingIndicator(busy);
    editSubprofileViewController_->setUserInteractionEnabled(!busy);
}

void EditSubprofileCoordinator::popToRoot() {
    if (auto navigation = editSubprofileViewController_->navigationController()) {
        navigation->popToRootViewController(true);
    }
}

// ---- the child's full record

void EditSubprofileCoordinator::loadSubprofileIfNeccessary() {
    // A record that is missing or is not a child's returns before the busy state starts, so the
    // screen stays usable with what it was created with.
    const auto& stored = editedSubprofile_->subprofile();
    if (!stored || !stored->isChild()) {
        return;
    }
    // Copied, because the callback runs after this method has returned and replaces
    // editedSubprofile_, to which the stored reference belongs.
    const std::string uid = stored->uid();
    setBusy(true);
    auto join = reloadReply_.join();
    subprofileCancellable_ = join.sink(
        SubprofilesManager::shared()->loadSubprofiles(uid, true, false), weakSelf(),
        [uid](EditSubprofileCoordinator& self, const std::vector<restkit::Subprofile>& list) {
            self.setBusy(false);
            // The answer is a list, so the record is picked by uid. An empty list, or one without
            // this uid, falls through to the alert that closes the screen.
            for (const auto& s : list) {
                if (s.uid() == uid) {
                    // Both holders must change together. If the screen kept the old object, its
                    // edits would go there while DONE checked and sent the new one.
                    self.editedSubprofile_ = EditedSubprofile::create(s);
                    self.editSubprofileViewController_->updateViewModel(self.editedSubprofile_);
                    return;
                }
            }
            self.displayGenericErrorThenDismiss();
        },
        [](EditSubprofileCoordinator& self, const SubprofilesError&) {
            self.setBusy(false);
            self.displayGenericErrorThenDismiss();
        });
    // A finish without a list ends the busy state too.
    join.notify(weakSelf(), [](EditSubprofileCoordinator& self) { self.setBusy(false); });
}

void EditSubprofileCoordinator::displayGenericErrorThenDismiss() {
    // The alert's action holds the screen weakly, so an alert still showing does not keep a closed
    // screen alive, and "Ok" then does nothing.
    std::weak_ptr<EditSubprofileViewController> screen = editSubprofileViewController_;
    auto ok = AlertAction::create("Ok", AlertActionStyle::default_, [screen](AlertAction&) {
        if (auto s = screen.lock()) {
            if (auto navigation = s->navigationController()) {
                // Goes back one screen, unlike popToRoot, which ends a finished edit or a
                // deletion.
                navigation->popViewController(true);
            }
        }
    });
    displayAlertMessage(std::string(GenericError::title), std::string(GenericError::message),
                        editSubprofileViewController_, nullptr, nullptr, platform::ui::AlertControllerStyle::alert,
                        std::vector<std::shared_ptr<AlertAction>>{ok});
}

void EditSubprofileCoordinator::displayGenericError() {
    displayAlertMessage(std::string(GenericError::title), std::string(GenericError::message),
                        editSubprofileViewController_);
}

// ---- DONE

void EditSubprofileCoordinator::didFinishEditing() {
    editSubprofile();
}

void EditSubprofileCoordinator::editSubprofile() {
    // The screen's validation clears a name or year equal to the stored one, so retyping the old
    // value ends here without a request.
    if (!editedSubprofile_->hasPendingChanges()) {
        popToRoot();
        return;
    }
    setBusy(true);
    SubprofilesManager::shared()->updateSubprofile(
        editedSubprofile_,
        updateReply_.latest(weakSelf(), [](EditSubprofileCoordinator& self,
                                           const platform::Result<restkit::Subprofile, restkit::QuilloError>& result) {
            self.setBusy(false);
            if (result) {
                self.popToRoot();
            } else {
                self.displayGenericError();
            }
        }));
}

// ---- avatars

void EditSubprofileCoordinator::didTapAvatarButton() {
    setBusy(true);
    auto resource = restkit::Endpoint::Avatars(TovixAPIContext(std::nullopt));
    if (!resource) {
        // No request can start: leave the busy state at once and say so.
        setBusy(false);
        displayAlertMessage(std::string(avatarsErrorTitle), std::string(avatarsErrorMessage),
                            editSubprofileViewController_);
        return;
    }
    resource->load(avatarReply_.latest(
        weakSelf(), [](EditSubprofileCoordinator& self,
                       const platform::Result<std::vector<restkit::Image>, restkit::LoaderError>& result) {
            self.setBusy(false);
            if (!result) {
                self.displayAlertMessage(std::string(avatarsErrorTitle), std::string(avatarsErrorMessage),
                                         self.editSubprofileViewController_);
                return;
            }
            // Read when the answer arrives, not when the button was tapped, so the avatar list
            // edits the record the screen holds at that moment. An unknown child flag counts as
            // not a child.
            const auto& edited = self.editedSubprofile_;
            self.performStandardNavigationRouting(
                VelkScreenType::subprofileAvatarList(SubprofileScreenContext::editting(edited),
                                                     edited->isChild().value_or(false), result.value())
                    .toLink(),
                true, VelkRoutingPresentType::navPush());
        }));
}

// ---- links

void EditSubprofileCoordinator::didTapPrivacyButton() {
    performStandardNavigationRouting(supportLink());
}

void EditSubprofileCoordinator::didTapHistoryButton() {
    const auto& subprofile = editedSubprofile_->subprofile();
    // The history link carries the record by value, so without one there is nothing to open and
    // the tap is ignored.
    if (!subprofile) {
        return;
    }
    performStandardNavigationRouting(VelkScreenType::subprofileViewingHistory(*subprofile).toLink(), true,
                                     VelkRoutingPresentType::modal(platform::ui::ModalPresentationStyle::fullScreen,
                                                                   true));
}

// ---- delete

void EditSubprofileCoordinator::didRequestDeleteProfile() {
    const auto& subprofile = editedSubprofile_->subprofile();
    // Checked before setBusy: returning after it would leave the controls off with no answer due
    // to turn them on again.
    if (!subprofile) {
        return;
    }
    setBusy(true);
    SubprofilesManager::shared()->deleteSubprofile(
        *subprofile, deleteReply_.latest(weakSelf(), [](EditSubprofileCoordinator& self,
                                                        const platform::Result<platform::Unit, SubprofilesError>& r) {
            self.setBusy(false);
            if (r) {
                self.popToRoot();
            } else {
                self.displayGenericError();
            }
        }));
}

// Passes the dismissal up with this coordinator as the argument, so the parent learns which one
// has ended. Without a live delegate nothing happens.
void EditSubprofileCoordinator::didDismissViewController(const std::shared_ptr<platform::ui::ViewController>&) {
    if (auto d = delegate.lock()) {
        d->didRequestDismiss(std::static_pointer_cast<VelkCoordinator>(shared_from_this()));
    }
}

} // namespace tovix
