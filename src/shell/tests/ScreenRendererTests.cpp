// The screen as text: small trees rendered, the ids they get and keep.
#include <cctype>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/declarative/HostingController.hpp"
#include "platform/dispatch/RunLoop.hpp"
#include "platform/declarative/Node.hpp"
#include "platform/media/PlayerLayer.hpp"
#include "platform/media/QueuePlayer.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ProgressView.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/Switch.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "platform/vendor/imagecache/RecordingImageDownloader.hpp"
#include "platform/vendor/imagecache/WebImage.hpp"
#include "platform/vendor/imagecache/tests/ScopedImageDownloader.hpp"
#include "platform/vendor/toast/Toast.hpp"
#include "src/shell/ScreenRenderer.hpp"

namespace {

namespace ui = platform::ui;
using shell::ScreenRenderer;

// The labels made here share one frame at the origin, so the order of lines in a rendering comes
// from the order of the views, not from their position. The size matters too: a label without one
// stays drawn under a cover, as the "Sizeless" case shows.
std::shared_ptr<ui::Label> label(const std::string& text) {
    auto l = ui::Label::create({0, 0, 200, 20});
    l->setText(text);
    return l;
}

// No key is set here, so the renderer has to make one up from the button's place, such as
// "button1", and mark it as a guess. Tests that need a firm key use the overload that takes one.
std::shared_ptr<ui::Button> button(const std::string& title) {
    auto b = ui::Button::create(ui::ButtonType::system);
    b->setFrame({0, 0, 100, 44});
    b->setTitle(title, ui::ControlState::normal());
    return b;
}

// A button the app keys by its role where it makes it.
std::shared_ptr<ui::Button> button(const std::string& title, const std::string& key) {
    // The key is independent of the title, so two buttons can share a title and differ in key, and
    // a retitled button can stay the same element.
    auto b = button(title);
    b->setElementKey(key);
    return b;
}

// The content's first subview, a label made on first use, shows `text`.
void showText(ui::View& content, const std::string& text) {
    // A reused cell still has its label from the last time, so the label is made once and then
    // only its text changes.
    if (content.subviews().empty())
        content.addSubview(label(""));
    // The cast is unchecked: the first subview must be a label. Callers that add a rail or a
    // button to the same content therefore call this first and add theirs after it.
    std::static_pointer_cast<ui::Label>(content.subviews()[0])->setText(text);
}

// A reused cell's content with what it showed before taken out: the cell's views are made anew.
std::shared_ptr<ui::View> emptied(std::shared_ptr<ui::View> content) {
    // The loop walks a copy of the list, since taking a view out of its parent changes the list
    // the parent holds.
    for (const auto& v : std::vector<std::shared_ptr<ui::View>>(content->subviews()))
        v->removeFromSuperview();
    // Handed back so that a caller can clear a cell and keep its content view in one statement.
    return content;
}

// A horizontal rail of 100-point cards from the data source.
std::shared_ptr<ui::CollectionView> horizontalRail(ui::Rect frame,
                                                   std::shared_ptr<ui::CollectionViewDataSource> cards) {
    // The layout is complete before the rail is made with it. The rail does not choose its cards'
    // size: 100 by 100 points holds for whichever data source is given.
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->scrollDirection = ui::ScrollDirection::horizontal;
    // The scrolled runs further down fit a step of 110 points from card to card: cards start at 0,
    // 110, 220 and 330, so a rail 300 points wide shows three at offset 0 and the next three at
    // offset 330.
    layout->itemSize = {100, 100};
    auto rail = ui::CollectionView::create(frame, layout);
    // The data sources dequeue their cells under this same word, "card", so the two have to change
    // together.
    rail->registerClass<ui::CollectionViewCell>("card");
    // Callers also hold the data source themselves, in a `keep` list or as a member, for as long
    // as the rail is in use.
    rail->setDataSource(std::move(cards));
    return rail;
}

// A table of `rows` rows of 50 points whose cells show "Row N".
class Rows : public ui::TableViewDataSource {
public:
    explicit Rows(std::size_t rows) : rows_(rows) {}
    // The section is ignored, as the table has one section here; the count is the one thing that
    // differs between uses.
    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return rows_; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& ip) override {
        auto cell = table.dequeueReusableCell("row", ip);
        // The text is set on each fill, so a cell that comes back from another row does not keep
        // that row's number. Rows count from 0, while the renderer's footer counts from 1.
        showText(*cell->contentView(), "Row " + std::to_string(ip.row()));
        return cell;
    }

private:
    std::size_t rows_;
};

// It holds no state, so one instance can serve several rails at once; RailRows gives the same one
// to both of its rows.
class Cards : public ui::CollectionViewDataSource {
public:
    std::size_t numberOfItems(ui::CollectionView&, std::size_t) override { return 3; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& c, const ui::IndexPath& ip) override {
        auto cell = c.dequeueReusableCell("card", ip);
        showText(*cell->contentView(), "Card " + std::to_string(ip.item));
        return cell;
    }
};

// Two cards with a resume bar each: the first watched to 43 %, the second's bar hidden.
class ResumeCards : public ui::CollectionViewDataSource {
public:
    std::size_t numberOfItems(ui::CollectionView&, std::size_t) override { return 2; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& c, const ui::IndexPath& ip) override {
        auto cell = c.dequeueReusableCell("card", ip);
        // The views are made once per cell. Their order, label then bar, is what the indexes 0 and
        // 1 below depend on.
        if (cell->contentView()->subviews().empty()) {
            cell->contentView()->addSubview(label(""));
            cell->contentView()->addSubview(ui::ProgressView::create(ui::ProgressViewStyle::bar));
        }
        const auto& views = cell->contentView()->subviews();
        std::static_pointer_cast<ui::Label>(views[0])->setText("Episode " + std::to_string(ip.item + 1));
        auto bar = std::static_pointer_cast<ui::ProgressView>(views[1]);
        // 0.43 is expected to print as "43%" with four of the ten marks filled, "[====------]".
        bar->setProgress(ip.item == 0 ? 0.43f : 0.f);
        // Set on each fill, both ways, so that a cell reused for the other card does not keep the
        // wrong state. The second card's bar exists but must leave no trace in its text.
        bar->setHidden(ip.item != 0);
        return cell;
    }
};

// Poster cards: a picture and no words, the programme's title as the card's accessibility label
// (the second has a badge picture and a resume bar too; the third no label at all).
class PosterCards : public ui::CollectionViewDataSource {
public:
    std::size_t numberOfItems(ui::CollectionView&, std::size_t) override { return 3; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& c, const ui::IndexPath& ip) override {
        auto cell = c.dequeueReusableCell("card", ip);
        // Three views in a fixed order: the picture, the badge and the bar. The code after this
        // block reaches the last two by index.
        if (cell->contentView()->subviews().empty()) {
            cell->contentView()->addSubview(ui::ImageView::create(ui::Image::solid(ui::Color::white(), {10, 10})));
            cell->contentView()->addSubview(ui::ImageView::create(ui::Image::solid(ui::Color::black(), {4, 4})));
            cell->contentView()->addSubview(ui::ProgressView::create(ui::ProgressViewStyle::bar));
        }
        const auto& views = cell->contentView()->subviews();
        // The badge shows on the second card alone, yet no "<image>" is expected in that card's
        // text: its label speaks for its pictures.
        views[1]->setHidden(ip.item != 1);
        auto bar = std::static_pointer_cast<ui::ProgressView>(views[2]);
        // All three bars are at one half, so the "50%" on the second card alone proves that hidden
        // bars are skipped and not that they were empty.
        bar->setProgress(0.5f);
        bar->setHidden(ip.item != 1);
        cell->setIsAccessibilityElement(true);
        // The stray stops are deliberate input: "River Town. 5 episodes.. " is expected to read
        // "River Town, 5 episodes", and "Harbour Lights. " to lose its ending. The empty third
        // label makes that card fall back to its picture, "<image>".
        const char* labels[] = {"Harbour Lights. ", "River Town. 5 episodes.. ", ""};
        cell->setAccessibilityLabel(std::string(labels[ip.item]));
        return cell;
    }
};

// A table of two rows, each a heading and a rail of cards (as a home page lays rails out).
class RailRows : public ui::TableViewDataSource {
public:
    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return 2; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& ip) override {
        auto cell = table.dequeueReusableCell("rail", ip);
        auto content = cell->contentView();
        // Asked before showText runs, because showText adds the heading's label. Asked after it,
        // the content would not be empty and the rail would never be added.
        const bool fresh = content->subviews().empty();
        showText(*content, "Rail " + std::to_string(ip.row()));
        // Added once per cell, below the 20-point heading. A reused cell keeps its rail, and the
        // rails of both rows read the same cards.
        if (fresh)
            content->addSubview(horizontalRail({0, 20, 390, 120}, cards_));
        return cell;
    }

private:
    // Owned here so that the cards live as long as the table's data source, which the scene keeps.
    std::shared_ptr<Cards> cards_ = std::make_shared<Cards>();
};

// A view that fills the phone's window with an opaque background.
std::shared_ptr<ui::View> cover(ui::Rect frame = {0, 0, 390, 844}) {
    // The default frame is the whole phone window, 390 by 844 points. A smaller frame lets the
    // cover cases leave part of a view uncovered.
    auto v = ui::View::create(frame);
    // The colour is what makes the view a cover: the same frame without one leaves what is behind
    // it drawn.
    v->setBackgroundColor(ui::Color::white());
    return v;
}

// Cards with no text of their own, named by their accessibility label.
class LabelledCards : public ui::CollectionViewDataSource {
public:
    std::size_t numberOfItems(ui::CollectionView&, std::size_t) override { return 2; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& c, const ui::IndexPath& ip) override {
        auto cell = c.dequeueReusableCell("card", ip);
        // The cell's content stays empty, so the label is the one source of text. Items count from
        // 0 and the labels from 1: item 0 is "Show 1".
        cell->setAccessibilityLabel("Show " + std::to_string(ip.item + 1));
        return cell;
    }
};

// Cards with a control each (as a featured card's "WATCH").
class CardsWithButtons : public ui::CollectionViewDataSource {
public:
    std::size_t numberOfItems(ui::CollectionView&, std::size_t) override { return 2; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& c, const ui::IndexPath& ip) override {
        auto cell = c.dequeueReusableCell("card", ip);
        // Taken before showText puts a label in the content; after that the test for emptiness
        // would fail and no card would get its button.
        const bool fresh = cell->contentView()->subviews().empty();
        showText(*cell->contentView(), "Card " + std::to_string(ip.item));
        if (fresh) {
            auto watch = ui::Button::create(ui::ButtonType::system);
            watch->setFrame({0, 50, 80, 30});
            // The button has no title, so its line reads from this label. It is drawn below the
            // rail under a number of its own, after the numbers of the cards: cards 1 and 2,
            // buttons 3 and 4.
            watch->setAccessibilityLabel("WATCH");
            cell->contentView()->addSubview(watch);
        }
        cell->setAccessibilityIdentifier("featured." + std::to_string(ip.item));
        return cell;
    }
};

// A grid of two cards under a section header with its own button.
class HeadedCards : public ui::CollectionViewDataSource {
public:
    std::size_t numberOfItems(ui::CollectionView&, std::size_t) override { return 2; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& c, const ui::IndexPath& ip) override {
        auto cell = c.dequeueReusableCell("card", ip);
        cell->setAccessibilityLabel("Show " + std::to_string(ip.item + 1));
        return cell;
    }
    std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElement(ui::CollectionView& c,
                                                                            const std::string& kind,
                                                                            const ui::IndexPath& ip) override {
        // The kind passed in goes back into the dequeue, so the header comes from the class
        // registered for that kind under the name "header"; a grid using this source must have
        // made that registration.
        auto header = c.dequeueReusableSupplementaryView(kind, "header", ip);
        // A reused header already has its title and button; adding them again would draw them
        // twice.
        if (header->subviews().empty()) {
            header->addSubview(label("History"));
            header->addSubview(button("CLEAR"));
        }
        return header;
    }
};

// What a rendering test holds on to: the window, its first root controller and the objects that
// must outlive the build step.
struct Scene {
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> root;
    // Pointers to void can hold data sources of any class. Some cases read an entry back by its
    // position, so the order of the pushes counts there.
    std::vector<std::shared_ptr<void>> keep;
    // This is the view of the root made with the scene. After a test gives the window another
    // root, it still returns the first one's view.
    ui::View& view() { return *root->view(); }
};

// The slide-out menu behind the front view, the front's left edge at `frontX`: the front view
// has no colour, its content has.
void addMenuAndFront(Scene& s, double frontX) {
    // The menu goes in first, so the front is drawn over it. At `frontX` 0 the front covers the
    // menu's 300 points and "Channels" is gone; at 300 the front starts where the menu ends and
    // both are drawn.
    auto menu = ui::View::create({0, 0, 300, 844});
    menu->addSubview(label("Channels"));
    auto front = ui::View::create({frontX, 0, 390, 844});
    // The front view itself is uncoloured, so the covering has to be found in its child. This is
    // the case of an opaque subtree standing for its colourless parent.
    auto content = cover();
    content->addSubview(label("Home"));
    front->addSubview(content);
    s.view().addSubview(menu);
    s.view().addSubview(front);
}

// A horizontal rail of 100-point cards from the data source, kept alive by the scene.
void addRail(Scene& s, std::shared_ptr<ui::CollectionViewDataSource> cards) {
    // The scene takes its reference before the rail is made, so the cards live on after the case's
    // build function has returned.
    s.keep.push_back(cards);
    s.view().addSubview(horizontalRail({0, 0, 390, 120}, cards));
}

// A table of two 150-point rail rows filling the top of the screen.
std::shared_ptr<ui::TableView> addRailRows(Scene& s) {
    auto rows = std::make_shared<RailRows>();
    s.keep.push_back(rows);
    // Both rows fit: two times 150 is 300 of the table's 400 points. In a row the heading takes
    // the first 20 points and the rail the next 120.
    auto table = ui::TableView::create({0, 0, 390, 400});
    table->registerClass<ui::TableViewCell>("rail");
    table->rowHeight = 150;
    table->setDataSource(rows);
    s.view().addSubview(table);
    // Returned for the case that scrolls the table after it is built.
    return table;
}

// One screen and the text expected of it. `build` works on a scene whose window is already
// visible, and the run loop is emptied after it, so a case needs no layout calls of its own unless
// it scrolls.
struct RenderCase {
    std::string name;
    std::function<void(Scene&)> build;
    std::string expected;
    // The width at which lines wrap. The tablet case sets 120, which keeps a line of 101
    // characters whole that breaks at 80.
    std::size_t columns = 80;
};

// GoogleTest finds this by argument type and prints a failing case by its name; without it the
// struct would be shown as raw bytes.
void PrintTo(const RenderCase& c, std::ostream* os) {
    *os << c.name;
}

