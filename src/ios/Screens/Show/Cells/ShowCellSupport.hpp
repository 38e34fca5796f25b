#pragma once
// What the show page's cells share: the required outlet of a layout file, the theme kept as
// the cell's own field, and the status tag. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/View.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/shared/EnumsOptionsSets/VelkStatusTheme.hpp"

namespace tovix::showcells {

// The connected view; an unconnected one stops the program (a fault of the layout file).
template <class T> T& required(const std::shared_ptr<T>& view, const char* layout, const char* name) {
    if (!view)
        platform::fatal(std::string("The layout file '") + layout + "' left the outlet " + name +
                        " unconnected.");
    return *view;
}

// VelkThemeable whose preferredTheme is a plain field of the cell, absent at creation.
class OwnThemeable : public VelkThemeable {
public:
    std::optional<VelkBrandTheme> preferredTheme() const override { return preferredTheme_; }
    void setPreferredTheme(std::optional<VelkBrandTheme> theme) override { preferredTheme_ = theme; }

private:
    std::optional<VelkBrandTheme> preferredTheme_;
};

// The status tag on its plate; without one the plate is hidden.
inline void showStatusTag(platform::ui::View& plate, plume::PlumeTextStyledLabel& label,
                          const std::optional<VelkStatusTheme>& item) {
    if (!item) {
        plate.setHidden(true);
        return;
    }
    tovixText(label, item->textStyle());
    plate.setBackgroundColor(item->backgroundColor());
    plate.setHidden(false);
}

} // namespace tovix::showcells

// A required outlet of the given layout file.
#define VELK_OUTLET(layout, member) ::tovix::showcells::required(member, layout, #member)
