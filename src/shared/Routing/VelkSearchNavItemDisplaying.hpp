#pragma once
// A screen coordinator whose screen may show the search item in its navigation bar; the page
// that routes to it passes its own setting on. Main thread only.

namespace tovix {

class VelkSearchNavItemDisplaying {
public:
    virtual ~VelkSearchNavItemDisplaying() = default;
    virtual bool shouldDisplaySearchNavItem() const = 0;
    virtual void setShouldDisplaySearchNavItem(bool value) = 0;
};

} // namespace tovix