// The expected texts list the screen in drawing order. Numbers start at 1 and go to elements that
// take a command, so plain labels, images and progress bars have none.
const RenderCase kCases[] = {
    {"LabelsAndButtonsInOrder",
     [](Scene& s) {
         s.view().addSubview(label("Hello"));
         s.view().addSubview(button("Play"));
         s.view().addSubview(button("Later"));
     },
     "Hello\n[1] Play\n[2] Later\n"},
    {"HiddenAndTransparentViewsAreLeftOut",
     [](Scene& s) {
         auto hidden = label("Hidden");
         hidden->setHidden(true);
         auto clear = button("Clear");
         clear->setAlpha(0);
         auto container = ui::View::create({0, 0, 100, 100});
         // The label inside is not hidden itself; it has to disappear because its parent is.
         container->setHidden(true);
         container->addSubview(label("Inside hidden"));
         s.view().addSubview(hidden);
         s.view().addSubview(clear);
         s.view().addSubview(container);
         s.view().addSubview(label("Shown"));
     },
     "Shown\n"},
    {"DisabledAndSelectedButtonsSaySo",
     [](Scene& s) {
         auto off = button("Download");
         // A disabled button is still listed and still takes a number, with its state after the
         // title.
         off->setEnabled(false);
         auto on = button("Saved");
         on->setSelected(true);
         s.view().addSubview(off);
         s.view().addSubview(on);
     },
     "[1] Download (disabled)\n[2] Saved (selected)\n"},
    {"ImagesByNameOrAddress",
     [](Scene& s) {
         auto image = ui::Image::solid(ui::Color::white(), {10, 10});
         auto view = ui::ImageView::create(image);
         s.view().addSubview(view);
         // An image view with no picture gives no line at all, while a picture with neither name
         // nor address reads "<image>".
         auto empty = ui::ImageView::create(ui::Rect{0, 0, 10, 10});
         s.view().addSubview(empty);
     },
     "<image>\n"},
    {"TextFieldsShowTextPlaceholderAndMaskSecrets",
     [](Scene& s) {
         auto email = ui::TextField::create({0, 0, 200, 30});
         email->setPlaceholder("E-mail");
         auto password = ui::TextField::create({0, 0, 200, 30});
         password->setPlaceholder("Password");
         password->setSecureTextEntry(true);
         // The text is masked letter for letter: "secret" gives six stars. Once there is text, the
         // placeholder serves as the field's name and is not repeated in brackets, as it is for
         // the empty e-mail field.
         password->setText("secret");
         s.view().addSubview(email);
         s.view().addSubview(password);
     },
     "[1] E-mail: [] (E-mail)\n[2] Password: [******]\n"},
    {"SwitchesAndProgress",
     [](Scene& s) {
         auto sw = ui::Switch::create();
         sw->setAccessibilityLabel("Autoplay");
         // The switch has no text of its own, so its line is its label followed by its state.
         sw->setOn(true);
         auto progress = ui::ProgressView::create();
         // 0.4 fills four of the ten marks. The bar takes no command, so it has no number.
         progress->setProgress(0.4f);
         s.view().addSubview(sw);
         s.view().addSubview(progress);
     },
     "[1] Autoplay (on)\n[====------] 40%\n"},
    {"StackArrangedViewsInOrder",
     [](Scene& s) {
         auto stack = ui::StackView::create();
         stack->addArrangedSubview(label("First"));
         stack->addArrangedSubview(button("Second"));
         // Put in last but at position 0, so the expected order follows the arrangement and not
         // the order of the calls.
         stack->insertArrangedSubview(label("Zeroth"), 0);
         s.view().addSubview(stack);
     },
     "Zeroth\nFirst\n[1] Second\n"},
    {"TableShowsTheRowsInItsWindowAndWhereTheRestAre",
     [](Scene& s) {
         // A hundred rows of 50 points in a table 200 points high: four are in view, and the
         // footer must give the full count, "rows 1-4 of 100".
         auto rows = std::make_shared<Rows>(100);
         s.keep.push_back(rows);
         auto table = ui::TableView::create({0, 0, 390, 200});
         table->registerClass<ui::TableViewCell>("row");
         table->rowHeight = 50;
         table->setDataSource(rows);
         s.view().addSubview(table);
     },
     "[1] Row 0\n[2] Row 1\n[3] Row 2\n[4] Row 3\n-- rows 1-4 of 100, scroll down for more --\n"},
    {"HorizontalCollectionIsOneRail", [](Scene& s) { addRail(s, std::make_shared<Cards>()); },
     "rail: [1] Card 0 | [2] Card 1 | [3] Card 2\n"},
    {"ACardsShownResumeBarIsPartOfItsLine", [](Scene& s) { addRail(s, std::make_shared<ResumeCards>()); },
     "rail: [1] Episode 1 · [====------] 43% | [2] Episode 2\n"},
    {"APictureCardReadsByItsAccessibilityLabel", [](Scene& s) { addRail(s, std::make_shared<PosterCards>()); },
     "rail: [1] Harbour Lights | [2] River Town, 5 episodes \u00b7 [=====-----] 50% | [3]\n  <image>\n"},
    {"RailsInsideTableRowsListTheirCards", [](Scene& s) { addRailRows(s); },
     "Rail 0\nrail: [1] Card 0 | [2] Card 1 | [3] Card 2\nRail 1\nrail: [4] Card 0 | [5] Card 1 | [6] Card "
     "2\n"},
    {"ARailWhoseRowIsPartlyScrolledOffListsItsCards",
     [](Scene& s) {
         auto table = addRailRows(s);
         // The rows are laid out before the scroll, so that the table has content to move. At
         // offset 60 the heading, 0 to 20, is gone and the rail, 20 to 140, has lost its first 40
         // points; its cards are still all listed.
         platform::dispatch::RunLoop::main().runUntilIdle();
         // The first row's heading and the top of its rail are above the table's window.
         table->setContentOffset({0, 60}, false);
     },
     "rail: [1] Card 0 | [2] Card 1 | [3] Card 2\nRail 1\nrail: [4] Card 0 | [5] Card 1 | [6] Card 2\n"},
    {"TappableViewsAndCustomActionsGetIds",
     [](Scene& s) {
         auto tile = ui::View::create({0, 0, 100, 100});
         tile->addSubview(label("Harbour Lights"));
         // The recognizer is what earns the tile a number; the label inside gives the name and
         // gets no line of its own.
         tile->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>());
         auto actioned = label("Episode 1");
         // A label takes no command by itself. An action offered to the viewer makes it an
         // element, and the action's name is listed after its text.
         actioned->setAccessibilityCustomActions(
             {ui::AccessibilityCustomAction::create("Play", [](ui::AccessibilityCustomAction&) { return true; })});
         s.view().addSubview(tile);
         s.view().addSubview(actioned);
     },
     "[1] Harbour Lights\n[2] Episode 1 (actions: Play)\n"},
    {"AnOpaqueViewDrawnAfterAViewCoversIt",
     [](Scene& s) {
         s.view().addSubview(label("Behind"));
         // Added after the label and opaque over the whole window, so "Behind" is dropped; the
         // cover's own label stays, being drawn above it.
         auto front = cover();
         front->addSubview(label("Front"));
         s.view().addSubview(front);
     },
     "Front\n"},
    {"ASiblingsOpaqueSubtreeCoversToo", [](Scene& s) { addMenuAndFront(s, 0); }, "Home\n"},
    {"AnOpenMenuBesideTheFrontViewIsDrawn", [](Scene& s) { addMenuAndFront(s, 300); }, "Channels\nHome\n"},
    {"TranslucentClearAndPartCoversLeaveTheViewDrawn",
     [](Scene& s) {
         s.view().addSubview(label("Behind"));
         auto tinted = cover();
         // Each of the five views misses one condition of a cover: a see-through colour, a faded
         // view, a view declared not opaque, no colour, and a frame that does not reach the whole
         // label. Together they must leave "Behind" drawn.
         tinted->setBackgroundColor(ui::Color::grey(0, 0.5));
         auto faded = cover();
         faded->setAlpha(0.5);
         auto notOpaque = cover();
         notOpaque->setOpaque(false);
         auto uncoloured = ui::View::create({0, 0, 390, 844});
         // The label spans 0 to 20 points and this view starts at 10, so half of the label stays
         // in sight and it is still read.
         auto lower = cover({0, 10, 390, 834});
         for (const auto& v : {tinted, faded, notOpaque, uncoloured, lower})
             s.view().addSubview(v);
     },
     "Behind\n"},
    {"ACoverDrawnBeforeIsNoCover",
     [](Scene& s) {
         // The same two views as in a covering case, in the other order: the label comes later and
         // is drawn on top.
         s.view().addSubview(cover());
         s.view().addSubview(label("Above"));
     },
     "Above\n"},
    {"AViewOfNoSizeIsLeftToItsAncestors",
     [](Scene& s) {
         // Made without a frame, so there is no area a cover could be compared with; the label is
         // kept even though a full cover follows.
         auto sizeless = ui::Label::create();
         sizeless->setText("Sizeless");
         s.view().addSubview(sizeless);
         s.view().addSubview(cover());
     },
     "Sizeless\n"},
    {"ABlankTitledButtonReadsItsLabelOrIdentifier",
     [](Scene& s) {
         // A title of spaces counts as none, so the label is read instead. The second button has
         // no label either and falls back to its identifier, set in brackets to show that it is no
         // text of the screen.
         auto play = button("  ");
         play->setAccessibilityLabel("Play episode");
         auto close = ui::Button::create(ui::ButtonType::custom);
         close->setAccessibilityIdentifier("player.close");
         s.view().addSubview(play);
         s.view().addSubview(close);
     },
     "[1] Play episode\n[2] (player.close)\n"},
    {"AnUntitledButtonInsideOneElementReadsThatElement",
     [](Scene& s) {
         // A play control: one element for the viewer, its button, icon and titles inside.
         auto control = [](const std::vector<std::string>& titles) {
             // Builds a view with an untitled button over its whole area and, after it, a label
             // for each title. The callers then change whether it is one element and whether it is
             // labelled.
             auto view = ui::View::create({0, 0, 200, 44});
             view->setIsAccessibilityElement(true);
             view->addSubview(ui::Button::create(ui::ButtonType::custom));
             // At this point the last subview is the button, because the labels are added in the
             // loop that follows.
             view->subviews().back()->setFrame({0, 0, 200, 44});
             for (const auto& t : titles)
                 view->addSubview(label(t));
             return view;
         };
         // One element with a label: the button reads the label, and there are no titles to draw.
         auto labelled = control({});
         labelled->setAccessibilityLabel("Play Harbour Lights");
         s.view().addSubview(labelled);
         // One element without a label: its button reads the titles joined, "WATCH · 29m", and the
         // two labels still get lines of their own.
         s.view().addSubview(control({"WATCH", "29m"}));
         // Not one element, but labelled for the viewer (a picker): its label.
         auto picker = control({"Series"});
         picker->setIsAccessibilityElement(false);
         // The two spaces inside the label are kept as they stand in the expected line.
         picker->setAccessibilityLabel("Series 2  selected");
         s.view().addSubview(picker);
         // Neither: the titles drawn with it.
         auto plain = control({"Later"});
         // Neither one element nor labelled: the button still reads the title beside it, "Later",
         // so the word comes twice, once with the number and once as the label.
         plain->setIsAccessibilityElement(false);
         s.view().addSubview(plain);
         // Nothing around it but the screen: its kind.
         s.view().addSubview(ui::Button::create(ui::ButtonType::custom));
         // This button lies directly on the screen, so no view around it can lend a name and it
         // reads "(button)". Its frame is clear of the controls above.
         s.view().subviews().back()->setFrame({0, 300, 100, 44});
     },
     "[1] Play Harbour Lights\n[2] WATCH · 29m\nWATCH\n29m\n[3] Series 2  selected\nSeries\n[4] "
     "Later\nLater\n"
     "[5] (button)\n"},
    {"AnImageWithALabelReadsTheLabel",
     [](Scene& s) {
         auto image = ui::ImageView::create(ui::Image::solid(ui::Color::white(), {10, 10}));
         // The label takes the place of the word "image" between the angle brackets; the picture
         // itself has no name to read.
         image->setAccessibilityLabel("Harbour Lights");
         s.view().addSubview(image);
     },
     "<Harbour Lights>\n"},
    {"ACardWithoutTextsReadsItsLabel", [](Scene& s) { addRail(s, std::make_shared<LabelledCards>()); },
     "rail: [1] Show 1 | [2] Show 2\n"},
    {"ControlsInsideRailCardsHaveIdsOfTheirOwn",
     [](Scene& s) { addRail(s, std::make_shared<CardsWithButtons>()); },
     "rail: [1] Card 0 | [2] Card 1\n  [3] WATCH\n  [4] WATCH\n"},
    {"AGridReadsItsSectionHeaderAboveItsCards",
     [](Scene& s) {
         auto cards = std::make_shared<HeadedCards>();
         s.keep.push_back(cards);
         auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
         // Cards as wide as the grid stand one below the other, so they are listed a line each and
         // not as a rail. The 60-point header and two cards need 260 of the 600 points.
         layout->itemSize = {390, 100};
         layout->headerReferenceSize = {390, 60};
         auto grid = ui::CollectionView::create({0, 0, 390, 600}, layout);
         grid->registerClass<ui::CollectionViewCell>("card");
         // Registered for the header kind under the name the data source dequeues. The header's
         // button is numbered before the cards because it is drawn above them.
         grid->registerClass<ui::CollectionReusableView>(ui::CollectionView::elementKindSectionHeader, "header");
         grid->setDataSource(cards);
         s.view().addSubview(grid);
     },
     "History\n[1] CLEAR\n[2] Show 1\n[3] Show 2\n"},
    {"AListUnderABackgroundTapReadsItsEntriesOneByOne",
     [](Scene& s) {
         // The browse page: a tap anywhere only puts the keyboard away.
         auto page = ui::View::create({0, 0, 390, 600});
         // A tap on the page would make the whole page one element if it were treated like a tile.
         // Since it holds a list, it takes no number and the entries are read singly.
         page->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>());
         auto cards = std::make_shared<LabelledCards>();
         s.keep.push_back(cards);
         auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
         layout->itemSize = {390, 100};
         auto grid = ui::CollectionView::create({0, 0, 390, 600}, layout);
         grid->registerClass<ui::CollectionViewCell>("card");
         grid->setDataSource(cards);
         page->addSubview(grid);
         s.view().addSubview(page);
     },
     "[1] Show 1\n[2] Show 2\n"},
    {"AControlMadeOfButtonsListsThemBelowIt",
     [](Scene& s) {
         // A tab row: one control, a button per tab.
         auto tabs = ui::Control::create({0, 0, 390, 48});
         auto programs = button("PROGRAMS");
         auto episodes = button("EPISODES");
         // Moved to the right of the first tab, so that the two buttons do not lie on top of each
         // other.
         episodes->setFrame({100, 0, 100, 44});
         tabs->addSubview(programs);
         tabs->addSubview(episodes);
         s.view().addSubview(tabs);
     },
     "[1] PROGRAMS EPISODES\n  [2] PROGRAMS\n  [3] EPISODES\n"},
    {"ARailFoldedToNoHeightIsNotDrawn",
     [](Scene& s) {
         addRail(s, std::make_shared<Cards>());
         // The rail was just added, so it is the last subview. With no height its cards are out of
         // sight, and the result is the text for an empty screen.
         s.view().subviews().back()->setFrame({0, 0, 390, 0});
     },
     "(nothing on screen)\n"},
    {"LongTextWrapsAtThePhoneWidth",
     [](Scene& s) { s.view().addSubview(label(std::string(50, 'a') + " " + std::string(50, 'b'))); },
     std::string(50, 'a') + "\n  " + std::string(50, 'b') + "\n"},
    {"TabletWidthKeepsLongerLines",
     [](Scene& s) { s.view().addSubview(label(std::string(50, 'a') + " " + std::string(50, 'b'))); },
     std::string(50, 'a') + " " + std::string(50, 'b') + "\n", 120},
};

class ScreenRendering : public platform::ui::tests::UiTest, public ::testing::WithParamInterface<RenderCase> {};

// The root is set before the window is shown. The scene is returned by value, but its members are
// shared pointers, so the copies refer to one window and one root.
Scene makeScene() {
    Scene s;
    s.window = ui::Window::create();
    s.root = ui::ViewController::create();
    s.window->setRootViewController(s.root);
    s.window->makeKeyAndVisible();
    return s;
}

// A fresh renderer starts its numbers at 1 for each case. The run loop is emptied first, so tables
// and rails have made their cells by the time they are read.
TEST_P(ScreenRendering, RendersTheVisibleTree) {
    auto scene = makeScene();
    GetParam().build(scene);
    runUntilIdle();
    ScreenRenderer renderer;
    EXPECT_EQ(renderer.render(scene.window, {GetParam().columns}), GetParam().expected);
}

// The names come from the cases themselves, so they have to be distinct and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Trees, ScreenRendering, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

class ScreenChrome : public platform::ui::tests::UiTest {};

TEST_F(ScreenChrome, AnEmptyNavigationTitleDrawsNoBars) {
    auto scene = makeScene();
    auto first = ui::ViewController::create();
    auto second = ui::ViewController::create();
    // A title of one space counts as empty: after the push just the back button is drawn, with no
    // "==" around a blank.
    second->navigationItem().title = std::string(" ");
    auto nav = ui::NavigationController::create(first);
    scene.window->setRootViewController(nav);
    runUntilIdle();
    ScreenRenderer renderer;
    // The same renderer draws both screens. The first has no elements and uses up no number, so
    // the back button gets 1.
    EXPECT_EQ(renderer.render(scene.window), "(nothing on screen)\n");
    nav->pushViewController(second, false);
    runUntilIdle();
    EXPECT_EQ(renderer.render(scene.window), "[1] < Back\n");
}

TEST_F(ScreenChrome, AFullScreenPresentedControllerCoversTheScreenBelow) {
    auto scene = makeScene();
    scene.view().addSubview(button("Behind"));
    auto player = ui::ViewController::create();
    player->modalPresentationStyle = ui::ModalPresentationStyle::fullScreen;
    // The colour makes the presented screen cover what is under it; "Behind" is then neither drawn
    // nor numbered, and "Close" gets 1.
    player->view()->setBackgroundColor(ui::Color::black());
    player->view()->addSubview(button("Close"));
    scene.root->present(player, false, nullptr);
    runUntilIdle();
    ScreenRenderer renderer;
    EXPECT_EQ(renderer.render(scene.window), "[1] Close\n");
}

TEST_F(ScreenChrome, KeysNameElementsByTheirPlaceAndTheTreePrintsThem) {
    auto scene = makeScene();
    // The root's identifier goes in front of the keys given inside it: "play" becomes "home.play".
    // The close button has an identifier of its own and keeps it without the prefix.
    scene.view().setAccessibilityIdentifier("home");
    auto close = button("X");
    close->setAccessibilityIdentifier("player.close");
    scene.view().addSubview(close);
    // Two buttons the app keys alike: the second is told apart by its count.
    scene.view().addSubview(button("Play", "play"));
    scene.view().addSubview(button("Play", "play"));
    runUntilIdle();
    ScreenRenderer renderer;
    EXPECT_EQ(renderer.render(scene.window), "[1] X\n[2] Play\n[3] Play\n");
    EXPECT_EQ(renderer.idOf("player.close"), 1);
    EXPECT_EQ(renderer.idOf("home.play"), 2);
    // The count starts with the second of equal keys, so the first stays "home.play" whether or
    // not another follows.
    EXPECT_EQ(renderer.idOf("home.play#2"), 3);
    ASSERT_TRUE(renderer.target("player.close"));
    // The element refers to its view weakly, so the view is locked before it is compared.
    EXPECT_EQ(renderer.target("player.close")->as<shell::ViewElement>()->view.lock(), close);
    // A key that is not on the screen gives an empty result and not some near match.
    EXPECT_FALSE(renderer.target("home.stop"));
    auto tree = renderer.tree(scene.window);
    EXPECT_NE(tree.find("[1] player.close"), std::string::npos) << tree;
    EXPECT_NE(tree.find("[2] home.play"), std::string::npos) << tree;
}

// Three lettered sections of two 50-point rows under 30-point headers, with index titles.
class Lettered : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // The sections, the row texts and the index titles are made from this one list, so title
    // number i belongs to section i.
    std::vector<std::string> letters{"#", "A", "B"};
    std::size_t numberOfSections(ui::TableView&) override { return letters.size(); }
    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return 2; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& ip) override {
        auto cell = table.dequeueReusableCell("row", ip);
        if (cell->contentView()->subviews().empty())
            cell->contentView()->addSubview(label(""));
        // The text is the section's letter and the row's number in it: section 1, row 1 is "A1".
        std::static_pointer_cast<ui::Label>(cell->contentView()->subviews()[0])
            ->setText(letters[ip.section] + std::to_string(ip.row()));
        return cell;
    }
    // These are what make the renderer print an "index:" line above the table, its titles numbered
    // before the rows.
    std::optional<std::vector<std::string>> sectionIndexTitles(ui::TableView&) override { return letters; }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, std::size_t section) override {
        auto header = ui::View::create(ui::Rect{0, 0, 390, 30});
        header->addSubview(label("Section " + letters[section]));
        return header;
    }
    // Equal to the height of the view above; the offsets worked out in the test rest on 30 points
    // for a header and 50 for a row.
    std::optional<double> heightForHeader(ui::TableView&, std::size_t) override { return 30; }
};

