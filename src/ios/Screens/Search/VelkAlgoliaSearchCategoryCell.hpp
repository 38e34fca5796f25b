#pragma once
// The search results' category and channel row: a horizontally scrolling row of the buttons the
// screen builds, 10 points apart, the first on the row's left edge and the last on its right
// edge. The row bounces horizontally, never clips and shows no indicator. A reused cell keeps
// its buttons until the next updateButtons. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.hpp"
#include "platform/ui/ScrollView.hpp"
#include "src/ios/Components/VelkPaddedButton/VelkPaddedButton.hpp"

namespace tovix {

class VelkAlgoliaSearchCategoryCell : public platform::ui::CollectionViewCell {
public:
    VelkAlgoliaSearchCategoryCell();
    const char* kindName() const override { return "VelkAlgoliaSearchCategoryCell"; }

    // "VelkAlgoliaSearchCategoryCell_Id".
    static const std::string& reuseIdentifier();

    // The earlier buttons leave the row (with their constraints); the given ones are laid out in order.
    void updateButtons(std::vector<std::shared_ptr<VelkPaddedButton>> buttons);

    const std::vector<std::shared_ptr<VelkPaddedButton>>& buttons() const { return buttons_; }
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::vector<std::shared_ptr<VelkPaddedButton>> buttons_;
};

} // namespace tovix
