/*
 * Lets screens pass on their flow and edited object as one value, and names each screen for
 * analytics. A screen that implements the convertable interface supplies the mode and the object,
 * and asScreenContext() joins them through the matching factory. The analytics type is separate:
 * it holds only a screen and a flow, and works out its strings when asked.
 */
#pragma once
// The screen context of the sub-profile screens (create or edit, with the shared edited
// sub-profile) and the analytics identities of the twelve sub-profile screens.
#include <memory>
#include <optional>
#include <string>

#include "src/shared/Subprofiles/EditedSubprofile.hpp"

namespace tovix {

// A copy shares the edited object instead of cloning it, so a change made through one copy shows
// in the others. The pointer may be null, which the comparison allows for.
class SubprofileScreenContext {
public:
    enum class Case { creating, editting };
    static SubprofileScreenContext creating(std::shared_ptr<EditedSubprofile> e) {
        return {Case::creating, std::move(e)};
    }
    static SubprofileScreenContext editting(std::shared_ptr<EditedSubprofile> e) {
        return {Case::editting, std::move(e)};
    }

    Case kind() const { return case_; }
    const std::shared_ptr<EditedSubprofile>& editedSubprofile() const { return edited_; }
    bool editMode() const { return case_ == Case::editting; }
    // Same case and equal edited sub-profiles.
    bool operator==(const SubprofileScreenContext& other) const;

private:
    SubprofileScreenContext(Case c, std::shared_ptr<EditedSubprofile> e) : case_(c), edited_(std::move(e)) {}
    Case case_;
    std::shared_ptr<EditedSubprofile> edited_;
};

class SubprofileScreenContextConvertable {
public:
    virtual ~SubprofileScreenContextConvertable() = default;
    virtual std::shared_ptr<EditedSubprofile> editedSubprofile() const = 0;
    virtual bool editMode() const = 0;
    // Asks the implementer for mode and object on each call, so a context taken earlier doesn't
    // follow a later switch of either.
    SubprofileScreenContext asScreenContext() const {
        return editMode() ? SubprofileScreenContext::editting(editedSubprofile())
                          : SubprofileScreenContext::creating(editedSubprofile());
    }
};

class SubprofilesScreenAnalytics {
public:
    // Tells apart the two flows that lead to the avatar list, which has a different identity in
    // each.
    enum class Context { create, edit };
    // A new case also needs a row in the identity table of the source file, or its id, title and
    // path come out empty.
    enum class Case {
        avatarList,
        switchSubprofile,
        createSubprofileName,
        createSubprofileType,
        createSubprofileBirthYear,
        createSubprofileChannels,
        editSubprofile,
        editSubprofileName,
        editSubprofileBirthYear,
        editSubprofileChannels,
        deleteSubprofile,
        clearViewingHistory,
    };

    static SubprofilesScreenAnalytics avatarList(Context context) { return {Case::avatarList, context}; }
    // Any case but avatarList.
    static SubprofilesScreenAnalytics screen(Case c) { return {c, Context::create}; }

    Case kind() const { return case_; }
    Context context() const { return context_; }

    std::optional<std::string> id() const;
    std::optional<std::string> gTitle() const;
    std::optional<std::string> href() const;
    std::string contentType() const { return "screen"; }
    std::string screenType() const { return "Sub Profile"; }
    // The configuration's analytics base address followed by href.
    std::optional<std::string> canonicalUrl() const;
    // "tovix://screen/" followed by id.
    std::optional<std::string> uri() const;

    // The context counts for the avatar list alone, as in the identity table: avatar lists for
    // create and edit differ, while two editSubprofile values are equal whatever their context.
    bool operator==(const SubprofilesScreenAnalytics& other) const {
        return case_ == other.case_ && (case_ != Case::avatarList || context_ == other.context_);
    }

private:
    SubprofilesScreenAnalytics(Case c, Context x) : case_(c), context_(x) {}
    Case case_;
    Context context_;
};

} // namespace tovix
