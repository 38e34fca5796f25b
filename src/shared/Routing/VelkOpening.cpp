/*
 * Pairs a link with the screen it resolved to and takes that opening through a list of checks, one
 * after another, even when an answer comes later. runFrom loops while checks decide at once; a
 * check that waits parks the opening in its Asking state, and the answer takes it out again and
 * resumes at the next index. Each decision is recorded in the opening before the opening moves on
 * to the next check or to the final callback.
 */
#include "src/shared/Routing/VelkOpening.hpp"

#include <utility>

#include "src/shared/Routing/SubprofileRouting.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"

namespace tovix {

// The destination is read from the member, as the parameter of the same name has been moved from
// by then. This relies on screenType being declared before destination.
VelkOpening::VelkOpening(VelkLink link, VelkScreenType screenType)
    : link(std::move(link)), screenType(std::move(screenType)),
      destination(subprofileLinkDestination(this->screenType)) {}

// The outer link is a copy whose payload is replaced; the boxed opening keeps the link with its
// own payload, such as a referrer.
VelkLink VelkOpening::carried() const {
    auto handed = link;
    // Boxed by pointer: the payload compares by identity, and an opening has no equality.
    handed.userInfo = platform::AnyValue::box(std::make_shared<const VelkOpening>(*this));
    return handed;
}

// The box must hold exactly the pointer type that carried() puts in. The paths are compared so
// that an opening made for "/a" is ignored when it sits in a link to "/b".
std::optional<VelkOpening> VelkOpening::carriedBy(const VelkLink& link) {
    if (!link.userInfo)
        return std::nullopt;
    auto boxed = link.userInfo->asPtr<std::shared_ptr<const VelkOpening>>();
    if (!boxed || !*boxed || (*boxed)->link.path != link.path)
        return std::nullopt;
    return **boxed;
}

namespace {

class ChildGateCheck final : public VelkOpeningCheck {
public:
    explicit ChildGateCheck(std::shared_ptr<const ChildGate> gate) : gate_(std::move(gate)) {}

    // No channels means an adult. An empty result of opensAtOnce means the gate cannot tell yet,
    // which is different from a false inside it.
    Decision check(const VelkOpening& opening, Answer answer) const override {
        if (!gate_->channels())
            return Decision::open;
        if (auto atOnce = gate_->opensAtOnce(opening.destination))
            return *atOnce ? Decision::open : Decision::refuse;
        gate_->whenScreenOpens(opening.destination, std::move(answer));
        return Decision::wait;
    }
    void record(VelkOpening& opening, bool opens) const override {
        opening.verdict = VelkOpening::Verdict{opens, gate_->channels()};
    }

private:
    std::shared_ptr<const ChildGate> gate_;
};

// One check's state: its answer may come while it is still deciding (a look-up that needed
// no request), or later, once; any other call is dropped.
struct Asking {
    enum class Stage { deciding, waiting, answered } stage = Stage::deciding;
    std::optional<bool> early;
    std::optional<VelkOpening> opening;
};

// The list is shared, so it outlives a wait, and the callback holds its own pointer to the check.
// With two checks of which the second waits, a true answer calls runFrom with 2, the loop does not
// run and done gets true.
void runFrom(std::size_t next, VelkOpening opening, std::shared_ptr<const VelkOpeningChecks> checks,
             std::function<void(VelkOpening, bool)> done) {
    for (; next < checks->size(); ++next) {
        const auto& check = (*checks)[next];
        auto asking = std::make_shared<Asking>();
        auto decision = check->check(opening, [asking, next, check, checks, done](bool opens) {
            // An answer given inside check() is just noted; the loop below acts on it once check()
            // has returned, so done does not run in the middle of a check.
            if (asking->stage == Asking::Stage::deciding) {
                asking->early = opens;
                return;
            }
            if (asking->stage != Asking::Stage::waiting)
                return;
            // Marked before record and done run, so a repeated answer from within them is dropped.
            asking->stage = Asking::Stage::answered;
            auto resumed = std::move(*asking->opening);
            asking->opening.reset();
            check->record(resumed, opens);
            if (!opens)
                return done(std::move(resumed), false);
            runFrom(next + 1, std::move(resumed), checks, done);
        });
        // An early answer counts only if the check said wait; a decision returned at once takes
        // precedence.
        if (decision == VelkOpeningCheck::Decision::wait && asking->early)
            decision = *asking->early ? VelkOpeningCheck::Decision::open : VelkOpeningCheck::Decision::refuse;
        if (decision == VelkOpeningCheck::Decision::wait) {
            asking->stage = Asking::Stage::waiting;
            // The opening now belongs to the waiting state, so nothing after this may use the
            // local one.
            asking->opening = std::move(opening);
            return;
        }
        asking->stage = Asking::Stage::answered;
        const bool opens = decision == VelkOpeningCheck::Decision::open;
        check->record(opening, opens);
        if (!opens)
            return done(std::move(opening), false);
    }
    // Reached when no check refused, which includes an empty list.
    done(std::move(opening), true);
}

} // namespace

std::shared_ptr<const VelkOpeningCheck> childGateCheck(std::shared_ptr<const ChildGate> gate) {
    return std::make_shared<ChildGateCheck>(std::move(gate));
}

void runOpeningChecks(VelkOpening opening, VelkOpeningChecks checks, std::function<void(VelkOpening, bool)> done) {
    runFrom(0, std::move(opening), std::make_shared<const VelkOpeningChecks>(std::move(checks)), std::move(done));
}

} // namespace tovix