TEST_F(ScreenChrome, ATableWithIndexTitlesGetsAnIndexLineWhoseTitlesJump) {
    auto scene = makeScene();
    // One object serves as data source and as delegate, and this pointer keeps it alive during the
    // test.
    auto lettered = std::make_shared<Lettered>();
    // 160 points: the first section (30 + 100) and the second's header.
    auto table = ui::TableView::create({0, 0, 390, 160});
    table->rowHeight = 50;
    table->registerClass<ui::TableViewCell>("row");
    table->setDataSource(lettered);
    table->setDelegate(lettered);
    scene.view().addSubview(table);
    runUntilIdle();
    ScreenRenderer renderer;
    // Numbers 1 to 3 go to the index titles and 4 and 5 to the rows in view. Section headers are
    // plain text and get none.
    EXPECT_EQ(renderer.render(scene.window),
              "index: [1] # [2] A [3] B\nSection #\n[4] #0\n[5] #1\nSection A\n-- rows 1-2 of 6, scroll down for more --\n")
        << "a header whose rows are below the window still comes in its section's place";
    // A letter is its key; a title with no word is its place, the shell's guess.
    EXPECT_EQ(renderer.target(2)->key, "index.a");
    EXPECT_FALSE(renderer.target(2)->guessed);
    // "#" holds no letter or digit to build a key from, so its position 0 stands in, and the key
    // counts as a guess. "A" gives "index.a".
    EXPECT_EQ(renderer.target(1)->key, "index.0");
    EXPECT_TRUE(renderer.target(1)->guessed);
    auto b = renderer.target(3);
    ASSERT_TRUE(b && b->as<shell::IndexTitleElement>());
    EXPECT_EQ(b->as<shell::IndexTitleElement>()->index, 2u);
    EXPECT_EQ(b->title, "B");
    // The tap uses the index stored in the element, which shows that the element carries enough to
    // act on the table.
    ASSERT_TRUE(table->tapSectionIndexTitle(b->as<shell::IndexTitleElement>()->index));
    runUntilIdle();
    // B's header is at 260 but the content ends at 390: the jump stops at 230, A1 still in view.
    EXPECT_EQ(table->contentOffset().y, 230);
    // A1 is the fourth of the six rows, hence "rows 4-6". A0 was never drawn and took no number,
    // so A1 follows on from 5 with 6.
    EXPECT_EQ(renderer.render(scene.window), "index: [1] # [2] A [3] B\n[6] A1\nSection B\n[7] B0\n[8] B1\n-- rows 4-6 of 6, scroll up for more --\n");
}

// The key the app gives an entry for its title ("Harbour Lights": "harbour-lights").
std::string keyOf(const std::string& title) {
    std::string key;
    // Spaces become hyphens and letters become lower case; other characters stay. The cast to
    // unsigned char is needed because tolower is undefined for negative values, which a plain char
    // can have.
    for (char c : title)
        key += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// A table whose rows show the titles of a list the test edits.
class Titles : public ui::TableViewDataSource {
public:
    // The table does not watch this list: after changing it a test calls reloadData, which fills
    // the cells again.
    std::vector<std::string> titles;
    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return titles.size(); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& ip) override {
        auto cell = table.dequeueReusableCell("row", ip);
        if (cell->contentView()->subviews().empty())
            cell->contentView()->addSubview(label(""));
        std::static_pointer_cast<ui::Label>(cell->contentView()->subviews()[0])->setText(titles[ip.row()]);
        // As the app's lists name their cells: by place; and key them by the item they show.
        cell->setAccessibilityIdentifier("standardCell_0_" + std::to_string(ip.row()));
        // Written on each fill, so a reused cell takes the key of the item it shows now: a cell
        // that went from "A" to "New" has the key "new".
        cell->setElementKey(keyOf(titles[ip.row()]));
        return cell;
    }
};

// A screen of two buttons above a table of two rows, "A" and "B".
struct IdScene {
    // Made before the constructor's body runs, so the body can add views to a window that is
    // already visible.
    Scene scene = makeScene();
    std::shared_ptr<Titles> titles = std::make_shared<Titles>();
    // It starts at 100 points, below the buttons, and is 400 high: room for eight rows of 50, so
    // none of the edits pushes a row out of view.
    std::shared_ptr<ui::TableView> table = ui::TableView::create({0, 100, 390, 400});

    IdScene() {
        scene.view().addSubview(button("Play", "play"));
        scene.view().addSubview(button("Later", "later"));
        // Filled before the table gets its data source, so the first layout already finds two
        // rows.
        titles->titles = {"A", "B"};
        table->registerClass<ui::TableViewCell>("row");
        table->rowHeight = 50;
        table->setDataSource(titles);
        scene.view().addSubview(table);
    }
};

// The edit also receives the renderer, because some cases must draw in between: an element takes a
// number only when it is drawn.
struct IdCase {
    std::string name;
    // The edit (it may draw the screen on the way, as the shell does after each command).
    std::function<void(IdScene&, ScreenRenderer&)> edit;
    std::string expected;
};
void PrintTo(const IdCase& c, std::ostream* os) {
    *os << c.name;
}

class IdStability : public platform::ui::tests::UiTest, public ::testing::WithParamInterface<IdCase> {};

// The first rendering is asserted, since the expected texts make sense only if Play, Later, A and
// B start out as 1 to 4. The edit then works on that same scene and renderer.
TEST_P(IdStability, IdsFollowTheirElements) {
    IdScene s;
    runUntilIdle();
    ScreenRenderer renderer;
    ASSERT_EQ(renderer.render(s.scene.window), "[1] Play\n[2] Later\n[3] A\n[4] B\n");
    // The renderer is not replaced after the edit; what it remembers from the first rendering is
    // what is being tested.
    GetParam().edit(s, renderer);
    runUntilIdle();
    renderer.render(s.scene.window); // a redraw between changes nothing
    EXPECT_EQ(renderer.render(s.scene.window), GetParam().expected);
}

// In the expected texts an old number marks a surviving element and 5 or more marks one that was
// new after the first rendering. The order of the lines follows the screen and not the numbers.
INSTANTIATE_TEST_SUITE_P(
    Edits, IdStability,
    ::testing::Values(
        IdCase{"ARedrawKeepsThem", [](IdScene&, ScreenRenderer&) {}, "[1] Play\n[2] Later\n[3] A\n[4] B\n"},
        IdCase{"ARowInsertedAboveTakesTheNextId",
               [](IdScene& s, ScreenRenderer&) {
                   // The new row is first on the screen but gets 5, the next free number. "A" and
                   // "B" each move one place down and keep 3 and 4.
                   s.titles->titles.insert(s.titles->titles.begin(), "New");
                   s.table->reloadData();
               },
               "[1] Play\n[2] Later\n[5] New\n[3] A\n[4] B\n"},
        IdCase{"AReusedCellShowingAnotherItemIsANewElement",
               [](IdScene& s, ScreenRenderer&) {
                   // The row stays in place and may well use the same cell, but its key changes
                   // from "a" to "c". Number 3 is left unused and not handed to "C".
                   s.titles->titles[0] = "C";
                   s.table->reloadData();
               },
               "[1] Play\n[2] Later\n[5] C\n[4] B\n"},
        IdCase{"ARebuiltButtonInTheSamePlaceKeepsItsId",
               [](IdScene& s, ScreenRenderer&) {
                   // A width switch that makes the controls anew.
                   s.scene.view().subviews()[0]->removeFromSuperview();
                   // A different button object with the same key in the same place: it is expected
                   // to take over number 1.
                   s.scene.view().insertSubview(button("Play", "play"), 0);
               },
               "[1] Play\n[2] Later\n[3] A\n[4] B\n"},
        IdCase{"AWidthSwitchKeepsThem",
               [](IdScene& s, ScreenRenderer&) {
                   // The window, the root view and the table all change size. No key depends on a
                   // size, so the numbers must not move.
                   s.scene.window->setFrame({0, 0, 1024, 768});
                   s.scene.view().setFrame({0, 0, 1024, 768});
                   s.table->setFrame({0, 100, 1024, 600});
               },
               "[1] Play\n[2] Later\n[3] A\n[4] B\n"},
        IdCase{"AnAlertShownThenDismissedKeepsThem",
               [](IdScene& s, ScreenRenderer& renderer) {
                   auto alert = ui::AlertController::create("Later?", std::nullopt, ui::AlertControllerStyle::alert);
                   alert->addAction(ui::AlertAction::create("OK", ui::AlertActionStyle::default_, nullptr));
                   s.scene.root->present(alert, false, nullptr);
                   platform::dispatch::RunLoop::main().runUntilIdle();
                   // Drawn while the alert is up, so that its action really takes a number.
                   // Without this step the case would not show that 5 leaves the others alone.
                   EXPECT_NE(renderer.render(s.scene.window).find("[5] OK"), std::string::npos);
                   // Tapping the one action closes the alert, as a viewer would.
                   alert->tapAction(0);
               },
               "[1] Play\n[2] Later\n[3] A\n[4] B\n"},
        IdCase{"AGroupOpenedAboveKeepsTheKeysOfTheEntriesNamedByTheirPlace",
               [](IdScene& s, ScreenRenderer&) {
                   // "B" moves from place 1 to place 3 and its identifier changes with it, yet it
                   // keeps 4. The rows between are new and take 5 and 6.
                   s.titles->titles = {"A", "A1", "A2", "B"};
                   s.table->reloadData();
               },
               "[1] Play\n[2] Later\n[3] A\n[5] A1\n[6] A2\n[4] B\n"},
        IdCase{"ARowRemovedAboveKeepsTheKeysOfTheEntriesNamedByTheirPlace",
               [](IdScene& s, ScreenRenderer&) {
                   // "B" now has the place and the identifier that "A" had. It must keep 4 and not
                   // inherit 3.
                   s.titles->titles = {"B"};
                   s.table->reloadData();
               },
               "[1] Play\n[2] Later\n[4] B\n"},
        IdCase{"AFieldsLabelGainingAMessageKeepsItsId",
               [](IdScene& s, ScreenRenderer& renderer) {
                   auto field = ui::TextField::create({0, 60, 390, 30});
                   field->setAccessibilityLabel("Your name");
                   // The key stays the same while the label grows, so the field keeps 5 although
                   // the name it is shown under is different.
                   field->setElementKey("profile-name");
                   s.scene.view().addSubview(field);
                   // Rendered before the label changes; the field has to get its number under the
                   // short label first.
                   EXPECT_NE(renderer.render(s.scene.window).find("[5] Your name: []"), std::string::npos);
                   field->setAccessibilityLabel("Your name, Please enter a profile name with at least ONE character");
               },
               "[1] Play\n[2] Later\n[3] A\n[4] B\n[5] Your name, Please enter a profile name with at least ONE "
               "character: []\n"},
        IdCase{"AScreenShownAgainNumbersAsBefore",
               [](IdScene& s, ScreenRenderer& renderer) {
                   // "New" gets 5 before the other screen appears, so that the case covers a
                   // screen whose numbers no longer follow its order.
                   s.titles->titles.insert(s.titles->titles.begin(), "New");
                   s.table->reloadData();
                   platform::dispatch::RunLoop::main().runUntilIdle();
                   renderer.render(s.scene.window);
                   auto other = ui::ViewController::create();
                   other->modalPresentationStyle = ui::ModalPresentationStyle::fullScreen;
                   // Full screen and opaque, so the first screen is out of the text entirely and
                   // "Close" is the one line left.
                   other->view()->setBackgroundColor(ui::Color::black());
                   other->view()->addSubview(button("Close", "close"));
                   s.scene.root->present(other, false, nullptr);
                   platform::dispatch::RunLoop::main().runUntilIdle();
                   // The number goes on from 5 and does not start again at 1: numbers are shared
                   // by the screens that one renderer draws.
                   EXPECT_EQ(renderer.render(s.scene.window), "[6] Close\n");
                   other->dismiss(false);
               },
               "[1] Play\n[2] Later\n[5] New\n[3] A\n[4] B\n"},
        IdCase{"ANewTopControllerShowsAKeyItSharesUnderTheKeysNumber",
               [](IdScene& s, ScreenRenderer&) {
                   // The key "stop" is new to the renderer and takes 5. "later" was already drawn
                   // on the first screen, so the new button shows up under 2 although it is
                   // another object.
                   auto other = ui::ViewController::create();
                   other->view()->addSubview(button("Stop", "stop"));
                   other->view()->addSubview(button("Later", "later"));
                   s.scene.window->setRootViewController(other);
               },
               "[5] Stop\n[2] Later\n"}),
    [](const auto& info) { return info.param.name; });

// One window's screens drawn one after another as the shell draws them after each command,
// with every element each number stood for.
struct RunOfScreens {
    Scene scene = makeScene();
    ScreenRenderer renderer;
    std::vector<std::shared_ptr<void>> keep;
    // Filled by draw() and read by clashes(): for a number, the distinct elements it has stood for
    // so far.
    std::map<int, std::set<std::string>> named;
    // Must be set before the first draw(), since the entries are written as the screens are drawn.
    // It suits runs in which an element changes its title, which would otherwise look like a
    // second element.
    bool byKeyAlone = false;

    // Empties the run loop, renders, and then notes what each number meant on this screen. Runs
    // call it after a change, so a screen that is never drawn takes no part in the record.
    std::string draw() {
        platform::dispatch::RunLoop::main().runUntilIdle();
        auto text = renderer.render(scene.window);
        // An element is what its key names and its title; "#2" only counts the same names drawn.
        for (int id : renderer.ids())
            if (auto t = renderer.target(id))
                named[id].insert(t->key.substr(0, t->key.find('#')) + (byKeyAlone ? "" : " \"" + t->title + "\""));
        return text;
    }
    // The numbers that stood for more than one element in the run, with what they named.
    std::string clashes() const {
        // Empty when each number kept to one element, which is what the test wants. Otherwise
        // there is a line per clashing number, so that a failure shows what was mixed up.
        std::string out;
        for (const auto& [id, elements] : named)
            if (elements.size() > 1) {
                out += "[" + std::to_string(id) + "]";
                for (const auto& e : elements)
                    out += " " + e;
                out += "\n";
            }
        return out;
    }
};

// A full-screen page of its own (a menu, a consent page) over what is shown.
std::shared_ptr<ui::ViewController> page(const std::vector<std::shared_ptr<ui::View>>& views) {
    // The full-screen style matters when the page is presented; some runs push it or make it the
    // root instead. The opaque black keeps what is under it out of the text.
    auto vc = ui::ViewController::create();
    vc->modalPresentationStyle = ui::ModalPresentationStyle::fullScreen;
    vc->view()->setBackgroundColor(ui::Color::black());
    for (const auto& v : views)
        vc->view()->addSubview(v);
    return vc;
}

// A menu made anew on each opening: a table of entries named by their place and keyed by what
// they open, the table keyed "menu", as the app's.
std::shared_ptr<ui::ViewController> menu(RunOfScreens& run, std::vector<std::string> entries) {
    // The list, the table and the page are new on each call. Numbers that survive from one opening
    // to the next can therefore come only from the keys.
    auto titles = std::make_shared<Titles>();
    titles->titles = std::move(entries);
    run.keep.push_back(titles);
    auto table = ui::TableView::create({0, 0, 390, 400});
    // Puts the entries under the table's key, so "drama" here differs from a heading with the key
    // "drama" elsewhere on the screen.
    table->setElementKey("menu");
    table->registerClass<ui::TableViewCell>("row");
    table->rowHeight = 50;
    table->setDataSource(titles);
    return page({table});
}

// Poster cards of six programmes: a programme picture and a badge counting its episodes (two
// of them "8", as two programmes may have), named by place and labelled by the count alone; the
// app keys each by its programme.
class CountedPosters : public ui::CollectionViewDataSource {
public:
    std::size_t numberOfItems(ui::CollectionView&, std::size_t) override { return kShows.size(); }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& c, const ui::IndexPath& ip) override {
        auto cell = c.dequeueReusableCell("card", ip);
        // The views are built once: a picture and, beside it, a badge view that holds the count's
        // label one level down.
        if (cell->contentView()->subviews().empty()) {
            cell->contentView()->addSubview(ui::ImageView::create(ui::Rect{0, 0, 100, 60}));
            auto badge = ui::View::create({0, 60, 100, 40});
            badge->addSubview(label(""));
            cell->contentView()->addSubview(badge);
        }
        const auto& [show, episodes] = kShows[ip.item];
        const auto& views = cell->contentView()->subviews();
        // The expected text shows the last part of the path without the query, "<harbour-lights>".
        // The result of the parse is used unchecked, so the names in the list must make a valid
        // address.
        auto address = platform::Url::parse("http://127.0.0.1/images/" + show + "?width=640");
        // The old picture is replaced at once here, unlike in LoadedCards, where a reused cell
        // goes on showing it for a while.
        std::static_pointer_cast<ui::ImageView>(views[0])->setImage(
            ui::Image::solid(ui::Color::white(), {10, 10})->withURL(*address));
        std::static_pointer_cast<ui::Label>(views[1]->subviews()[0])->setText(episodes);
        // Depends on the position only, and so tells nothing about the programme; the key on the
        // next line does.
        cell->setAccessibilityIdentifier("AggregationRailCard_3_" + std::to_string(ip.item));
        cell->setElementKey(show);
        // The first and third cards have the same label and count, so neither could tell them
        // apart. This run therefore depends on the key alone.
        cell->setAccessibilityLabel(". " + episodes + " episodes.. ");
        return cell;
    }

private:
    // Six cards, so that a rail with three in view shows two separate halves, at offset 0 and at
    // 330.
    inline static const std::vector<std::pair<std::string, std::string>> kShows = {
        {"harbour-lights", "8"}, {"river-town", "5"}, {"big-night", "8"},
        {"the-long-field", "5"}, {"quiz-o-clock", "8"}, {"night-desk", "8"}};
};

// Cards of a rail named by their place and keyed by their episode where the app fills them, each
// an episode's picture loaded through the image library and the programme's title; the pictures
// arrive when the test says. The cells are reused as the rail scrolls, their old picture showing
// until the new one arrives.
class LoadedCards : public ui::CollectionViewDataSource {
public:
    // Records the requests instead of loading anything; the test decides when they are answered by
    // calling arrive().
    std::shared_ptr<platform::imagecache::RecordingImageDownloader> images =
        platform::imagecache::RecordingImageDownloader::create();
    std::size_t numberOfItems(ui::CollectionView&, std::size_t) override { return kCards.size(); }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& c, const ui::IndexPath& ip) override {
        auto cell = c.dequeueReusableCell("card", ip);
        auto content = cell->contentView();
        if (content->subviews().empty()) {
            content->addSubview(ui::ImageView::create(ui::Rect{0, 0, 100, 60}));
            content->addSubview(label(""));
        }
        const auto& [episode, title] = kCards[ip.item];
        const auto& views = content->subviews();
        // Only asks for the picture. Until the answer comes, the image view goes on showing what
        // it had, so a reused cell can pair the new title with the old picture.
        platform::imagecache::setImage(std::static_pointer_cast<ui::ImageView>(views[0]),
                                       platform::Url::parse("http://127.0.0.1/images/" + episode + "?width=640"));
        // The title changes at once, before the picture does, and the key with it. The element is
        // thus the new episode from this fill on.
        std::static_pointer_cast<ui::Label>(views[1])->setText(title);
        cell->setAccessibilityIdentifier("AggregationRailCard_4_" + std::to_string(ip.item));
        cell->setElementKey(episode);
        return cell;
    }
    // Every picture asked for and not yet arrived arrives now.
    void arrive() {
        // Goes on from the first unanswered request, so calling it again does not answer a request
        // twice. The image carries the address that was asked for, which is where the name in the
        // text comes from.
        for (std::size_t i = arrived_; i < images->requestCount(); ++i)
            images->completeWithImage(
                i, ui::Image::solid(ui::Color::white(), {10, 10})->withURL(images->requests()[i].token->url()));
        arrived_ = images->requestCount();
    }

