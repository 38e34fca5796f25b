#pragma once
// Bridges the toolkit's visual-effect view into a declarative view: made without an effect,
// then given `effect` at every update (absent clears it). Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/declarative/ViewRepresentable.hpp"
#include "platform/ui/VisualEffectView.hpp"

namespace tovix {

struct VisualEffectView {
    using UIViewType = platform::ui::VisualEffectView;
    std::optional<platform::ui::VisualEffect> effect;

    std::string name() const { return "VisualEffectView"; }
    std::shared_ptr<platform::ui::VisualEffectView> makeUIView() const;
    void updateUIView(platform::ui::VisualEffectView& view) const;
};

} // namespace tovix
