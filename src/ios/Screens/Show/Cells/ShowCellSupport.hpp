#pragma once
// What the show page's cells share: the required outlet of a layout file, and the theme kept
// as the cell's own field. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Fatal.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"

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

} // namespace tovix::showcells

// A required outlet of the given layout file.
#define VELK_OUTLET(layout, member) ::tovix::showcells::required(member, layout, #member)