private:
    // How many requests have been answered; the ones before this index are done.
    std::size_t arrived_ = 0;
    inline static const std::vector<std::pair<std::string, std::string>> kCards = {
        {"ZW1001A002S00", "Harbour Lights"}, {"ZW1003A001S00", "River Town"},   {"ZW1005B004S00", "Big Night"},
        {"ZW1007A001S00", "The Long Field"}, {"ZW1009C002S00", "Quiz O'Clock"}, {"ZW1011A003S00", "Night Desk"}};
};

// A rail of LoadedCards, three of them in view, with the image library's downloader its own.
struct LoadedRail {
    // Members are made in the order they are declared: the cards must exist before the next member
    // takes their downloader and before the rail takes them as its data source.
    std::shared_ptr<LoadedCards> cards = std::make_shared<LoadedCards>();
    platform::imagecache::tests::ScopedImageDownloader scope =
        platform::imagecache::tests::scopedImageDownloader(cards->images);
    std::shared_ptr<ui::CollectionView> rail;
    // 300 points wide, so three cards are in view at the start. The run also keeps the cards,
    // because its screen still holds the rail after this object is gone.
    explicit LoadedRail(RunOfScreens& run) : rail(horizontalRail({0, 0, 300, 120}, cards)) {
        run.keep.push_back(cards);
        run.scene.view().addSubview(rail);
    }
};

// Rows of a page's section headings, as the show page lays them out: each cell, keyed by its
// section, holds a named picker (its identifier names the section) with an untitled button and
// the title it shows; the cells are reused for whichever section comes where.
class Pickers : public ui::TableViewDataSource {
public:
    // Changed from outside by the runs: they swap two entries or replace a title and then reload
    // the table.
    std::vector<std::pair<std::string, std::string>> sections; // identifier, title
    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return sections.size(); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& ip) override {
        auto cell = table.dequeueReusableCell("picker", ip);
        // Built once per cell: the picker, with the button first and the label second. The lines
        // below find them by those positions.
        if (cell->contentView()->subviews().empty()) {
            auto picker = ui::View::create({0, 0, 390, 44});
            auto b = ui::Button::create(ui::ButtonType::custom);
            b->setFrame({0, 0, 390, 44});
            picker->addSubview(b);
            picker->addSubview(label(""));
            cell->contentView()->addSubview(picker);
        }
        const auto& [identifier, title] = sections[ip.row()];
        auto picker = cell->contentView()->subviews()[0];
        // The name goes on the picker while the key goes on the cell around it, so a row and the
        // button in it are two elements, one line each.
        picker->setAccessibilityIdentifier(identifier);
        std::static_pointer_cast<ui::Label>(picker->subviews()[1])->setText(title);
        // The part after the first underscore: "seriesHeader_episodes" gives "episodes". Without
        // an underscore, find returns npos, adding 1 wraps to 0, and the whole identifier is used.
        cell->setElementKey(identifier.substr(identifier.find('_') + 1));
        return cell;
    }
};

// A page of picker rows, made anew each time it is opened.
std::shared_ptr<ui::ViewController> pickerPage(RunOfScreens& run,
                                               std::vector<std::pair<std::string, std::string>> sections) {
    auto pickers = std::make_shared<Pickers>();
    pickers->sections = std::move(sections);
    // This is the only push in the function, so right after the call run.keep.back() is this
    // page's data source. Two runs read it back that way.
    run.keep.push_back(pickers);
    auto table = ui::TableView::create({0, 0, 390, 400});
    table->registerClass<ui::TableViewCell>("picker");
    table->rowHeight = 44;
    table->setDataSource(pickers);
    // The table is the page's single subview, which the runs rely on when they fetch it by index
    // 0.
    auto vc = page({table});
    return vc;
}

// A screen of the app's shape: its own header (the account and search buttons, made anew with
// each screen, numbered after the screen's elements) and the buttons given.
std::shared_ptr<ui::ViewController> headedScreen(const std::string& title, const std::vector<std::string>& buttons) {
    auto vc = ui::ViewController::create();
    vc->setTitle(title);
    // Makes a new button on each call but with a fixed identifier. The screens of a run thus have
    // different header objects under the same names.
    auto headerButton = [](const char* identifier, const char* name) {
        auto b = ui::Button::create();
        b->setAccessibilityIdentifier(identifier);
        b->setAccessibilityLabel(name);
        auto item = std::make_shared<ui::BarButtonItem>();
        item->setCustomView(b);
        return item;
    };
    // Although the header is printed first, its items are numbered after the screen's own
    // elements: on "Home", Play is 1 and the account and search buttons are 2 and 3.
    vc->navigationItem().leftBarButtonItems = {headerButton("loginButton", "my account")};
    vc->navigationItem().rightBarButtonItems = {headerButton("searchButton", "search")};
    // The keys come from the titles, "Episode 1" giving "episode-1", so equal titles on two
    // screens would count as one element.
    for (const auto& b : buttons)
        vc->view()->addSubview(button(b, keyOf(b)));
    return vc;
}

// A picture the services address by an item's id ("ZW1002A001S00", "harbour-lights").
std::shared_ptr<ui::ImageView> itemPicture(const std::string& item) {
    // The item's id is the last part of the path, and the expected texts show it in angle
    // brackets. It reaches the screen through the address alone; nothing here names the picture.
    auto picture = ui::ImageView::create(ui::Rect{0, 0, 100, 60});
    picture->setImage(ui::Image::solid(ui::Color::white(), {10, 10})
                          ->withURL(*platform::Url::parse("http://127.0.0.1/images/" + item + "?width=640")));
    return picture;
}

// Cards of a rail named by their place, each a programme's picture and a title: the first and
// the third show the same programme's picture, two items the app keys apart.
class TwoOfOneProgramme : public ui::CollectionViewDataSource {
public:
    std::size_t numberOfItems(ui::CollectionView&, std::size_t) override { return kCards.size(); }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& c, const ui::IndexPath& ip) override {
        auto cell = c.dequeueReusableCell("card", ip);
        // The reused cell is cleared and its two views are made again, so no view object survives
        // a scroll and the numbers cannot lean on one.
        auto content = emptied(cell->contentView());
        const auto& [show, title, item] = kCards[ip.item];
        content->addSubview(itemPicture(show));
        content->addSubview(label(title));
        cell->setAccessibilityIdentifier("AggregationRailCard_5_" + std::to_string(ip.item));
        // The first and third cards share a picture but have the keys "harbour-lights" and
        // "zw1001c001s00". With the picture as the key they would be one element.
        cell->setElementKey(item);
        return cell;
    }

private:
    struct Card {
        // The order of the fields is used twice: by the rows of the list and by the structured
        // binding that takes a card apart.
        std::string show, title, item;
    };
    inline static const std::vector<Card> kCards = {{"harbour-lights", "Harbour Lights", "harbour-lights"},
                                                    {"river-town", "River Town", "river-town"},
                                                    {"harbour-lights", "Harbour Lights at Christmas", "zw1001c001s00"},
                                                    {"big-night", "Big Night", "big-night"},
                                                    {"quiz-o-clock", "Quiz O'Clock", "quiz-o-clock"}};
};

// The show page's episode rows (named by their place, keyed by their episode, each showing its
// episode's picture, its duration and title; a wide screen adds the description) and, below
// them, a row keyed by its section holding its "More Like This" heading and a rail of programme
// cards (named by their place, keyed by their programme, each a picture and a title). The cells
// are reused for whichever row comes where.
class EpisodesAndRelated : public ui::TableViewDataSource {
public:
    // Goes into the episode ids, so changing it makes every episode row another element while the
    // related row stays the same.
    std::string series = "A";
    // Changes what an episode row shows, but not its key.
    bool wide = false;
    bool related = false;
    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return related ? 3 : 2; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& ip) override {
        // The third row has its own kind of cell. Sharing one kind would hand a cell with a rail
        // in it to an episode row.
        if (ip.row() == 2) {
            auto cell = table.dequeueReusableCell("related", ip);
            if (cell->contentView()->subviews().empty()) {
                cell->contentView()->addSubview(label("More Like This"));
                cell->contentView()->addSubview(horizontalRail({0, 20, 390, 120}, cards_));
            }
            // The key becomes the first part of the keys of the cards inside, so the related
            // programmes keep theirs whatever happens to the episodes above.
            cell->setElementKey("more-like-this");
            return cell;
        }
        auto cell = table.dequeueReusableCell("episode", ip);
        auto content = emptied(cell->contentView());
        const std::string number = std::to_string(ip.row() + 1);
        // For series "A" and the first row this gives "ZW1002A001S00". The row number is one digit
        // here, so the two zeros before it keep the length fixed.
        const std::string episode = "ZW1002" + series + "00" + number + "S00";
        content->addSubview(itemPicture(episode));
        content->addSubview(label("29m"));
        content->addSubview(label("Series " + std::string(series == "A" ? "1" : "2") + " Episode " + number));
        auto description = label("A small town.");
        // The description is part of the row at both widths and is merely hidden on a narrow one,
        // so it is absent from the text until `wide` is set.
        description->setHidden(!wide);
        content->addSubview(description);
        cell->setAccessibilityIdentifier("videoCell_8_" + std::to_string(ip.row()));
        cell->setElementKey(episode);
        return cell;
    }

private:
    class Related : public ui::CollectionViewDataSource {
    public:
        std::size_t numberOfItems(ui::CollectionView&, std::size_t) override { return 2; }
        std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& c, const ui::IndexPath& ip) override {
            auto cell = c.dequeueReusableCell("card", ip);
            auto content = emptied(cell->contentView());
            const char* show = ip.item == 0 ? "harbour-lights" : "river-town";
            content->addSubview(itemPicture(show));
            content->addSubview(label(ip.item == 0 ? "Harbour Lights" : "River Town"));
            cell->setAccessibilityIdentifier("relatedShow_0_" + std::to_string(ip.item));
            cell->setElementKey(show);
            return cell;
        }
    };
    // One source for the related rail, kept for as long as the table's data source lives.
    std::shared_ptr<Related> cards_ = std::make_shared<Related>();
};

std::shared_ptr<ui::TableView> episodesTable(RunOfScreens& run, const std::shared_ptr<EpisodesAndRelated>& rows) {
    run.keep.push_back(rows);
    auto table = ui::TableView::create({0, 0, 390, 600});
    table->registerClass<ui::TableViewCell>("episode");
    table->registerClass<ui::TableViewCell>("related");
    // Three rows of 150 points are 450, which fits the table's 600, so all rows are drawn without
    // scrolling.
    table->rowHeight = 150;
    table->setDataSource(rows);
    run.scene.view().addSubview(table);
    return table;
}

// Banners in a list (named by their place, keyed by their banner), each a title, a message shown
// once it is opened and a "Dismiss" button keyed by its role; the cells are reused for whichever
// banner comes where.
class Banners : public ui::TableViewDataSource {
public:
    // An entry per banner, by row. Changing one takes effect at the next reload.
    std::vector<bool> opened = {false, false};
    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return 2; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& ip) override {
        auto cell = table.dequeueReusableCell("banner", ip);
        auto content = cell->contentView();
        if (content->subviews().empty()) {
            content->addSubview(label(""));
            content->addSubview(label(""));
            // Both rows have a button with the key "dismiss"; the key of the cell around it tells
            // the two apart, and they are expected to keep numbers 2 and 4.
            content->addSubview(button("Dismiss", "dismiss"));
        }
        const auto& views = content->subviews();
        std::static_pointer_cast<ui::Label>(views[0])->setText(ip.row() == 0 ? "Harbour Lights returns"
                                                                              : "Autumn on Tovix");
        std::static_pointer_cast<ui::Label>(views[1])->setText(ip.row() == 0 ? "Series 2 is here." : "New every week.");
        // Set on each fill, because the cell may have shown the other banner, opened, the last
        // time.
        views[1]->setHidden(!opened[ip.row()]);
        cell->setAccessibilityIdentifier("AggregationRailCard_0_" + std::to_string(ip.row()));
        cell->setElementKey(ip.row() == 0 ? "harbour-lights-returns" : "autumn-on-tovix");
        return cell;
    }
};

// The app's side menu: the window's root controller shows its own list of entries (named by
// their place, keyed by what they open, the list keyed "menu" as the app keys it) beside a front
// view that holds its child's screen, and covers the menu until it opens.
struct SideMenu {
    // Takes the place of the run's root controller; after construction the run's own root is no
    // longer the one in the window.
    std::shared_ptr<ui::ViewController> container = ui::ViewController::create();
    std::shared_ptr<ui::View> front = ui::View::create({0, 0, 390, 844});

    // The list is added before the front view, so the front is drawn over it. The child's view
    // fills the front, and the child is told that it moved once its view is in place.
    SideMenu(RunOfScreens& run, std::vector<std::string> entries, const std::shared_ptr<ui::ViewController>& screen) {
        auto titles = std::make_shared<Titles>();
        titles->titles = std::move(entries);
        run.keep.push_back(titles);
        auto list = ui::TableView::create({0, 0, 300, 400});
        list->setElementKey("menu");
        list->registerClass<ui::TableViewCell>("row");
        list->rowHeight = 50;
        list->setDataSource(titles);
        container->view()->addSubview(list);
        // The colour makes the front a cover. At x = 0 it hides the whole list, so the closed
        // menu's entries are neither drawn nor numbered.
        front->setBackgroundColor(ui::Color::white());
        container->view()->addSubview(front);
        container->addChild(screen);
        screen->view()->setFrame({0, 0, 390, 844});
        front->addSubview(screen->view());
        screen->didMove(container);
        run.scene.window->setRootViewController(container);
    }
    // The list is 300 points wide, so moving the front view by that much uncovers all of it. Just
    // the position changes; no view is made or removed.
    void open(bool opened) { front->setFrame({opened ? 300.0 : 0.0, 0, 390, 844}); }
};

// A screen of headings (named by their place).
std::shared_ptr<ui::ViewController> headings(RunOfScreens& run, std::vector<std::string> titles) {
    // The table gets no key here, in contrast to the side menu's. A heading "Drama" therefore has
    // the key "drama" by itself, and the menu's entry is another element.
    auto rows = std::make_shared<Titles>();
    rows->titles = std::move(titles);
    run.keep.push_back(rows);
    auto table = ui::TableView::create({0, 0, 390, 400});
    table->registerClass<ui::TableViewCell>("row");
    table->rowHeight = 50;
    table->setDataSource(rows);
    auto vc = ui::ViewController::create();
    vc->view()->addSubview(table);
    return vc;
}

// A rail of `cards` (three in view) drawn, then drawn again after each scroll to an offset.
std::vector<std::string> drawScrolled(RunOfScreens& run, std::shared_ptr<ui::CollectionViewDataSource> cards,
                                      std::initializer_list<double> offsets) {
    // The run takes its reference before the pointer is moved into the rail on the next line;
    // after the move there would be nothing left to keep.
    run.keep.push_back(cards);
    auto rail = horizontalRail({0, 0, 300, 120}, std::move(cards));
    run.scene.view().addSubview(rail);
    // The first entry is the rail before any scroll, so the result has one more text than there
    // are offsets.
    std::vector<std::string> drawn{run.draw()};
    for (double x : offsets) {
        // Without animation, so the rail is at the new place when the next draw reads it.
        rail->setContentOffset({x, 0}, false);
        drawn.push_back(run.draw());
    }
    return drawn;
}

// The featured rail: one card named by its place and keyed by its programme, showing the
// programme's portrait on a phone and its landscape picture on a tablet, and a WATCH button keyed
// by its role; the page lays it out anew at the other width.
class FeaturedCards : public ui::CollectionViewDataSource {
public:
    bool tablet = false;
    std::size_t numberOfItems(ui::CollectionView&, std::size_t) override { return 1; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& c, const ui::IndexPath& ip) override {
        auto cell = c.dequeueReusableCell("card", ip);
        auto content = emptied(cell->contentView());
        // The picture's name differs between the widths while the cell's key stays
        // "harbour-lights". The card must keep its number in spite of that.
        content->addSubview(itemPicture(tablet ? "harbour-lights" : "harbour-lights-portrait"));
        auto watch = button("WATCH", "watch");
        // Title and label differ in case on purpose, or at least usefully: the expected lines read
        // "WATCH", so a title is preferred to a label.
        watch->setAccessibilityLabel("Watch");
        content->addSubview(watch);
        cell->setAccessibilityIdentifier("AggregationRailCard_1_" + std::to_string(ip.item));
        cell->setElementKey("harbour-lights");
        return cell;
    }
};

// Home's rows: a heading row, then a row holding its rail of programme cards (named by their
// place, keyed by their programme), twice; 100 points each, the cells reused for whichever row
// comes where. The app keys each row by its section, so the rail's cards keep their keys with
// the heading off the window.
class HeadingsAndRails : public ui::TableViewDataSource {
public:
    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return 4; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& ip) override {
        // Even rows are headings and odd rows rails: 0 and 2 are "Popular" and "Drama", 1 and 3
        // the rails under them. The two kinds have separate cells.
        if (ip.row() % 2 == 0) {
            auto cell = table.dequeueReusableCell("heading", ip);
            showText(*cell->contentView(), ip.row() == 0 ? "Popular" : "Drama");
            cell->setAccessibilityIdentifier("AggregationRailHeader_" + std::to_string(ip.row()));
            cell->setElementKey(ip.row() == 0 ? "popular-heading" : "drama-heading");
            return cell;
        }
        auto cell = table.dequeueReusableCell("rail", ip);
        if (cell->contentView()->subviews().empty())
            cell->contentView()->addSubview(horizontalRail({0, 0, 390, 100}, cards_));
        cell->setAccessibilityIdentifier("AggregationRailView_" + std::to_string(ip.row()));
        // Both rails show the same two programmes. The row's key keeps them apart, so River Town
        // under "popular" is not the one under "drama".
        cell->setElementKey(ip.row() == 1 ? "popular" : "drama");
        return cell;
    }

private:
    class Shows : public ui::CollectionViewDataSource {
    public:
        std::size_t numberOfItems(ui::CollectionView&, std::size_t) override { return 2; }
        std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& c, const ui::IndexPath& ip) override {
            auto cell = c.dequeueReusableCell("card", ip);
            auto content = emptied(cell->contentView());
            content->addSubview(itemPicture(ip.item == 0 ? "river-town" : "big-night"));
            // The same for the cards of both rails, so it cannot identify a card; the key of the
            // row and the card's own key together do.
            cell->setAccessibilityIdentifier("AggregationRailCard_3_" + std::to_string(ip.item));
            cell->setElementKey(ip.item == 0 ? "river-town" : "big-night");
            return cell;
        }
    };
    std::shared_ptr<Shows> cards_ = std::make_shared<Shows>();
};

