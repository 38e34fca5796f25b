#pragma once
// A table cell hosting one card, pinned to its content view. It never highlights and keeps a
// clear background; reuse clears the card (texts and image). Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/shared/Components/CardView/VelkCardView_ios.hpp"

namespace tovix {

class VelkCardTableCell : public platform::ui::TableViewCell {
public:
    explicit VelkCardTableCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    static std::shared_ptr<VelkCardTableCell> decode(const platform::ui::Coder& coder);
    const char* kindName() const override { return "VelkCardTableCell"; }

    // "VelkCardTableCell_Id", made once.
    static const std::string& reuseIdentifier();
    const std::shared_ptr<VelkCardView_ios>& card() const { return card_; }

    // As a list's row: the card's data source (none leaves the card as it was), the content's
    // colour where the page gives one, and the row's accessibility.
    struct Value {
        std::shared_ptr<VelkCardViewDataSource> source{};
        std::optional<platform::ui::Color> background{};
        // None keeps the row's own.
        std::optional<platform::ui::RowAccessibility> accessibility{};
    };
    void configure(const Value& value);

    void prepareForReuse() override;

private:
    void configureCommonInit();
    std::shared_ptr<VelkCardView_ios> card_;
};

} // namespace tovix
