#pragma once
// A table cell hosting one section heading, pinned to its content view. It does nothing on
// reuse: the owner configures the heading again. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingView.hpp"

namespace tovix {

class VelkHeadingTableCell : public platform::ui::TableViewCell {
public:
    explicit VelkHeadingTableCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    static std::shared_ptr<VelkHeadingTableCell> decode(const platform::ui::Coder& coder);
    const char* kindName() const override { return "VelkHeadingTableCell"; }

    // "VelkHeadingTableCell_Id", made once.
    static const std::string& reuseIdentifier();
    virtual std::shared_ptr<VelkHeadingView> heading() const { return headingView_; }

    // As a list's row: the heading's data source (none draws an empty heading) and the row's
    // accessibility identifier. The row is not an accessibility element; its heading's parts are.
    struct Value {
        std::shared_ptr<VelkHeadingViewDataSource> source;
        std::optional<std::string> identifier;
    };
    // The heading's button sends `linkEvent`.
    void configure(const Value& value, const TargetEvent& linkEvent);

private:
    void configureCommonInit();
    std::shared_ptr<VelkHeadingView> headingView_;
};

} // namespace tovix