// A banner row without an identifier (the show page's), keyed by its banner: its title, a chevron
// picture that says whether it is open, its message once opened and a "Dismiss" button keyed by
// its role.
class OpenedBanner : public ui::TableViewDataSource {
public:
    // Changes the chevron's label, adds or drops the message, and leaves the key as it is.
    bool opened = false;
    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& ip) override {
        auto cell = table.dequeueReusableCell("banner", ip);
        // The views are made anew for each fill, so the "Dismiss" button after an opening is a
        // different object that must still be number 2.
        auto content = emptied(cell->contentView());
        content->addSubview(label("Harbour Lights returns"));
        auto chevron = ui::ImageView::create(ui::Image::solid(ui::Color::white(), {10, 10}));
        // The picture has no address, so the label is its text: "<chevron down>" before and
        // "<chevron up>" after.
        chevron->setAccessibilityLabel(opened ? "chevron up" : "chevron down");
        content->addSubview(chevron);
        if (opened)
            content->addSubview(label("Series 2 is here."));
        content->addSubview(button("Dismiss", "dismiss"));
        cell->setElementKey("harbour-lights-returns");
        return cell;
    }
};

// The show page's summary row (no identifier, keyed by its section): the programme's title and
// description, its watchlist button's title saying whether it is on the list, and "more
// details", each button keyed by its role.
class Summary : public ui::TableViewDataSource {
public:
    bool listed = false;
    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& ip) override {
        auto cell = table.dequeueReusableCell("summary", ip);
        auto content = emptied(cell->contentView());
        content->addSubview(label("Harbour Lights"));
        auto watchlist = ui::Button::create(ui::ButtonType::custom);
        watchlist->setFrame({0, 0, 200, 44});
        // The drawn words and the label below differ: the row's line is expected to use "Add to
        // Watchlist", the button's own line "Add to watch list".
        watchlist->addSubview(label(listed ? "Remove from Watchlist" : "Add to Watchlist"));
        watchlist->setAccessibilityLabel(listed ? "Remove from watch list" : "Add to watch list");
        // The role stays "watchlist" while both texts change from adding to removing, so the
        // button keeps number 2.
        watchlist->setElementKey("watchlist");
        content->addSubview(watchlist);
        content->addSubview(label("A fishing town keeps its secrets."));
        content->addSubview(button("more details", "more-details"));
        cell->setElementKey("summary");
        return cell;
    }
};

// An episode row named by its place and keyed by its episode, its picture the episode's and its
// play button, keyed by its role, labelled with what it does (WATCH, RESUME once started); the
// row's views are made anew on each reload.
class StartedEpisode : public ui::TableViewDataSource {
public:
    bool started = false;
    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& ip) override {
        auto cell = table.dequeueReusableCell("episode", ip);
        auto content = emptied(cell->contentView());
        content->addSubview(itemPicture("ZW1001B001S00"));
        content->addSubview(label("Series 2 Episode 1"));
        auto play = ui::Button::create(ui::ButtonType::custom);
        play->setFrame({0, 0, 200, 44});
        // The button has no drawn text. Its label therefore appears on its own line and not in the
        // line of the row, which goes from the title straight to "more details".
        play->setAccessibilityLabel(std::string(started ? "RESUME" : "WATCH") + " Series 2 Episode 1");
        // The key says what the button is for, not what it says: "WATCH" and "RESUME" are the same
        // element 2.
        play->setElementKey("play");
        content->addSubview(play);
        content->addSubview(button("more details", "more-details"));
        cell->setAccessibilityIdentifier("videoCell_8_" + std::to_string(ip.row()));
        cell->setElementKey("ZW1001B001S00");
        return cell;
    }
};

// A table of one data source's rows, 100 points each, on the run's screen.
template <typename Rows>
std::shared_ptr<ui::TableView> rowsTable(RunOfScreens& run, const std::shared_ptr<Rows>& rows, const char* kind,
                                         double height = 400) {
    // Registers the one kind of cell named by the caller. A source with two kinds needs the second
    // registered afterwards and the table reloaded, as the run with the scrolling heading does.
    run.keep.push_back(rows);
    auto table = ui::TableView::create({0, 0, 390, height});
    table->registerClass<ui::TableViewCell>(kind);
    table->rowHeight = 100;
    table->setDataSource(rows);
    run.scene.view().addSubview(table);
    return table;
}

// The search filter sheet: a declarative row that says whether it is ticked.
struct FilterSheet {
    bool ticked = false;
    std::string name() const { return "FilterSheet"; }
    platform::declarative::Node body(platform::declarative::Context&) const {
        namespace d = platform::declarative;
        // The row's words depend on whether it is ticked, and its action does nothing: the run
        // makes a second sheet with the other value instead of tapping.
        auto row = d::Button(d::LocalizedText::verbatim(ticked ? "Selected, Captions" : "Not Selected, Captions"), [] {});
        // With the key fixed, the row is the same element in both sheets and keeps number 2.
        row.keyed("closed-captions");
        return d::VStack({d::Text(d::LocalizedText::verbatim("Filter by")), std::move(row)});
    }
};

// The profile picker's tiles (controls labelled with the profile's name and picture), made anew
// each time the screen shows them.
void showTiles(ui::View& screen, const std::vector<std::pair<std::string, std::string>>& profiles) {
    // Walks a copy, as the screen's own list shrinks with each removal. The old tiles are gone
    // before the new ones are made.
    for (const auto& v : std::vector<std::shared_ptr<ui::View>>(screen.subviews()))
        v->removeFromSuperview();
    auto grid = ui::StackView::create();
    grid->setFrame({0, 0, 390, 600});
    for (const auto& [profile, key] : profiles) {
        auto tile = ui::Control::create({0, 0, 100, 100});
        tile->setAccessibilityLabel(profile);
        // The key is given separately from the name, so a profile can be renamed and stay the same
        // tile.
        tile->setElementKey(key);
        grid->addArrangedSubview(tile);
    }
    screen.addSubview(grid);
}

// A step of the profile form: for each labelled row (its name, its key), an unlabelled switch
// inside it, keyed by its role as the app keys it; the form's views are made anew for each step.
void showSwitches(ui::View& screen, const std::vector<std::pair<std::string, std::string>>& rows) {
    for (const auto& v : std::vector<std::shared_ptr<ui::View>>(screen.subviews()))
        v->removeFromSuperview();
    for (const auto& [name, key] : rows) {
        auto row = ui::View::create({0, 0, 390, 44});
        // The name belongs to the row and not to the switch, which is why the switch's own line
        // reads "switch (off)" under the row's text.
        row->setAccessibilityLabel(name);
        row->addSubview(label(name));
        auto toggle = ui::Switch::create();
        // The key is the one thing that tells the switches of two steps apart, as they read alike.
        toggle->setElementKey(key);
        row->addSubview(toggle);
        screen.addSubview(row);
    }
}

// A case is played twice, once by each test below, on a new run each time. `play` must therefore
// build its data itself and keep nothing from one call to the next.
struct RunCase {
    std::string name;
    // Plays the run and gives the screens it drew.
    std::function<std::vector<std::string>(RunOfScreens&)> play;
    std::vector<std::string> expected;
    // The run changes what an element shows (a choice made): its key alone tells it apart.
    bool retitles = false;
};
// Shows the case's name when a test fails, in place of the bytes of its function object.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class NumbersForTheRun : public platform::ui::tests::UiTest, public ::testing::WithParamInterface<RunCase> {};

// Compares the screens in order, so a number that changed and changed back is caught at the step
// where it happened.
TEST_P(NumbersForTheRun, AKeyKeepsItsNumber) {
    RunOfScreens run;
    EXPECT_EQ(GetParam().play(run), GetParam().expected);
}

TEST_P(NumbersForTheRun, NoNumberEverNamesAnotherElement) {
    RunOfScreens run;
    // Set before the run starts, because draw() consults it while it records each screen.
    run.byKeyAlone = GetParam().retitles;
    GetParam().play(run);
    // The texts are not compared here; the record kept over the whole run is. An empty string
    // means that no number stood for two elements.
    EXPECT_EQ(run.clashes(), "");
}

