#pragma once
// The per-section heading answers a rails view model gives: title, description, margins, the
// link and its style. Main thread only.
#include <cstddef>
#include <optional>
#include <string>

#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkHeadingViewModelProvider {
public:
    virtual ~VelkHeadingViewModelProvider() = default;

    virtual std::optional<std::string> headingViewTitle(std::size_t section) const = 0;
    // Default for a conformer that is also themeable: its text size is an accessibility size;
    // any other conformer must answer itself (the default then answers false).
    virtual bool headingViewIsVerticalLayout() const;
    virtual float headingViewTopMargin(std::size_t) const { return 0; }
    virtual float headingViewBottomMargin(std::size_t) const { return 0; }
    virtual std::optional<std::string> headingViewDescriptionText(std::size_t) const { return std::nullopt; }
    virtual std::optional<plume::PlumeTextStyleName> headingViewButtonStyle(std::size_t) const { return std::nullopt; }
    virtual std::optional<VelkLink> headingViewButtonLink(std::size_t) const { return std::nullopt; }
};

} // namespace tovix
