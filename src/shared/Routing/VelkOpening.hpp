#pragma once
// An opening: a link on its way to a screen, resolved once. It carries what the link resolved
// to, what that screen is to a child's gate and, once the gate was asked, the gate's verdict.
// Every later step (a check, the routing, a hand-over to the front view) reads the value and
// never resolves the link again.
//
// A check over an opening lets it open, refuses it, or waits for an answer: the child's gate is
// the check every opening passes before its screen is made; a deep link passes its eligibility
// first. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/shared/Core/ShownChannels.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"
#include "src/shared/Subprofiles/SubprofileEligibility.hpp"

namespace tovix {

class ChildGate;

struct VelkOpening {
    VelkLink link;
    VelkScreenType screenType;
    // What the screen is to a child's gate.
    SubprofileLinkDestination destination;
    // The gate's answer, with the channels it was given for: a screen that needed a catalogue
    // look-up opens only on a verdict given for the channels still active.
    struct Verdict {
        bool opens = false;
        ShownChannels channels;
    };
    std::optional<Verdict> verdict;

    VelkOpening(VelkLink link, VelkScreenType screenType);

    // The link with this opening as its payload, for a hand-over through a published link (the
    // front view's): routing that link reads the opening instead of resolving it.
    VelkLink carried() const;
    // The opening a link carries for itself (its own path); none for any other link.
    static std::optional<VelkOpening> carriedBy(const VelkLink& link);
};

class VelkOpeningCheck {
public:
    enum class Decision { open, refuse, wait };
    using Answer = std::function<void(bool opens)>;
    virtual ~VelkOpeningCheck() = default;
    // Open or refuse at once, or wait: then `answer` is called once, later, on the main queue.
    virtual Decision check(const VelkOpening& opening, Answer answer) const = 0;
    // Told every decision of this check (at once or answered), to note it in the opening.
    virtual void record(VelkOpening&, bool /*opens*/) const {}
};

using VelkOpeningChecks = std::vector<std::shared_ptr<const VelkOpeningCheck>>;

// The child's gate as a check: a screen it tells at once opens or is refused at once; one that
// needs a catalogue look-up waits for it. An adult passes at once. It notes its verdict.
std::shared_ptr<const VelkOpeningCheck> childGateCheck(std::shared_ptr<const ChildGate> gate);

// Runs the checks in order over the opening: the first refusal ends it, a wait resumes on its
// answer. `done` gets the opening (with what the checks noted) and whether every check let it
// open; it runs at once when no check waits.
void runOpeningChecks(VelkOpening opening, VelkOpeningChecks checks,
                      std::function<void(VelkOpening, bool opens)> done);

} // namespace tovix