// Read an expected list as a sequence of screens. A number seen before must mean the same element
// again, and an element drawn for the first time takes the next free number.
INSTANTIATE_TEST_SUITE_P(
    Runs, NumbersForTheRun,
    ::testing::Values(
        RunCase{"TheFeaturedCardAtBothWidths",
                [](RunOfScreens& run) {
                    // Its portrait on a phone, its landscape picture on a tablet: one programme.
                    auto cards = std::make_shared<FeaturedCards>();
                    run.keep.push_back(cards);
                    auto rail = horizontalRail({0, 0, 390, 120}, cards);
                    run.scene.view().addSubview(rail);
                    std::vector<std::string> drawn{run.draw()};
                    // The phone's rail is already drawn, so the two steps are the tablet and back.
                    // The picture changes each time, and card and button stay 1 and 2.
                    for (bool tablet : {true, false}) {
                        cards->tablet = tablet;
                        rail->reloadData();
                        drawn.push_back(run.draw());
                    }
                    return drawn;
                },
                {"rail: [1] <harbour-lights-portrait> \u00b7 WATCH\n  [2] WATCH\n",
                 "rail: [1] <harbour-lights> \u00b7 WATCH\n  [2] WATCH\n",
                 "rail: [1] <harbour-lights-portrait> \u00b7 WATCH\n  [2] WATCH\n"},
                true},
        RunCase{"ARailWhoseHeadingScrollsAway",
                [](RunOfScreens& run) {
                    // In 150 points the heading row is whole and half of its rail's row is in
                    // view, which is why the footer says "rows 1-2 of 4".
                    auto table = rowsTable(run, std::make_shared<HeadingsAndRails>(), "heading", 150);
                    table->registerClass<ui::TableViewCell>("rail");
                    // The cells for the rails could not be registered before the table existed;
                    // the reload lets the table ask again with both kinds known.
                    table->reloadData();
                    std::vector<std::string> drawn{run.draw()};
                    // Popular's heading above the window, its rail still in it; and back.
                    for (double y : {110.0, 0.0}) {
                        // At offset 110 the window spans 110 to 260: the heading's row, 0 to 100,
                        // is out, the rail's row and the next heading are partly in. The cards
                        // keep 2 and 3, and "Drama" takes 4.
                        table->setContentOffset({0, y}, false);
                        drawn.push_back(run.draw());
                    }
                    return drawn;
                },
                {"[1] Popular\nrail: [2] <river-town> | [3] <big-night>\n-- rows 1-2 of 4, scroll down for more --\n",
                 "rail: [2] <river-town> | [3] <big-night>\n[4] Drama\n-- rows 2-3 of 4, scroll up or down for more --\n",
                 "[1] Popular\nrail: [2] <river-town> | [3] <big-night>\n-- rows 1-2 of 4, scroll down for more --\n"}},
        RunCase{"ABannerWithoutAnIdentifierOpened",
                [](RunOfScreens& run) {
                    auto banner = std::make_shared<OpenedBanner>();
                    auto table = rowsTable(run, banner, "banner");
                    std::vector<std::string> drawn{run.draw()};
                    // The row gains a message and its chevron turns, so its text is different from
                    // start to end; the key alone says that it is still element 1.
                    banner->opened = true;
                    table->reloadData();
                    drawn.push_back(run.draw());
                    return drawn;
                },
                {"[1] Harbour Lights returns \u00b7 <chevron down> \u00b7 Dismiss\n  [2] Dismiss\n",
                 "[1] Harbour Lights returns \u00b7 <chevron up> \u00b7 Series 2 is here. \u00b7 Dismiss\n  [2] Dismiss\n"},
                true},
        RunCase{"ASummaryAfterAddToWatchlist",
                [](RunOfScreens& run) {
                    auto summary = std::make_shared<Summary>();
                    auto table = rowsTable(run, summary, "summary");
                    std::vector<std::string> drawn{run.draw()};
                    // The longer button text also moves the line break. In both screens the first
                    // line is exactly 80 columns, ending in "more" before and in the separator dot
                    // after.
                    summary->listed = true;
                    table->reloadData();
                    drawn.push_back(run.draw());
                    return drawn;
                },
                {"[1] Harbour Lights \u00b7 Add to Watchlist \u00b7 A fishing town keeps its secrets. \u00b7 more\n  details\n"
                 "  [2] Add to watch list\n  [3] more details\n",
                 "[1] Harbour Lights \u00b7 Remove from Watchlist \u00b7 A fishing town keeps its secrets. \u00b7\n  more "
                 "details\n  [2] Remove from watch list\n  [3] more details\n"},
                true},
        RunCase{"AnEpisodesButtonTurningResume",
                [](RunOfScreens& run) {
                    auto episode = std::make_shared<StartedEpisode>();
                    auto table = rowsTable(run, episode, "episode");
                    std::vector<std::string> drawn{run.draw()};
                    // After the reload the row's views are new objects, and the play button reads
                    // differently. The key given to its role has to carry number 2 across.
                    episode->started = true;
                    table->reloadData();
                    drawn.push_back(run.draw());
                    return drawn;
                },
                {"[1] <ZW1001B001S00> \u00b7 Series 2 Episode 1 \u00b7 more details\n  [2] WATCH Series 2 Episode 1\n"
                 "  [3] more details\n",
                 "[1] <ZW1001B001S00> \u00b7 Series 2 Episode 1 \u00b7 more details\n  [2] RESUME Series 2 Episode 1\n"
                 "  [3] more details\n"},
                true},
        RunCase{"AFilterSheetOpenedAgainTicked",
                [](RunOfScreens& run) {
                    run.scene.view().addSubview(button("Filter", "filter"));
                    std::vector<std::string> drawn{run.draw()};
                    for (bool ticked : {false, true}) {
                        // A new sheet and a new controller for each value; nothing but the row's
                        // key links the two openings.
                        auto sheet = platform::declarative::HostingController::of(FilterSheet{ticked});
                        sheet->modalPresentationStyle = ui::ModalPresentationStyle::fullScreen;
                        sheet->view()->setBackgroundColor(ui::Color::black());
                        run.scene.root->present(sheet, false, nullptr);
                        drawn.push_back(run.draw());
                        sheet->dismiss(false);
                        // Drawn after each closing as well, to check that the button under the
                        // sheet is still 1 once the sheet has taken a number.
                        drawn.push_back(run.draw());
                    }
                    return drawn;
                },
                {"[1] Filter\n", "Filter by\n[2] Not Selected, Captions\n", "[1] Filter\n",
                 "Filter by\n[2] Selected, Captions\n", "[1] Filter\n"},
                true},
        RunCase{"AProfileRenamedThenOneAddedBeforeIt",
                [](RunOfScreens& run) {
                    std::vector<std::string> drawn;
                    // Each tile keyed by its profile as the app keys it: Robin renamed Robbie on
                    // the screen keeps the key the screen first gave its tile.
                    using Tiles = std::vector<std::pair<std::string, std::string>>;
                    const std::pair<std::string, std::string> fran{"Fran,Avatar 2 image", "fran-avatar-2-image"};
                    // Three states of the picker: as first shown, after the rename, and with a
                    // profile put in front. The last takes 3 although it is drawn first, and the
                    // renamed tile keeps 1.
                    for (const auto& profiles :
                         {Tiles{{"Robin,Avatar 3 image", "robin-avatar-3-image"}, fran},
                          Tiles{{"Robbie,Avatar 3 image", "robin-avatar-3-image"}, fran},
                          Tiles{{"Pip,Avatar 7 image", "pip-avatar-7-image"}, {"Robbie,Avatar 3 image", "robin-avatar-3-image"},
                                fran}}) {
                        showTiles(run.scene.view(), profiles);
                        drawn.push_back(run.draw());
                    }
                    return drawn;
                },
                {"[1] Robin,Avatar 3 image\n[2] Fran,Avatar 2 image\n",
                 "[1] Robbie,Avatar 3 image\n[2] Fran,Avatar 2 image\n",
                 "[3] Pip,Avatar 7 image\n[1] Robbie,Avatar 3 image\n[2] Fran,Avatar 2 image\n"},
                true},
        RunCase{"TheProfileFormsSwitchesStepByStep",
                [](RunOfScreens& run) {
                    showSwitches(run.scene.view(), {{"Is this a child profile?", "is-this-a-child-profile"}});
                    std::vector<std::string> drawn{run.draw()};
                    // The second step's switches have other keys, so they take 2 and 3. The first
                    // step's number 1 is not given out again, even though its switch is gone.
                    showSwitches(run.scene.view(), {{"Tumbo", "tumbo"}, {"Zinnet", "zinnet"}});
                    drawn.push_back(run.draw());
                    return drawn;
                },
                {"Is this a child profile?\n[1] switch (off)\n", "Tumbo\n[2] switch (off)\nZinnet\n[3] switch (off)\n"}},
        RunCase{"AMenuOpenedThreeTimes",
                [](RunOfScreens& run) {
                    run.scene.view().addSubview(button("Menu", "open-menu"));
                    std::vector<std::string> drawn{run.draw()};
                    // Each opening lists other entries above and between the ones seen before.
                    for (auto entries : {std::vector<std::string>{"Home", "Drama", "Categories"},
                                         std::vector<std::string>{"Home", "Categories"},
                                         std::vector<std::string>{"Kids", "Home", "Drama", "Categories"}}) {
                        // The second opening leaves "Drama" out, so the numbers read 2 and 4 with
                        // a gap, not 2 and 3. On the third, "Kids" is new and takes 5 at the top
                        // of the list.
                        auto opened = menu(run, entries);
                        run.scene.root->present(opened, false, nullptr);
                        drawn.push_back(run.draw());
                        opened->dismiss(false);
                        drawn.push_back(run.draw());
                    }
                    return drawn;
                },
                {"[1] Menu\n", "[2] Home\n[3] Drama\n[4] Categories\n", "[1] Menu\n", "[2] Home\n[4] Categories\n",
                 "[1] Menu\n", "[5] Kids\n[2] Home\n[3] Drama\n[4] Categories\n", "[1] Menu\n"}},
        RunCase{"ARailScrolledPastItsReusedCells",
                [](RunOfScreens& run) {
                    // 330 points is three cards further, so the three in view are replaced by the
                    // other three. Going back and forth must bring back the numbers 1 to 3 and 4
                    // to 6.
                    return drawScrolled(run, std::make_shared<CountedPosters>(), {330.0, 0.0, 330.0});
                },
                {"rail: [1] <harbour-lights> · 8 | [2] <river-town> · 5 | [3] <big-night> · 8\n",
                 "rail: [4] <the-long-field> · 5 | [5] <quiz-o-clock> · 8 | [6] <night-desk> · 8\n",
                 "rail: [1] <harbour-lights> · 8 | [2] <river-town> · 5 | [3] <big-night> · 8\n",
                 "rail: [4] <the-long-field> · 5 | [5] <quiz-o-clock> · 8 | [6] <night-desk> · 8\n"}},
        RunCase{"AScreenChangedAndBack",
                [](RunOfScreens& run) {
                    // Both pages have a button with the key "later". It is meant to be the same
                    // number on each, so the second page shows 2 again next to its new 3 and 4.
                    auto home = page({button("Open", "open"), button("Later", "later")});
                    auto nav = ui::NavigationController::create(home);
                    run.scene.window->setRootViewController(nav);
                    std::vector<std::string> drawn{run.draw()};
                    // The same page made anew each time it is opened.
                    for (int opening = 0; opening < 2; ++opening) {
                        // Built again for each opening, so that returning numbers cannot come from
                        // objects that were kept.
                        nav->pushViewController(page({button("Play", "play"), button("Later", "later")}), false);
                        drawn.push_back(run.draw());
                        nav->popViewController(false);
                        drawn.push_back(run.draw());
                    }
                    return drawn;
                },
                {"[1] Open\n[2] Later\n", "[3] < Back\n[4] Play\n[2] Later\n", "[1] Open\n[2] Later\n",
                 "[3] < Back\n[4] Play\n[2] Later\n", "[1] Open\n[2] Later\n"}},
        RunCase{"APresentedPageClosed",
                [](RunOfScreens& run) {
                    // The consent page comes up before home has loaded, and again later.
                    auto consent = page({button("Accept", "accept"), button("Manage", "manage")});
                    // Presented over an empty root, so the consent page is the first to take
                    // numbers, 1 and 2. The home buttons come later and get 3 and 4, though their
                    // screen lies underneath.
                    run.scene.root->present(consent, false, nullptr);
                    std::vector<std::string> drawn{run.draw()};
                    consent->dismiss(false);
                    run.scene.view().addSubview(button("Play", "play"));
                    run.scene.view().addSubview(button("Later", "later"));
                    drawn.push_back(run.draw());
                    // New buttons with the keys of the first consent page: 1 and 2 again, not 5
                    // and 6.
                    auto again = page({button("Accept", "accept"), button("Manage", "manage")});
                    run.scene.root->present(again, false, nullptr);
                    drawn.push_back(run.draw());
                    again->dismiss(false);
                    drawn.push_back(run.draw());
                    return drawn;
                },
                {"[1] Accept\n[2] Manage\n", "[3] Play\n[4] Later\n", "[1] Accept\n[2] Manage\n",
                 "[3] Play\n[4] Later\n"}},
        RunCase{"TheHeaderOnEveryScreen",
                [](RunOfScreens& run) {
                    auto nav = ui::NavigationController::create(headedScreen("Home", {"Play"}));
                    run.scene.window->setRootViewController(nav);
                    std::vector<std::string> drawn{run.draw()};
                    // The back button is new here and takes 4, before the screen's own buttons
                    // take 5 and 6. The header's buttons are new objects with known identifiers
                    // and stay 2 and 3.
                    nav->pushViewController(headedScreen("Drama", {"Episode 1", "Episode 2"}), false);
                    drawn.push_back(run.draw());
                    nav->pushViewController(headedScreen("Categories", {"Comedy"}), false);
                    drawn.push_back(run.draw());
                    // Passes over the middle screen, straight to the first one, which must look as
                    // it did at the start.
                    nav->popToRootViewController(false);
                    drawn.push_back(run.draw());
                    return drawn;
                },
                {"[2] my account  == Home ==  [3] search\n[1] Play\n",
                 "[4] < Back  [2] my account  == Drama ==  [3] search\n[5] Episode 1\n[6] Episode 2\n",
                 "[4] < Back  [2] my account  == Categories ==  [3] search\n[7] Comedy\n",
                 "[2] my account  == Home ==  [3] search\n[1] Play\n"}},
        RunCase{"APageReusingItsCellsForEachOthersSections",
                [](RunOfScreens& run) {
                    // The player closes and the page comes back with its sections in each other's
                    // cells; then with the sections themselves in each other's places.
                    auto vc = pickerPage(run, {{"seriesHeader_episodes", "Series 2"}, {"seriesHeader_extras", "Extras"}});
                    run.scene.window->setRootViewController(vc);
                    std::vector<std::string> drawn{run.draw()};
                    auto table = std::static_pointer_cast<ui::TableView>(vc->view()->subviews()[0]);
                    // Taken from the end of the list, where pickerPage has just put it. Another
                    // push in between would make this cast wrong.
                    auto pickers = std::static_pointer_cast<Pickers>(run.keep.back());
                    // Nothing in the data has changed; the reload just hands out the cells again,
                    // possibly each to the other row.
                    table->reloadData();
                    drawn.push_back(run.draw());
                    // Now the data changes places: "Extras" is drawn first but keeps 3 and 4,
                    // which shows that the numbers follow the section and not the row.
                    std::swap(pickers->sections[0], pickers->sections[1]);
                    table->reloadData();
                    drawn.push_back(run.draw());
                    std::swap(pickers->sections[0], pickers->sections[1]);
                    table->reloadData();
                    drawn.push_back(run.draw());
                    return drawn;
                },
                {"[1] Series 2\n  [2] Series 2\n[3] Extras\n  [4] Extras\n",
                 "[1] Series 2\n  [2] Series 2\n[3] Extras\n  [4] Extras\n",
                 "[3] Extras\n  [4] Extras\n[1] Series 2\n  [2] Series 2\n",
                 "[1] Series 2\n  [2] Series 2\n[3] Extras\n  [4] Extras\n"}},
        RunCase{"AChoiceChangesWhatThePickerShows",
                [](RunOfScreens& run) {
                    auto vc = pickerPage(run, {{"seriesHeader_episodes", "Series 2"}});
                    run.scene.window->setRootViewController(vc);
                    std::vector<std::string> drawn{run.draw()};
                    auto table = std::static_pointer_cast<ui::TableView>(vc->view()->subviews()[0]);
                    // Replaces the title and leaves the identifier, from which the key is made.
                    // Both the row and its button read "Series 1" afterwards and stay 1 and 2.
                    std::static_pointer_cast<Pickers>(run.keep.back())->sections[0].second = "Series 1";
                    table->reloadData();
                    drawn.push_back(run.draw());
                    return drawn;
                },
                {"[1] Series 2\n  [2] Series 2\n", "[1] Series 1\n  [2] Series 1\n"},
                true},
        RunCase{"APageOpenedAgain",
                [](RunOfScreens& run) {
                    auto nav = ui::NavigationController::create(page({button("Open", "open")}));
                    run.scene.window->setRootViewController(nav);
                    std::vector<std::string> drawn{run.draw()};
                    // Three visits and not two, so that a number that drifts a little on each
                    // opening would be seen.
                    for (int visit = 0; visit < 3; ++visit) {
                        nav->pushViewController(pickerPage(run, {{"seriesHeader_episodes", "Series 2"}}), false);
                        drawn.push_back(run.draw());
                        nav->popViewController(false);
                        drawn.push_back(run.draw());
                    }
                    return drawn;
                },
                {"[1] Open\n", "[2] < Back\n[3] Series 2\n  [4] Series 2\n", "[1] Open\n",
                 "[2] < Back\n[3] Series 2\n  [4] Series 2\n", "[1] Open\n",
                 "[2] < Back\n[3] Series 2\n  [4] Series 2\n", "[1] Open\n"}},
        RunCase{"TheSideMenuOpenedBesideAHeadingOfTheSameName",
                [](RunOfScreens& run) {
                    // "Drama" stands in the menu and on the screen. The menu's table has a key and
                    // the headings' table has none, so they are two elements: the heading is 1 and
                    // the menu entry 4.
                    SideMenu menu(run, {"Home", "Drama"}, headings(run, {"Drama", "Comedy"}));
                    std::vector<std::string> drawn{run.draw()};
                    for (bool opened : {true, false, true}) {
                        // Opening the menu puts its lines above the screen's, because the list
                        // comes before the front view. The screen's headings keep 1 and 2 all the
                        // same.
                        menu.open(opened);
                        drawn.push_back(run.draw());
                    }
                    return drawn;
                },
                {"[1] Drama\n[2] Comedy\n", "[3] Home\n[4] Drama\n[1] Drama\n[2] Comedy\n", "[1] Drama\n[2] Comedy\n",
                 "[3] Home\n[4] Drama\n[1] Drama\n[2] Comedy\n"}},
        RunCase{"AWidthSwitchShowsTheEpisodesDescriptions",
                [](RunOfScreens& run) {
                    auto rows = std::make_shared<EpisodesAndRelated>();
                    auto table = episodesTable(run, rows);
                    std::vector<std::string> drawn{run.draw()};
                    // The page lays its rows out anew at the other width.
                    for (bool wide : {true, false}) {
                        // The rows get a fourth text at the greater width, and lose it again.
                        // Episode keys do not depend on the width, so 1 and 2 stay.
                        rows->wide = wide;
                        table->reloadData();
                        drawn.push_back(run.draw());
                    }
                    return drawn;
                },
                {"[1] <ZW1002A001S00> \u00b7 29m \u00b7 Series 1 Episode 1\n[2] <ZW1002A002S00> \u00b7 29m \u00b7 Series 1 "
                 "Episode 2\n",
                 "[1] <ZW1002A001S00> \u00b7 29m \u00b7 Series 1 Episode 1 \u00b7 A small town.\n[2] <ZW1002A002S00> \u00b7 "
                 "29m \u00b7 Series 1 Episode 2 \u00b7 A small town.\n",
                 "[1] <ZW1002A001S00> \u00b7 29m \u00b7 Series 1 Episode 1\n[2] <ZW1002A002S00> \u00b7 29m \u00b7 Series 1 "
                 "Episode 2\n"},
                true},
        RunCase{"ASeriesChosenAboveTheRelatedProgrammes",
                [](RunOfScreens& run) {
                    // The related row comes below the episodes, so its cards are numbered 3 and 4
                    // at first and have to keep those while the rows above them are replaced.
                    auto rows = std::make_shared<EpisodesAndRelated>();
                    rows->related = true;
                    auto table = episodesTable(run, rows);
                    table->setFrame({0, 0, 390, 844});
                    std::vector<std::string> drawn{run.draw()};
                    for (const char* series : {"B", "A"}) {
                        // Series "B" has other episode ids and gets 5 and 6. Back at "A" the first
                        // ids return, and with them 1 and 2.
                        rows->series = series;
                        table->reloadData();
                        drawn.push_back(run.draw());
                    }
                    return drawn;
                },
                {"[1] <ZW1002A001S00> \u00b7 29m \u00b7 Series 1 Episode 1\n[2] <ZW1002A002S00> \u00b7 29m \u00b7 Series 1 "
                 "Episode 2\nMore Like This\nrail: [3] <harbour-lights> \u00b7 Harbour Lights | [4] <river-town> \u00b7 "
                 "River Town\n",
                 "[5] <ZW1002B001S00> \u00b7 29m \u00b7 Series 2 Episode 1\n[6] <ZW1002B002S00> \u00b7 29m \u00b7 Series 2 "
                 "Episode 2\nMore Like This\nrail: [3] <harbour-lights> \u00b7 Harbour Lights | [4] <river-town> \u00b7 "
                 "River Town\n",
                 "[1] <ZW1002A001S00> \u00b7 29m \u00b7 Series 1 Episode 1\n[2] <ZW1002A002S00> \u00b7 29m \u00b7 Series 1 "
                 "Episode 2\nMore Like This\nrail: [3] <harbour-lights> \u00b7 Harbour Lights | [4] <river-town> \u00b7 "
                 "River Town\n"}},
        RunCase{"ABannerOpenedAndClosed",
                [](RunOfScreens& run) {
                    auto banners = std::make_shared<Banners>();
                    run.keep.push_back(banners);
                    auto table = ui::TableView::create({0, 0, 390, 400});
                    table->registerClass<ui::TableViewCell>("banner");
                    table->rowHeight = 100;
                    table->setDataSource(banners);
                    run.scene.view().addSubview(table);
                    std::vector<std::string> drawn{run.draw()};
                    // Its chevron opens it: the list draws the row again, in whichever cell.
                    for (bool opened : {true, false}) {
                        // Just the first banner opens. The second, in whichever cell it lands,
                        // must neither show a message nor change its numbers 3 and 4.
                        banners->opened[0] = opened;
                        table->reloadData();
                        drawn.push_back(run.draw());
                    }
                    return drawn;
                },
                {"[1] Harbour Lights returns \u00b7 Dismiss\n  [2] Dismiss\n[3] Autumn on Tovix \u00b7 Dismiss\n  [4] Dismiss\n",
                 "[1] Harbour Lights returns \u00b7 Series 2 is here. \u00b7 Dismiss\n  [2] Dismiss\n[3] Autumn on Tovix \u00b7 "
                 "Dismiss\n  [4] Dismiss\n",
                 "[1] Harbour Lights returns \u00b7 Dismiss\n  [2] Dismiss\n[3] Autumn on Tovix \u00b7 Dismiss\n  [4] Dismiss\n"},
                true},
        RunCase{"CardsDrawnBeforeTheirPicturesArrive",
                [](RunOfScreens& run) {
                    LoadedRail loaded(run);
                    // Drawn with the pictures still outstanding: the cards read by their titles
                    // alone. The picture's name joins each line after the arrival, with the
                    // numbers unchanged.
                    std::vector<std::string> drawn{run.draw()};
                    loaded.cards->arrive();
                    drawn.push_back(run.draw());
                    return drawn;
                },
                {"rail: [1] Harbour Lights | [2] River Town | [3] Big Night\n",
                 "rail: [1] <ZW1001A002S00> \u00b7 Harbour Lights | [2] <ZW1003A001S00> \u00b7 River Town |\n"
                 "  [3] <ZW1005B004S00> \u00b7 Big Night\n"},
                true},
        RunCase{"CardsReusedWhileThePreviousPicturesShow",
                [](RunOfScreens& run) {
                    LoadedRail loaded(run);
                    // Makes the rail create its cells now, which is when the pictures are
                    // requested. Without it there would be nothing for arrive() to answer, and the
                    // first screen would lack its pictures.
                    loaded.rail->layoutIfNeeded();
                    loaded.cards->arrive();
                    std::vector<std::string> drawn{run.draw()};
                    // Scrolled on: the cells are asked for the next cards' pictures and still show
                    // the first cards', then the new ones arrive; and back.
                    for (double x : {330.0, 0.0}) {
                        loaded.rail->setContentOffset({x, 0}, false);
                        // Caught between the two states: the titles and keys are the new cards',
                        // the pictures still the old ones. Card 4 is expected to show the picture
                        // that belonged to card 3.
                        drawn.push_back(run.draw());
                        // Answers just the requests made since the last call, and the next drawing
                        // has picture and title in step again.
                        loaded.cards->arrive();
                        drawn.push_back(run.draw());
                    }
                    return drawn;
                },
                {"rail: [1] <ZW1001A002S00> \u00b7 Harbour Lights | [2] <ZW1003A001S00> \u00b7 River Town |\n"
                 "  [3] <ZW1005B004S00> \u00b7 Big Night\n",
                 "rail: [4] <ZW1005B004S00> \u00b7 The Long Field | [5] <ZW1003A001S00> \u00b7 Quiz O'Clock\n"
                 "  | [6] <ZW1001A002S00> \u00b7 Night Desk\n",
                 "rail: [4] <ZW1007A001S00> \u00b7 The Long Field | [5] <ZW1009C002S00> \u00b7 Quiz O'Clock\n"
                 "  | [6] <ZW1011A003S00> \u00b7 Night Desk\n",
                 "rail: [1] <ZW1011A003S00> \u00b7 Harbour Lights | [2] <ZW1009C002S00> \u00b7 River Town |\n"
                 "  [3] <ZW1007A001S00> \u00b7 Big Night\n",
                 "rail: [1] <ZW1001A002S00> \u00b7 Harbour Lights | [2] <ZW1003A001S00> \u00b7 River Town |\n"
                 "  [3] <ZW1005B004S00> \u00b7 Big Night\n"},
                true},
        RunCase{"TwoCardsOfOneProgrammeScrolledApart",
                [](RunOfScreens& run) {
                    // The first card scrolls out, leaving the second of the programme alone.
                    return drawScrolled(run, std::make_shared<TwoOfOneProgramme>(), {200.0, 0.0});
                },
                {"rail: [1] <harbour-lights> \u00b7 Harbour Lights | [2] <river-town> \u00b7 River Town |\n"
                 "  [3] <harbour-lights> \u00b7 Harbour Lights at Christmas\n",
                 "rail: [2] <river-town> \u00b7 River Town | [3] <harbour-lights> \u00b7 Harbour Lights at\n"
                 "  Christmas | [4] <big-night> \u00b7 Big Night | [5] <quiz-o-clock> \u00b7 Quiz O'Clock\n",
                 "rail: [1] <harbour-lights> \u00b7 Harbour Lights | [2] <river-town> \u00b7 River Town |\n"
                 "  [3] <harbour-lights> \u00b7 Harbour Lights at Christmas\n"}},
        RunCase{"ElementsWithoutAKey",
                [](RunOfScreens& run) {
                    // Untitled buttons the app gave no key: the shell's guesses ("button1") are
                    // made up from their place, marked so, and numbered as keys.
                    auto untitled = [] {
                        auto b = ui::Button::create(ui::ButtonType::custom);
                        b->setFrame({0, 0, 100, 44});
                        return b;
                    };
                    // Compares the keys drawn with a list and requires the guess mark on each.
                    // Called at two moments, since the same buttons can have different keys at
                    // different times.
                    auto guessed = [&run](std::vector<std::string> keys) {
                        std::vector<std::string> drawn;
                        for (int id : run.renderer.ids())
                            if (auto t = run.renderer.target(id)) {
                                EXPECT_TRUE(t->guessed) << t->key;
                                drawn.push_back(t->key);
                            }
                        EXPECT_EQ(drawn, keys);
                    };
                    auto first = untitled();
                    run.scene.view().addSubview(first);
                    std::vector<std::string> drawn{run.draw()};
                    guessed({"button1"});
                    // Out of the screen but still alive through `first`. The next button takes
                    // over the place, and with it the key "button1" and number 1.
                    first->removeFromSuperview();
                    run.scene.view().addSubview(untitled());
                    drawn.push_back(run.draw());
                    // Put back in front of the other button, it is the first in order again and
                    // gets "button1"; the one that had the key becomes "button2".
                    run.scene.view().insertSubview(first, 0);
                    drawn.push_back(run.draw());
                    guessed({"button1", "button2"});
                    for (const auto& v : std::vector<std::shared_ptr<ui::View>>(run.scene.view().subviews()))
                        v->removeFromSuperview();
                    // Drops the last reference the run holds to the old button, so that the final
                    // screen starts from a wholly new one, which is "button1" once more.
                    first.reset();
                    run.scene.view().addSubview(untitled());
                    drawn.push_back(run.draw());
                    return drawn;
                },
                {"[1] (button)\n", "[1] (button)\n", "[1] (button)\n[2] (button)\n", "[1] (button)\n"}}),
    [](const auto& info) { return info.param.name; });

