/*
 * Builds a strip of tab buttons and keeps a bar under the selected one. New titles replace the
 * buttons in buildView(), a new index only changes flags in updateView(), and both paths end in
 * layoutIndicatorView(), which ties the bar to the selected button. A tap enters at didTapButton()
 * and goes through the same setter as code does before the event is sent. The index is stored
 * apart from the buttons and may have no button, in which case selectedButton() gives null.
 */
#include "src/ios/Components/TabSegmentedControl/VelkTabSegmentedControl.hpp"

#include <algorithm>

#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "design-components/src/common/PlumePalette.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"
#include "src/ios/Extensions/SafeAccess.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/shared/Core/ElementKeys.hpp"

namespace tovix {

namespace ui = platform::ui;

std::vector<std::pair<std::optional<ui::AttributedString>, ui::ControlState>>
tabAttributedTitle(const std::string& title) {
    // The colour is part of the attributed string, so each state needs a string of its own.
    auto styled = [&](const ui::Color& color) {
        return plume::attributedString(title, ui::ContentSizeCategory::large, plume::PlumeTextStyleName::bodyCardBold,
                                       color, plume::Language::english(), ui::TextAlignment::left,
                                       ui::LineBreakMode::byClipping);
    };
    return {{styled(UIColor::tovixWhite()), ui::ControlState::selected()},
            {styled(UIColor::tovixWhite70()), ui::ControlState::normal()},
            {styled(UIColor::tovixWhite20()), ui::ControlState::disabled()}};
}

VelkTabSegmentedControl::VelkTabSegmentedControl(ui::Rect frame) : Control(frame) {}

// Set-up waits until make_shared has returned, because shared_from_this() has no owner while the
// constructor runs.
std::shared_ptr<VelkTabSegmentedControl> VelkTabSegmentedControl::create(ui::Rect frame) {
    auto control = std::make_shared<VelkTabSegmentedControl>(frame);
    control->commonInit();
    return control;
}

// Reads nothing from the coder: the result has an empty frame and no titles.
std::shared_ptr<VelkTabSegmentedControl> VelkTabSegmentedControl::decode(const ui::Coder&) {
    return create();
}

void VelkTabSegmentedControl::commonInit() {
    setBackgroundColor(plume::PlumePalette(plume::PlumePalette::charcoal).color());
    makeConstraints([](ui::ConstraintMaker& make) { make.height().equalTo(48); });
    stackView_ = ui::StackView::create();
    addSubview(stackView_);
    // The bottom is left open here; the bar's constraints close it, so with a tab selected the
    // stack gets 48 - 3 = 45 points.
    stackView_->makeConstraints([](ui::ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    stackView_->setAxis(ui::LayoutAxis::horizontal);
    stackView_->setDistribution(ui::StackViewDistribution::fillEqually);
    indicatorView_ = ui::View::create();
    addSubview(indicatorView_);
    indicatorView_->setBackgroundColor(UIColor::tovixTovixPrimary());
}

void VelkTabSegmentedControl::setTitles(std::vector<std::string> titles) {
    ui::requireMainThread("VelkTabSegmentedControl", "titles");
    titles_ = std::move(titles);
    buildView();
}

void VelkTabSegmentedControl::setSelectedIndex(std::ptrdiff_t index) {
    ui::requireMainThread("VelkTabSegmentedControl", "selectedIndex");
    // Stops a repeated write from remaking the constraints and starting another animation.
    if (index == selectedIndex_)
        return;
    selectedIndex_ = index;
    updateView();
}

// The state is held by the button alone, so buttons made by a later setTitles() do not take it
// over.
void VelkTabSegmentedControl::setEnable(bool enabled, std::ptrdiff_t at) {
    if (auto button = safe(buttons_, at))
        (*button)->setEnabled(enabled);
}

std::shared_ptr<ui::Button> VelkTabSegmentedControl::selectedButton() const {
    auto button = safe(buttons_, selectedIndex_);
    return button ? *button : nullptr;
}

void VelkTabSegmentedControl::buildView() {
    const auto arranged = stackView_->arrangedSubviews(); // a copy: the loop empties the stack
    for (const auto& view : arranged) {
        // As in UIKit, leaving the arranged list does not take a view out of the hierarchy, so
        // both calls are needed.
        stackView_->removeArrangedSubview(view);
        view->removeFromSuperview();
    }
    buttons_.clear();
    // The control owns the buttons and they own the handler, so a strong capture would keep the
    // control alive through its own tabs.
    std::weak_ptr<VelkTabSegmentedControl> weak =
        std::static_pointer_cast<VelkTabSegmentedControl>(shared_from_this());
    const auto count = titles_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto button = ui::Button::create(ui::ButtonType::custom);
        for (auto& [text, state] : tabAttributedTitle(titles_[i]))
            button->setAttributedTitle(std::move(text), state);
        button->addTarget(shared_from_this(), "didTapButtonWithButton:", ui::ControlEvents::touchUpInside(),
                          [weak](const std::shared_ptr<void>&, ui::Control& sender) {
                              if (auto self = weak.lock())
                                  self->didTapButton(sender);
                          });
        // Sets the flag directly, so a rebuild keeps the index and sends no event.
        if (static_cast<std::ptrdiff_t>(i) == selectedIndex_)
            button->setSelected(true);
        // The spoken place counts from 1 and the identifier from 0: the first of three is "tab 1
        // of 3" with the suffix 0.
        button->setAccessibilityLabel(titles_[i] + ", tab " + std::to_string(i + 1) + " of " + std::to_string(count));
        button->setAccessibilityIdentifier(std::string(AccessibilityIds::TabSgmtCtlPrefix) + std::to_string(i));
        button->setElementKey(keys::word(titles_[i]));
        stackView_->addArrangedSubview(button);
        buttons_.push_back(button);
    }
    // The bar is still tied to a button that was just removed, so it has to be placed again, here
    // without animation.
    layoutIndicatorView(false);
}

void VelkTabSegmentedControl::updateView() {
    // Clearing them all first means that an index without a button leaves no tab selected.
    for (auto& button : buttons_)
        button->setSelected(false);
    if (auto button = selectedButton())
        button->setSelected(true);
    layoutIndicatorView(true);
}

void VelkTabSegmentedControl::layoutIndicatorView(bool animated) {
    auto button = selectedButton();
    if (!button)
        return;
    // Remaking drops the earlier set, which would otherwise hold the bar to the previous button
    // too.
    indicatorView_->remakeConstraints([&](ui::ConstraintMaker& make) {
        make.top().equalTo(stackView_->bottomAnchor());
        make.bottom().equalToSuperview();
        make.height().equalTo(3);
        make.centerX().equalTo(button->centerXAnchor());
        make.width().equalTo(button->widthAnchor());
    });
    if (animated) {
        std::weak_ptr<ui::View> weak = shared_from_this();
        // New constraints move nothing until a layout pass; running that pass inside the block is
        // what animates the move.
        ui::ViewAnimation::animate(0.2, [weak] {
            if (auto self = weak.lock())
                self->layoutIfNeeded();
        });
    }
}

void VelkTabSegmentedControl::didTapButton(ui::Control& sender) {
    // Matched by address, so two tabs with the same title stay distinct.
    auto found = std::find_if(buttons_.begin(), buttons_.end(), [&](const auto& b) { return b.get() == &sender; });
    if (found == buttons_.end())
        return;
    auto index = static_cast<std::ptrdiff_t>(found - buttons_.begin());
    // Compared before the setter overwrites the old index; afterwards the two would always be
    // equal.
    bool changed = index != selectedIndex_;
    setSelectedIndex(index);
    if (changed)
        sendActions(ui::ControlEvents::valueChanged());
}

} // namespace tovix
