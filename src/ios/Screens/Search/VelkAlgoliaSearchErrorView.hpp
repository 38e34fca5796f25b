#pragma once
// The search screen's failure view: "Uh Oh!", the explanation and a 180 × 48 "RETRY" button the
// screen wires to its retry. Texts are rebuilt at every text-size change (the observer holds the
// view weakly and ends with it). Main thread only.
#include <memory>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/StackView.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"

namespace tovix {

class VelkAlgoliaSearchErrorView : public platform::ui::View, public VelkThemeable {
public:
    static std::shared_ptr<VelkAlgoliaSearchErrorView> create();
    VelkAlgoliaSearchErrorView();
    const char* kindName() const override { return "VelkAlgoliaSearchErrorView"; }

    const std::shared_ptr<platform::ui::Button>& retryButton() const { return retryButton_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& descLabel() const { return descLabel_; }

    void layoutSubviews() override;

private:
    void commonInit();
    void updateContents();
    void registerContentSizeCatgoryChangeNotification();

    std::shared_ptr<platform::ui::Button> retryButton_;
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
    std::shared_ptr<plume::PlumeTextStyledLabel> descLabel_;
    std::shared_ptr<platform::ui::StackView> stack_;
    platform::notifications::NotificationToken contentSizeObserver_;
};

} // namespace tovix