// Keys name what an entry is, not where it is, so a second launch (a fresh renderer of the
// same screen) finds the same keys; the tree prints every element's key, those drawn
// without a view of their own too.
TEST_F(ScreenChrome, KeysNameWhatAnEntryIsTheSameOnAnotherLaunch) {
    // Filled in the first round and compared in the second, so the two launches are checked
    // against each other as well as against the fixed list.
    std::vector<std::string> keys;
    for (int launch = 0; launch < 2; ++launch) {
        // The window, the scene and the renderer are new in each round; nothing can be carried
        // over except through the keys themselves.
        IdScene s;
        auto alert = ui::AlertController::create("Later?", std::nullopt, ui::AlertControllerStyle::alert);
        alert->addAction(ui::AlertAction::create("OK", ui::AlertActionStyle::default_, nullptr));
        s.scene.root->present(alert, false, nullptr);
        runUntilIdle();
        ScreenRenderer renderer;
        renderer.render(s.scene.window);
        std::vector<std::string> these;
        for (int id : renderer.ids())
            these.push_back(renderer.target(id)->key);
        // Listed in the order of the numbers: the screen's elements first, then the alert's action
        // under a key made from "alert" and its title.
        EXPECT_EQ(these, (std::vector<std::string>{"play", "later", "a", "b", "alert.ok"}));
        auto tree = renderer.tree(s.scene.window);
        EXPECT_NE(tree.find("[3] a"), std::string::npos) << tree;
        // An alert's action has no view in the tree of views, so the tree has to print it from the
        // drawn elements, with its title after the key.
        EXPECT_NE(tree.find("[5] alert.ok  OK"), std::string::npos) << tree;
        if (launch == 0)
            keys = these;
        else
            EXPECT_EQ(these, keys);
    }
}

// A table's own header scrolls with its rows: drawn while any of it is in the table's visible
// part, left out (with what it holds) once wholly scrolled off.
TEST_F(ScreenChrome, ATableHeaderScrolledOffIsNotDrawn) {
    // A scroll position and which of the header's two texts should be seen there. The banner sits
    // in the upper part of the header, so it goes first.
    struct Case {
        const char* name;
        double offset;
        bool headerShown;
        bool bannerShown;
    };
    const Case cases[] = {
        {"AtTheTop", 0, true, true},
        {"BannerOffHeaderPartlyOn", 150, true, false},
        {"HeaderWhollyOff", 260, false, false},
    };
    for (const auto& c : cases) {
        IdScene s;
        // Twelve rows of 50 points and the header of 250 make 850 points of content, far more than
        // the table's 400, so an offset of 260 is an ordinary scroll position.
        s.titles->titles = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
        // A header of 250 points: a 100-point banner on top, its title below.
        auto header = ui::View::create({0, 0, 390, 250});
        auto banner = ui::View::create({0, 0, 390, 100});
        banner->addSubview(label("Harbour Lights returns"));
        header->addSubview(banner);
        // It spans 200 to 220 in the header. At offset 150 the banner, 0 to 100, is past and the
        // title is still in view; at 260 the whole header is.
        auto title = label("Featured");
        title->setFrame({0, 200, 390, 20});
        header->addSubview(title);
        s.table->setTableHeaderView(header);
        s.table->reloadData();
        runUntilIdle();
        s.table->setContentOffset({0, c.offset});
        // Idle again after the scroll, so that the rows are laid out for the new position before
        // the screen is read.
        runUntilIdle();
        ScreenRenderer renderer;
        auto screen = renderer.render(s.scene.window);
        EXPECT_EQ(screen.find("Featured") != std::string::npos, c.headerShown) << c.name << "\n" << screen;
        EXPECT_EQ(screen.find("Harbour Lights returns") != std::string::npos, c.bannerShown) << c.name << "\n" << screen;
        // Guards against cutting too much: the table's own scroll must not hide views that lie
        // above it.
        EXPECT_NE(screen.find("[1] Play"), std::string::npos) << c.name << ": views outside the table stay";
    }
}

TEST_F(ScreenChrome, NavigationBarShowsBackTitleAndItems) {
    auto scene = makeScene();
    auto first = ui::ViewController::create();
    first->setTitle("Home");
    auto second = ui::ViewController::create();
    second->setTitle("Harbour Lights");
    auto search = std::make_shared<ui::BarButtonItem>();
    search->setTitle("Search");
    // An identifier that only gives its place names nothing.
    search->setAccessibilityIdentifier("barItem_0");
    second->navigationItem().rightBarButtonItems = {search};
    auto nav = ui::NavigationController::create(first);
    scene.window->setRootViewController(nav);
    nav->pushViewController(second, false);
    runUntilIdle();
    ScreenRenderer renderer;
    // The back button shows because there is a page below in the stack. The parts of the bar are
    // on one line, the title between equals signs and without a number.
    EXPECT_EQ(renderer.render(scene.window), "[1] < Back  == Harbour Lights ==  [2] Search\n");
    auto back = renderer.target(1);
    ASSERT_TRUE(back);
    // The kind of element tells a caller how to act on it: going back and tapping a bar item are
    // two different types.
    EXPECT_TRUE(back->as<shell::BackElement>());
    EXPECT_TRUE(renderer.target(2)->as<shell::BarItemElement>());
    EXPECT_EQ(renderer.target(2)->key, "bar.search") << "an item the app gave no key is named by its title, not its place";
}

// A bar item the app keyed is its key, whatever it is titled: retitled, it keeps its number.
TEST_F(ScreenChrome, ABarItemTheAppKeyedKeepsItsKeyAndNumberRetitled) {
    auto scene = makeScene();
    auto page = ui::ViewController::create();
    auto edit = std::make_shared<ui::BarButtonItem>();
    edit->setTitle("Edit");
    edit->setElementKey("edit-list");
    page->navigationItem().rightBarButtonItems = {edit};
    auto nav = ui::NavigationController::create(page);
    scene.window->setRootViewController(nav);
    runUntilIdle();
    ScreenRenderer renderer;
    EXPECT_EQ(renderer.render(scene.window), "[1] Edit\n");
    // The given key stands as it is, without the "bar." that goes in front of a key made from an
    // item's title.
    EXPECT_EQ(renderer.idOf("edit-list"), 1);
    edit->setTitle("Done");
    // Rendered without emptying the run loop in between: the title is read at the moment of
    // rendering.
    EXPECT_EQ(renderer.render(scene.window), "[1] Done\n");
    EXPECT_EQ(renderer.idOf("edit-list"), 1);
}

TEST_F(ScreenChrome, ANamedButtonAsABarItemsViewIsNumberedAfterTheScreensOtherElements) {
    auto scene = makeScene();
    auto home = ui::ViewController::create();
    home->setTitle("Home");
    home->view()->addSubview(::button("Play"));
    auto button = ui::Button::create();
    button->setAccessibilityIdentifier("searchButton");
    button->setAccessibilityLabel("search");
    // A button with no title, label or identifier. It is put in the bar as well, and the expected
    // line has no entry for it.
    auto nameless = ui::Button::create();
    auto item = std::make_shared<ui::BarButtonItem>();
    item->setCustomView(button);
    auto other = std::make_shared<ui::BarButtonItem>();
    other->setCustomView(nameless);
    home->navigationItem().rightBarButtonItems = {item, other};
    auto nav = ui::NavigationController::create(home);
    scene.window->setRootViewController(nav);
    runUntilIdle();
    ScreenRenderer renderer;
    auto screen = renderer.render(scene.window);
    // The bar is printed at the top, but the button on the screen is number 1 and the one in the
    // bar 2.
    EXPECT_EQ(screen, "== Home ==  [2] search\n[1] Play\n");
    auto target = renderer.target("searchButton");
    ASSERT_TRUE(target);
    ASSERT_TRUE(target->as<shell::ViewElement>());
    // An item with a view of its own is recorded as that view and not as a bar item, so a command
    // goes to the button itself.
    EXPECT_EQ(target->as<shell::ViewElement>()->view.lock(), button);
    EXPECT_EQ(renderer.idOf("searchButton"), 2);
    EXPECT_NE(renderer.tree(scene.window).find("[2] searchButton"), std::string::npos);

    // Hidden after it has had a number: it must leave the text, and its key must stop finding it,
    // although the object still exists.
    button->setHidden(true);
    screen = renderer.render(scene.window);
    EXPECT_EQ(screen.find("searchButton"), std::string::npos) << screen;
    EXPECT_FALSE(renderer.target("searchButton"));
}

TEST_F(ScreenChrome, AlertShowsTitleMessageAndActions) {
    auto scene = makeScene();
    // The screen under an alert stays readable, so this line is expected above the alert's box.
    scene.view().addSubview(label("Behind"));
    auto alert = ui::AlertController::create("Sign out?", "You can sign in again later.", ui::AlertControllerStyle::alert);
    alert->addAction(ui::AlertAction::create("Cancel", ui::AlertActionStyle::cancel, nullptr));
    alert->addAction(ui::AlertAction::create("Sign out", ui::AlertActionStyle::destructive, nullptr));
    scene.root->present(alert, false, nullptr);
    runUntilIdle();
    ScreenRenderer renderer;
    EXPECT_EQ(renderer.render(scene.window), "Behind\n"
                                             "+-- Alert: Sign out? --+\n"
                                             "  You can sign in again later.\n"
                                             "  [1] Cancel  [2] Sign out\n"
                                             "+--\n");
    ASSERT_TRUE(renderer.target(2)->as<shell::AlertActionElement>());
    // The element keeps the action's position in the alert, counted from 0: number 2 on the screen
    // is index 1.
    EXPECT_EQ(renderer.target(2)->as<shell::AlertActionElement>()->index, 1u);
}

// An alert's action is named by its title; one without a title by its kind and place, which the
// shell marks as its guess.
TEST_F(ScreenChrome, AnUntitledAlertActionIsAMarkedGuess) {
    auto scene = makeScene();
    auto alert = ui::AlertController::create("Sign out?", std::nullopt, ui::AlertControllerStyle::alert);
    alert->addAction(ui::AlertAction::create("Cancel", ui::AlertActionStyle::cancel, nullptr));
    alert->addAction(ui::AlertAction::create("", ui::AlertActionStyle::default_, nullptr));
    scene.root->present(alert, false, nullptr);
    runUntilIdle();
    ScreenRenderer renderer;
    renderer.render(scene.window);
    ASSERT_TRUE(renderer.target(1) && renderer.target(2));
    EXPECT_EQ(renderer.target(1)->key, "alert.cancel");
    EXPECT_FALSE(renderer.target(1)->guessed);
    // The position counts from 0 and includes the titled action before it, so the second action is
    // "action1".
    EXPECT_EQ(renderer.target(2)->key, "alert.action1");
    EXPECT_TRUE(renderer.target(2)->guessed);
}

TEST_F(ScreenChrome, ToastShowsTitleAndMessage) {
    auto scene = makeScene();
    platform::toast::makeToast(scene.root->view(), std::string("Added to your list"), 3.0,
                               platform::toast::ToastPosition::bottom, std::string("Saved"));
    // Asserted first, so that a toast that never appeared is not mistaken for a fault in the
    // rendering.
    ASSERT_TRUE(platform::toast::shownToast(*scene.root->view()));
    runUntilIdle();
    ScreenRenderer renderer;
    // Title and message are joined by a colon, and the toast takes no number. Emptying the run
    // loop leaves it on the screen.
    EXPECT_EQ(renderer.render(scene.window), "(toast) Saved: Added to your list\n");
}

// A declarative screen of the test's own: a heading, a button, an image.
struct Profiles {
    // A shared counter, so that the button's action and the test look at the same number even if
    // the screen is hosted as a copy.
    std::shared_ptr<int> taps = std::make_shared<int>(0);
    std::string name() const { return "Profiles"; }
    platform::declarative::Node body(platform::declarative::Context&) const {
        namespace d = platform::declarative;
        // Copies the pointer into a local for the action to capture. The action then owns the
        // counter and does not depend on this object.
        auto taps = this->taps;
        return d::VStack({d::Text(d::LocalizedText::verbatim("Who's watching?")),
                          d::Button(d::LocalizedText::verbatim("Sam"), [taps] { ++*taps; }), d::Image("avatar")});
    }
};

TEST_F(ScreenChrome, DeclarativeScreensShowTheirNodes) {
    auto scene = makeScene();
    Profiles profiles;
    auto host = platform::declarative::HostingController::of(profiles);
    scene.window->setRootViewController(host);
    runUntilIdle();
    ScreenRenderer renderer;
    EXPECT_EQ(renderer.render(scene.window), "Who's watching?\n[1] Sam\n<avatar>\n");
    auto sam = renderer.target(1);
    ASSERT_TRUE(sam);
    ASSERT_TRUE(sam->as<shell::NodeElement>());
    // The path stored in the element leads back to the node; the tap is made through it, and the
    // counter then proves that the right button ran.
    EXPECT_TRUE(host->tap(sam->as<shell::NodeElement>()->path));
    EXPECT_EQ(*profiles.taps, 1);
}

// A declarative sheet whose row says whether it is ticked, and is made anew under another
// identity when it is (as the search filter's rows are).
struct Ticks {
    std::string name() const { return "Ticks"; }
    platform::declarative::Node body(platform::declarative::Context& context) const {
        namespace d = platform::declarative;
        // The state lives in the context under a name, so it outlasts this call of body() and is
        // read again at the next one.
        auto ticked = context.state<bool>("ticked", false);
        // The action holds the state handle by copy and turns the value over; the screen is then
        // built again with the other text.
        auto row = d::Button(d::LocalizedText::verbatim(ticked.get() ? "Selected, Captions" : "Not Selected, Captions"),
                             [ticked] { ticked.set(!ticked.get()); });
        // The identity differs between the two states, which makes the row a new node when it is
        // ticked. The key does not differ, and the number has to follow the key.
        row.identified(ticked.get() ? "row-on" : "row-off").keyed("captions");
        return d::VStack({d::Text(d::LocalizedText::verbatim("Filter by")), std::move(row)});
    }
};

TEST_F(ScreenChrome, ADeclarativeRowTickedKeepsItsIdAndKey) {
    auto scene = makeScene();
    auto host = platform::declarative::HostingController::of(Ticks{});
    scene.window->setRootViewController(host);
    runUntilIdle();
    ScreenRenderer renderer;
    EXPECT_EQ(renderer.render(scene.window), "Filter by\n[1] Not Selected, Captions\n");
    ASSERT_TRUE(host->tap(renderer.target(1)->as<shell::NodeElement>()->path));
    // The change of state is taken up while the run loop empties; the rendering after it sees the
    // new row.
    runUntilIdle();
    EXPECT_EQ(renderer.render(scene.window), "Filter by\n[1] Selected, Captions\n");
    EXPECT_EQ(renderer.idOf("captions"), 1);
    // The tree prints number, key and current text, so the same key stands there with the new
    // words.
    EXPECT_NE(renderer.tree(scene.window).find("[1] captions  Selected, Captions"), std::string::npos);
}

// ---- keys the app gives: read first, joined with the keyed views around them

// Rows keyed by their item ("item-N"), showing "Row N"; the first `hidden` items are left out.
class KeyedRows : public ui::TableViewDataSource {
public:
    explicit KeyedRows(std::size_t rows) : rows_(rows) {}
    // How many items are skipped at the front. It must not exceed the number of rows, since the
    // count is an unsigned subtraction and would wrap.
    std::size_t from = 0;
    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return rows_ - from; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& ip) override {
        auto cell = table.dequeueReusableCell("row", ip);
        showText(*cell->contentView(), "Row " + std::to_string(ip.row() + from));
        // Follows the item and not the row: with `from` at 1, row 0 shows "Row 1" and has the key
        // "item-1".
        cell->setElementKey("item-" + std::to_string(ip.row() + from));
        return cell;
    }

private:
    std::size_t rows_;
};

// Cards keyed by their programme.
class KeyedCards : public ui::CollectionViewDataSource {
public:
    std::size_t numberOfItems(ui::CollectionView&, std::size_t) override { return 2; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& c, const ui::IndexPath& ip) override {
        auto cell = c.dequeueReusableCell("card", ip);
        showText(*cell->contentView(), ip.item == 0 ? "River Town" : "Big Night");
        // The card's own part of the key. The key of the row around the rail goes in front of it,
        // as in "popular.river-town".
        cell->setElementKey(ip.item == 0 ? "river-town" : "big-night");
        return cell;
    }
};

// A row keyed by its section ("popular") holding a rail of keyed cards.
std::shared_ptr<ui::TableViewCell> popularRailRow(ui::TableView& table, const ui::IndexPath& ip,
                                                  const std::shared_ptr<KeyedCards>& cards) {
    // Shared by the two data sources below, so that they differ in one thing only: whether a
    // heading row stands above the rail.
    auto cell = table.dequeueReusableCell("rail", ip);
    if (cell->contentView()->subviews().empty())
        cell->contentView()->addSubview(horizontalRail({0, 0, 390, 100}, cards));
    // Set on each fill, along with the cell's first. The row itself takes no number; its key shows
    // up just in the keys of its cards.
    cell->setElementKey("popular");
    return cell;
}

// One such row.
class RailRow : public ui::TableViewDataSource {
public:
    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& ip) override {
        return popularRailRow(table, ip, cards_);
    }

private:
    // Passed to the rail as its data source and kept here for as long as the rows live.
    std::shared_ptr<KeyedCards> cards_ = std::make_shared<KeyedCards>();
};

// A heading row the app did not key ("Popular" until renamed) above a row keyed by its section
// ("popular") holding a rail of keyed cards.
class HeadedRailRow : public ui::TableViewDataSource {
public:
    // Changed by the case after the first rendering. The heading is not keyed, so its text must
    // have no effect on its key or on those of the cards.
    std::string heading = "Popular";
    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return 2; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& ip) override {
        // Only the heading is made here and it is left without a key, so the renderer has to name
        // it by its place, "row0-0".
        if (ip.row() == 0) {
            auto cell = table.dequeueReusableCell("heading", ip);
            showText(*cell->contentView(), heading);
            return cell;
        }
        return popularRailRow(table, ip, cards_);
    }

private:
    std::shared_ptr<KeyedCards> cards_ = std::make_shared<KeyedCards>();
};

