#pragma once
// The search screen's no-result view: "No results found for '<word>'" (at most 3 lines), the
// spelling hint, "Can’t find what you are looking for?" and the "Try Velk Search" button the
// screen wires to the web search. Every assignment of searchWord rebuilds the title and centres
// the content vertically in its scroll view (top inset = half the free height, never below 0).
// Texts are rebuilt at every text-size change. Main thread only.
#include <memory>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/StackView.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"

namespace tovix {

class VelkAlgoliaSearchEmptyResultView : public platform::ui::View, public VelkThemeable {
public:
    static std::shared_ptr<VelkAlgoliaSearchEmptyResultView> create();
    VelkAlgoliaSearchEmptyResultView();
    const char* kindName() const override { return "VelkAlgoliaSearchEmptyResultView"; }

    const std::shared_ptr<platform::ui::Button>& ctaButton() const { return ctaButton_; }
    const std::string& searchWord() const { return searchWord_; }
    void setSearchWord(std::string word);

    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& descLabel() const { return descLabel_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& ctaHeaderLabel() const { return ctaHeaderLabel_; }
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }

    void layoutSubviews() override;

private:
    void commonInit();
    void updateTitle();
    void updateContents();
    void registerContentSizeCatgoryChangeNotification();

    std::shared_ptr<platform::ui::Button> ctaButton_;
    std::string searchWord_;
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<plume::PlumeTextStyledLabel> descLabel_;
    std::shared_ptr<plume::PlumeTextStyledLabel> ctaHeaderLabel_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::StackView> stack_;
    std::shared_ptr<platform::ui::StackView> ctaStack_;
    platform::notifications::NotificationToken contentSizeObserver_;
};

} // namespace tovix
