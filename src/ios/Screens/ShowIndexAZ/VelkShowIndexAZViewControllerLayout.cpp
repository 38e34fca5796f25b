// The layout file "VelkShowIndexAZViewController": under the safe area the top stack (the
// banner the screen inserts, then the title), the row of list tabs in its horizontal scroll
// view (each tab's button filling its container, the visible tabs sharing the width), then the
// table down to the bottom; the spinner centred on the page. The root lays these out at every
// pass.
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZCell.hpp"
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZViewController.hpp"

namespace tovix {

namespace ui = platform::ui;

namespace {

constexpr double kTitleHeight = 56;
constexpr double kTabRowHeight = 56;

// The references are weak: the view tree owns the subviews, and this class only remembers which
// one to place where. A view that is gone locks to null and is skipped, and the ones below it move
// up by its height.
class ShowIndexAZPageView : public ui::View {
public:
    using View::View;
    const char* kindName() const override { return "VelkShowIndexAZPageView"; }

    std::weak_ptr<ui::StackView> stack;
    std::weak_ptr<ui::ScrollView> row;
    std::vector<std::weak_ptr<ui::View>> tabs;
    std::weak_ptr<ui::View> table, spinner;

    // A running y starts at the top of the safe area and grows by each band that is placed, so the
    // order stack, row, table matters. With the safe area starting at 47 and 700 high, a 56 title
    // and the 56 row bring y to 159, and the table gets 747 - 159 = 588.
    void layoutSubviews() override {
        View::layoutSubviews();
        const auto area = safeAreaFrame();
        const double x = area.origin.x, w = area.size.width;
        double y = area.origin.y;
        if (auto s = stack.lock()) {
            // Hidden arranged views add no height, so hiding the banner moves the title, the tabs
            // and the table up at the next pass.
            double height = 0;
            for (const auto& v : s->arrangedSubviews())
                if (!v->isHidden())
                    height += v->systemLayoutSizeFitting(ui::Size{w, 0}).height;
            place(s, {x, y, w, height});
            y += height;
        }
        if (auto r = row.lock()) {
            place(r, {x, y, w, kTabRowHeight});
            y += kTabRowHeight;
            std::vector<std::shared_ptr<ui::View>> shown;
            // Hidden tabs are left out of the division and keep their last frame. A width of 390
            // gives 130 to each of three visible tabs, or 195 to each of two.
            for (const auto& weak : tabs)
                if (auto tab = weak.lock(); tab && !tab->isHidden())
                    shown.push_back(tab);
            // With no visible tab the width is 0 rather than a division by zero, and the content
            // width below then becomes 0 too.
            const double tabWidth = shown.empty() ? 0 : w / static_cast<double>(shown.size());
            double tx = 0;
            for (const auto& tab : shown) {
                place(tab, {tx, 0, tabWidth, kTabRowHeight});
                tx += tabWidth;
            }
            // The visible tabs together span the row's width, so there is normally nothing to
            // scroll sideways. The size is written only when it differs from the current one.
            if (r->contentSize() != ui::Size{tx, kTabRowHeight})
                r->setContentSize(ui::Size{tx, kTabRowHeight});
        }
        // The height is cut off at zero, as a tall banner on a short screen could push y below the
        // bottom of the safe area.
        place(table, {x, y, w, std::max(0.0, area.origin.y + area.size.height - y)});
        // The centre is that of the full bounds, not of the safe area; 10 is half of the spinner's
        // side of 20.
        place(spinner, {bounds().size.width / 2 - 10, bounds().size.height / 2 - 10, 20, 20});
    }

private:
    // Only weak pointers match this template, since deduction looks through no conversion. A
    // shared pointer to a subclass converts to the base and takes the overload below, where this
    // one ends as well.
    template <class V> static void place(const std::weak_ptr<V>& weak, ui::Rect frame) { place(weak.lock(), frame); }
    static void place(const std::shared_ptr<ui::View>& v, ui::Rect frame) {
        // An unchanged frame is not written again, so a repeated pass with the same geometry
        // touches no subview.
        if (v && v->frame() != frame)
            v->setFrame(frame);
    }
};

// The constraint refers to the superview, so the view must already have been added to its
// container.
void fill(const std::shared_ptr<ui::View>& view) {
    view->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
}

} // namespace

struct VelkShowIndexAZViewControllerLayout {
    // The owner arrives untyped and is cast without a check, so it must be null or point to a
    // VelkShowIndexAZViewController. With null the same tree is built and returned, but no
    // controller fields are filled in.
    static std::vector<std::shared_ptr<ui::View>> build(void* owner) {
        auto root = std::make_shared<ShowIndexAZPageView>(ui::Environment::shared()->windowFrame());
        auto stack = ui::StackView::create();
        stack->setAxis(ui::LayoutAxis::vertical);
        // The design width until the first layout: the tabs' titles are measured against it.
        stack->setFrame(ui::Rect{0, 0, root->frame().size.width, kTitleHeight});
        auto title = plume::PlumeTextStyledLabel::create(ui::Rect{0, 0, 375, kTitleHeight});
        title->setIntrinsicContentSizeOverride(ui::Size{375, kTitleHeight});
        stack->addArrangedSubview(title);
        auto row = ui::ScrollView::create();
        auto allContainer = ui::View::create();
        auto allButton = ui::Button::create();
        auto adContainer = ui::View::create();
        auto adButton = ui::Button::create();
        auto ccContainer = ui::View::create();
        auto ccButton = ui::Button::create();
        auto table = ui::TableView::create(ui::Rect{}, ui::TableViewStyle::plain);
        auto spinner = ui::ActivityIndicatorView::create(ui::ActivityIndicatorStyle::medium);

        root->addSubview(stack);
        root->addSubview(row);
        for (auto& [container, button] : {std::pair{allContainer, allButton}, std::pair{adContainer, adButton},
                                          std::pair{ccContainer, ccButton}}) {
            // The button goes into its container before fill() ties its edges to it; the other way
            // round there would be no superview to tie to.
            row->addSubview(container);
            container->addSubview(button);
            fill(button);
        }
        root->addSubview(table);
        root->addSubview(spinner);

        // The locals end with this function. From then on the tree under root keeps the views
        // alive, and these weak references stay valid as long as it does.
        root->stack = stack;
        root->row = row;
        // This order is the order of the tabs from left to right in layoutSubviews().
        root->tabs = {allContainer, adContainer, ccContainer};
        root->table = table;
        root->spinner = spinner;

        if (auto controller = static_cast<VelkShowIndexAZViewController*>(owner)) {
            controller->stackView_ = stack;
            controller->titleLabel_ = title;
            controller->tableView_ = table;
            controller->allProgramsContainer_ = allContainer;
            controller->allProgramsButton_ = allButton;
            controller->audioDescriptionContainer_ = adContainer;
            controller->audioDescriptionButton_ = adButton;
            controller->ccContainer_ = ccContainer;
            controller->ccButton_ = ccButton;
            controller->activityIndicatorView_ = spinner;
            controller->scrollView_ = row;
        }
        return {root};
    }
};

void registerVelkShowIndexAZViewControllerLayout() {
    // The page is registered under the controller's own layout name, and the cell layouts are
    // registered along with it, so one call prepares the whole screen.
    ui::LayoutFactories::registerNib(VelkShowIndexAZViewController::layoutFileName,
                                     &VelkShowIndexAZViewControllerLayout::build);
    registerVelkShowIndexAZCellLayouts();
}

} // namespace tovix