// Two sections of two rows the app did not key, their identifiers giving only their place
// ("videoCell_1_0").
class PlacedRows : public ui::TableViewDataSource {
public:
    std::size_t numberOfSections(ui::TableView&) override { return 2; }
    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return 2; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& ip) override {
        auto cell = table.dequeueReusableCell("row", ip);
        showText(*cell->contentView(), "Episode " + std::to_string(ip.section) + "." + std::to_string(ip.row()));
        // The name changes with section and row and thus identifies nothing. The keys expected are
        // made from the index path instead, "episodes.row1-0", and marked as guesses.
        cell->setAccessibilityIdentifier("videoCell_" + std::to_string(ip.section) + "_" + std::to_string(ip.row()));
        return cell;
    }
};

// A table of the data source's rows, 120 points each, on the scene's screen.
std::shared_ptr<ui::TableView> addTable(Scene& s, std::shared_ptr<ui::TableViewDataSource> rows,
                                        std::initializer_list<const char*> kinds) {
    auto table = ui::TableView::create({0, 0, 390, 600});
    for (const char* kind : kinds)
        table->registerClass<ui::TableViewCell>(kind);
    table->rowHeight = 120;
    // The table gets the pointer first; the line after it moves the pointer into the scene's list,
    // which would otherwise leave nothing to pass on.
    table->setDataSource(rows);
    s.keep.push_back(std::move(rows));
    s.view().addSubview(table);
    return table;
}

struct KeyedFilters {
    std::string name() const { return "KeyedFilters"; }
    platform::declarative::Node body(platform::declarative::Context&) const {
        namespace d = platform::declarative;
        auto row = d::Button(d::LocalizedText::verbatim("Not Selected, Captions"), [] {});
        // Two keys, one inside the other: this row's and the list's below. They are joined from
        // the outside in, as "filters.captions".
        row.keyed("captions");
        auto list = d::VStack({d::Text(d::LocalizedText::verbatim("Filter by")), std::move(row)});
        list.keyed("filters");
        return list;
    }
};

// A screen, the keys it should have, and optionally a change with the keys expected after it. When
// there is no change, `after` is not looked at.
struct GivenKeyCase {
    std::string name;
    std::function<void(Scene&)> build;
    // Each key drawn, and whether the shell marks it as its guess.
    std::map<std::string, bool> keys;
    // Then changed (null: nothing), and the keys drawn after.
    std::function<void(Scene&)> change;
    std::map<std::string, bool> after;
};

// Lets a failure name the case instead of printing the struct's bytes.
void PrintTo(const GivenKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class GivenKeys : public platform::ui::tests::UiTest, public ::testing::WithParamInterface<GivenKeyCase> {};

TEST_P(GivenKeys, AreReadFirstAndJoinedWithTheKeyedViewsAroundThem) {
    const auto& c = GetParam();
    auto scene = makeScene();
    c.build(scene);
    runUntilIdle();
    ScreenRenderer renderer;
    // Collects what is drawn into a map and compares the whole of it. The order does not matter,
    // but a missing, extra or wrongly marked key fails, and the screen's text is printed with it.
    auto check = [&](const std::map<std::string, bool>& keys, const std::string& screen) {
        std::map<std::string, bool> drawn;
        for (int id : renderer.ids())
            if (auto t = renderer.target(id))
                drawn[t->key] = t->guessed;
        EXPECT_EQ(drawn, keys) << screen;
    };
    const auto first = renderer.render(scene.window);
    check(c.keys, first);
    std::map<std::string, int> numbers;
    // Notes the number of each key before the change. A key that has none is noted as 0, which no
    // element has, since numbers start at 1.
    for (const auto& [key, guessed] : c.keys)
        numbers[key] = renderer.idOf(key).value_or(0);
    if (!c.change)
        return;
    c.change(scene);
    runUntilIdle();
    const auto second = renderer.render(scene.window);
    check(c.after, second);
    for (const auto& [key, guessed] : c.after) {
        // Compares just the keys known from the first screen. A key that appears with the change
        // has no earlier number to be held to.
        if (numbers.count(key)) {
            EXPECT_EQ(renderer.idOf(key), numbers[key]) << key << " took another number\n" << second;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Elements, GivenKeys,
    ::testing::Values(
        GivenKeyCase{"AControlInAKeyedViewKeepsItsRoleWhateverItSays",
                     [](Scene& s) {
                         auto card = ui::View::create({0, 0, 390, 100});
                         // The card is a plain view and gets no number. Its key serves only as the
                         // first part of the button's, "harbour-lights.watch".
                         card->setElementKey("harbour-lights");
                         auto watch = button("WATCH");
                         watch->setElementKey("watch");
                         card->addSubview(watch);
                         s.view().addSubview(card);
                     },
                     {{"harbour-lights.watch", false}},
                     [](Scene& s) {
                         // Reaches the button by its place in the views built above: the root's
                         // first view is the card, and the card's first view is the button.
                         auto watch = std::static_pointer_cast<ui::Button>(s.view().subviews()[0]->subviews()[0]);
                         watch->setTitle("RESUME", ui::ControlState::normal());
                     },
                     {{"harbour-lights.watch", false}}},
        GivenKeyCase{"RowsKeepTheirItemsKeysWhenARowAboveGoes",
                     [](Scene& s) {
                         auto table = ui::TableView::create({0, 0, 390, 400});
                         table->registerClass<ui::TableViewCell>("row");
                         auto rows = std::make_shared<KeyedRows>(3);
                         table->setDataSource(rows);
                         s.keep.push_back(rows);
                         s.view().addSubview(table);
                     },
                     {{"item-0", false}, {"item-1", false}, {"item-2", false}},
                     [](Scene& s) {
                         auto table = std::static_pointer_cast<ui::TableView>(s.view().subviews()[0]);
                         // The first item goes, so the other two move up one row and into other
                         // cells perhaps. Their keys and numbers must stay.
                         std::static_pointer_cast<KeyedRows>(s.keep[0])->from = 1;
                         table->reloadData();
                     },
                     {{"item-1", false}, {"item-2", false}}},
        GivenKeyCase{"ARailRowScopesItsCards",
                     [](Scene& s) {
                         auto table = ui::TableView::create({0, 0, 390, 400});
                         table->registerClass<ui::TableViewCell>("rail");
                         // The keys are expected without any mention of the table or the rail
                         // between the row and its cards, since neither has a key.
                         auto rows = std::make_shared<RailRow>();
                         table->setDataSource(rows);
                         s.keep.push_back(rows);
                         s.view().addSubview(table);
                     },
                     {{"popular.river-town", false}, {"popular.big-night", false}},
                     nullptr,
                     {}},
        GivenKeyCase{"ADeclarativeNodeIsKeyedInItsKeyedParents",
                     [](Scene& s) {
                         // Replaces the root made with the scene, so the scene's own view is no
                         // longer on the screen in this case.
                         s.window->setRootViewController(platform::declarative::HostingController::of(KeyedFilters{}));
                     },
                     {{"filters.captions", false}},
                     nullptr,
                     {}},
        GivenKeyCase{"AViewWithoutAKeyIsAGuessUnlessItsIdentifierNamesIt",
                     [](Scene& s) {
                         // Nothing but its place names this button, so its key is the guess
                         // "button1" and its title plays no part. The other button's identifier is
                         // a name and gives a firm key.
                         s.view().addSubview(button("Play"));
                         auto search = button("Search");
                         search->setAccessibilityIdentifier("searchButton");
                         s.view().addSubview(search);
                     },
                     {{"button1", true}, {"searchButton", false}},
                     nullptr,
                     {}},
        GivenKeyCase{"AnUnkeyedButtonAmongKeyedOnesIsItsScopesButtonOneAndAGuess",
                     [](Scene& s) {
                         auto controls = ui::View::create({0, 0, 390, 200});
                         controls->setElementKey("player");
                         controls->addSubview(button("Play", "play"));
                         // The count of unkeyed buttons starts here: the keyed one before it is
                         // not counted, so the key is "player.button1" and not "button2".
                         controls->addSubview(button("Cast"));
                         controls->addSubview(button("Close", "close"));
                         s.view().addSubview(controls);
                     },
                     {{"player.play", false}, {"player.button1", true}, {"player.close", false}},
                     [](Scene& s) {
                         // What it says is no part of its key: retitled, it is the same guess.
                         auto cast = std::static_pointer_cast<ui::Button>(s.view().subviews()[0]->subviews()[1]);
                         cast->setTitle("Casting", ui::ControlState::normal());
                     },
                     {{"player.play", false}, {"player.button1", true}, {"player.close", false}}},
        GivenKeyCase{"AnUnkeyedRowWithAPositionalIdentifierIsItsIndexPathAndAGuess",
                     [](Scene& s) {
                         auto table = addTable(s, std::make_shared<PlacedRows>(), {"row"});
                         table->rowHeight = 50;
                         // The table's key goes in front of the guessed parts too: a key can have
                         // a firm beginning and still be a guess as a whole.
                         table->setElementKey("episodes");
                     },
                     {{"episodes.row0-0", true},
                      {"episodes.row0-1", true},
                      {"episodes.row1-0", true},
                      {"episodes.row1-1", true}},
                     nullptr,
                     {}},
        GivenKeyCase{"AnIdentifierThatNamesAViewIsAFirmKeyOfItsOwn",
                     [](Scene& s) {
                         // Inside a keyed view too: an identifier is a name, not joined.
                         auto header = ui::View::create({0, 0, 390, 44});
                         // This key is not joined to the button's. Given keys are joined with
                         // those around them, while an identifier that names its view stands
                         // alone.
                         header->setElementKey("header");
                         auto search = ui::Button::create(ui::ButtonType::custom);
                         search->setFrame({0, 0, 44, 44});
                         search->setAccessibilityIdentifier("searchButton");
                         search->setAccessibilityLabel("search");
                         header->addSubview(search);
                         s.view().addSubview(header);
                     },
                     {{"searchButton", false}},
                     nullptr,
                     {}},
        GivenKeyCase{"AKeyedRailRowsCardsAreItsKeyAndTheirsWhateverHeadingIsAbove",
                     [](Scene& s) { addTable(s, std::make_shared<HeadedRailRow>(), {"heading", "rail"}); },
                     {{"row0-0", true}, {"popular.river-town", false}, {"popular.big-night", false}},
                     [](Scene& s) {
                         std::static_pointer_cast<HeadedRailRow>(s.keep[0])->heading = "Trending now";
                         std::static_pointer_cast<ui::TableView>(s.view().subviews()[0])->reloadData();
                     },
                     {{"row0-0", true}, {"popular.river-town", false}, {"popular.big-night", false}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ScreenChrome, PlayerShowsPositionDurationAndState) {
    auto scene = makeScene();
    // A player with nothing queued: the position is zero, the length is unknown and printed as
    // dashes, and the state is "stopped".
    auto layer = platform::media::PlayerLayer::create(platform::media::QueuePlayer::create(), {0, 0, 390, 220});
    scene.view().addSubview(layer);
    // A layer without a player is still reported, in other words, so the two situations can be
    // told apart on the screen.
    auto empty = platform::media::PlayerLayer::create(nullptr, {0, 0, 390, 220});
    scene.view().addSubview(empty);
    runUntilIdle();
    ScreenRenderer renderer;
    EXPECT_EQ(renderer.render(scene.window), "(player) 00:00 / --:--  stopped\n(player: nothing loaded)\n");
}

TEST_F(ScreenChrome, IdsStayWhileTheScreenIsShownAndANewScreensKeysTakeTheNextOnes) {
    auto scene = makeScene();
    auto later = button("Later", "later");
    scene.view().addSubview(button("Play", "play"));
    scene.view().addSubview(later);
    runUntilIdle();
    ScreenRenderer renderer;
    renderer.render(scene.window);
    // A new element before the others keeps theirs; it takes the next id.
    scene.view().insertSubview(button("New", "new"), 0);
    runUntilIdle();
    EXPECT_EQ(renderer.render(scene.window), "[3] New\n[1] Play\n[2] Later\n");
    ASSERT_TRUE(renderer.target(2)->as<shell::ViewElement>());
    // The number leads to the very button that was drawn under it before the insertion.
    EXPECT_EQ(renderer.target(2)->as<shell::ViewElement>()->view.lock(), later);
    // Another root: its new keys take the next numbers; what is not drawn takes no command.
    auto other = ui::ViewController::create();
    other->view()->addSubview(button("Other", "other"));
    scene.window->setRootViewController(other);
    runUntilIdle();
    EXPECT_EQ(renderer.render(scene.window), "[4] Other\n");
    // `later` still holds the button, so the object exists, but it is not on the screen that was
    // drawn last; neither its number nor its key may find it.
    EXPECT_FALSE(renderer.target(2));
    EXPECT_FALSE(renderer.target("later"));
}

TEST_F(ScreenChrome, AChildControllerAddedWhileShownKeepsTheScreensIds) {
    auto scene = makeScene();
    scene.view().addSubview(button("Play"));
    runUntilIdle();
    ScreenRenderer renderer;
    renderer.render(scene.window);
    auto rail = ui::ViewController::create();
    scene.root->addChild(rail);
    // Starts at 100 points, below the button of the screen, so that the child adds to the screen
    // and does not cover it.
    rail->view()->setFrame({0, 100, 390, 200}); // a part of the screen
    rail->view()->addSubview(button("Card"));
    scene.view().addSubview(rail->view());
    rail->didMove(scene.root);
    runUntilIdle();
    // Adding the child controller must not be taken for a change of screen: "Play" stays 1 and the
    // new button goes on with 2.
    EXPECT_EQ(renderer.render(scene.window), "[1] Play\n[2] Card\n");
}

TEST_F(ScreenChrome, AGoneElementLosesItsId) {
    auto scene = makeScene();
    auto play = button("Play");
    scene.view().addSubview(play);
    runUntilIdle();
    ScreenRenderer renderer;
    renderer.render(scene.window);
    play->removeFromSuperview();
    // The last reference held by the test; from here on the button exists only if the renderer or
    // the views keep it.
    play.reset();
    runUntilIdle();
    EXPECT_EQ(renderer.render(scene.window), "(nothing on screen)\n");
    // The number was not given to anything else, as the screen is empty, so it has to find
    // nothing.
    EXPECT_FALSE(renderer.target(1));
}

// Counts the frees of what it allocated: a view made with it is freed with its control block,
// only once no weak reference to it is left.
template <typename T> struct CountingFrees {
    using value_type = T;
    // Points to the test's counter. Copies of the allocator share it, so the count is right
    // whichever copy does the freeing.
    int* frees;
    explicit CountingFrees(int* counter) : frees(counter) {}
    // The standard library rebinds the allocator to the type of its own combined block, and needs
    // this conversion to do so.
    template <typename U> CountingFrees(const CountingFrees<U>& other) : frees(other.frees) {}
    T* allocate(std::size_t n) { return std::allocator<T>{}.allocate(n); }
    void deallocate(T* p, std::size_t n) {
        // With allocate_shared the object and the control block share one allocation, which is
        // freed when the last weak reference goes. A count of 1 therefore proves that no weak
        // pointer is left either.
        ++*frees;
        std::allocator<T>{}.deallocate(p, n);
    }
    // Two allocators are equal when they count in the same place, whatever type they allocate.
    template <typename U> bool operator==(const CountingFrees<U>& other) const { return frees == other.frees; }
};

// Home stays the screen under every page opened from it, and sees each page's controls as the
// page leaves: once they are gone the renderer holds nothing of them.
TEST_F(ScreenChrome, AScreenThatStaysLetsGoOfTheControlsThatLeftIt) {
    auto scene = makeScene();
    scene.view().addSubview(button("Play"));
    runUntilIdle();
    ScreenRenderer renderer;
    renderer.render(scene.window);
    int frees = 0;
    // Built by hand and not with the helper, because the counting allocator has to be the one that
    // makes the block.
    auto leaving = std::allocate_shared<ui::Button>(CountingFrees<ui::Button>(&frees), ui::ButtonType::system);
    leaving->setFrame({0, 0, 100, 44});
    leaving->setTitle("Leaving", ui::ControlState::normal());
    scene.view().addSubview(leaving);
    runUntilIdle();
    // Asserted, so that the renderer has certainly seen the button and given it a number before it
    // leaves.
    ASSERT_EQ(renderer.render(scene.window), "[1] Play\n[2] Leaving\n");
    leaving->removeFromSuperview();
    leaving.reset();
    runUntilIdle();
    // This rendering comes after the button has left and gives the renderer its chance to forget
    // it. The count is read after it for that reason.
    EXPECT_EQ(renderer.render(scene.window), "[1] Play\n");
    EXPECT_EQ(frees, 1);
}

TEST_F(ScreenChrome, TreeListsEveryViewWithItsClass) {
    auto scene = makeScene();
    auto hidden = label("Hidden");
    // Hidden views are missing from the rendered text but belong in the tree, which lists them
    // with their class and the word "hidden".
    hidden->setHidden(true);
    scene.view().addSubview(hidden);
    runUntilIdle();
    ScreenRenderer renderer;
    auto tree = renderer.tree(scene.window);
    EXPECT_NE(tree.find("Window"), std::string::npos) << tree;
    EXPECT_NE(tree.find("Label"), std::string::npos) << tree;
    EXPECT_NE(tree.find("hidden"), std::string::npos) << tree;
}

// A text, a width in characters and the wrapped result; input and result both end with a line
// break.
struct WrapCase {
    std::string name;
    std::string text;
    std::size_t columns;
    std::string expected;
};
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

// Calls the wrapping function directly, without a window or a renderer, so a wrong break can be
// told from a wrong screen.
TEST_P(Wrapping, WrapsAtSpacesKeepingTheIndent) {
    EXPECT_EQ(shell::wrapLines(GetParam().text, GetParam().columns), GetParam().expected);
}

// A continuation is indented by the line's own indent plus two. At width 10, "aaaa bbbb" has 9
// characters and " cccc" would make 14, so the break comes before it. The accented words are 5
// characters each but 10 bytes in UTF-8; counted together they make 11 characters, one too many
// for a line.
INSTANTIATE_TEST_SUITE_P(
    Lines, Wrapping,
    ::testing::Values(WrapCase{"ShortLineStays", "one two\n", 10, "one two\n"},
                      WrapCase{"BreaksAtTheLastSpace", "aaaa bbbb cccc\n", 10, "aaaa bbbb\n  cccc\n"},
                      WrapCase{"IndentCarriesOn", "  aaaa bbbb cccc\n", 12, "  aaaa bbbb\n    cccc\n"},
                      WrapCase{"WordLongerThanALineIsCut", "abcdefghijkl\n", 8, "abcdefgh\n  ijkl\n"},
                      WrapCase{"CountsCharactersNotBytes", "ééééé ééééé\n", 10, "ééééé\n  ééééé\n"}),
    [](const auto& info) { return info.param.name; });

} // namespace
