#pragma once
// The search screen's filtered-empty view: a heading and an explanation that depend on whether a
// word was searched, and the underlined "Clear search filters" link button the screen wires to
// its clear-filters action. Every assignment of searchWord (an equal one too) and every text-size
// change re-render the texts and centre them vertically. Main thread only.
#include <memory>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/StackView.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/shared/Routing/VelkLinkButton.hpp"

namespace tovix {

class VelkEmptySearchView : public platform::ui::View, public VelkThemeable {
public:
    static std::shared_ptr<VelkEmptySearchView> create();
    VelkEmptySearchView();
    const char* kindName() const override { return "VelkEmptySearchView"; }

    const std::shared_ptr<VelkLinkButton>& ctaButton() const { return ctaButton_; }
    const std::string& searchWord() const { return searchWord_; }
    void setSearchWord(std::string word);

    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& descLabel() const { return descLabel_; }
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }

    void layoutSubviews() override;

private:
    void commonInit();
    void updateContents();
    void registerContentSizeCatgoryChangeNotification();

    std::shared_ptr<VelkLinkButton> ctaButton_;
    std::string searchWord_;
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<plume::PlumeTextStyledLabel> descLabel_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::StackView> stack_;
    platform::notifications::NotificationToken contentSizeObserver_;
};

} // namespace tovix
