/*
 * Keeps the button's values in one map per property, keyed by control state, and copies those of
 * the current state into a title label and an image view. The setters, a state change and a tint
 * change all end in refresh(), which does that copying and asks for layout; layoutSubviews() then
 * places the two views. Reads go through lookup(), so the fallback to the normal state is the same
 * for all the maps.
 */
#include "platform/ui/Button.hpp"

#include <algorithm>

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<Button> Button::create(ButtonType type) {
    return std::make_shared<Button>(type);
}

Button::Button(ButtonType type, Rect frame)
    : Control(frame), type_(type), titleLabel_(Label::create()), imageView_(ImageView::create(Rect{})) {
    setAccessibilityTraits(AccessibilityTraits::button());
    titleLabel_->setIsAccessibilityElement(false);
    titleLabel_->setTextColor(titleColor(ControlState::normal()));
}

std::string Button::describe() const {
    std::string out = View::describe();
    if (auto t = currentTitle())
        out += " \"" + *t + "\"";
    return out;
}

// The state is matched as a whole key before the normal state is tried. With values for normal and
// highlighted, asking for selected gives the normal one; with neither key present the result is
// empty.
template <typename T>
std::optional<T> Button::lookup(const std::map<ControlState, T>& values, ControlState state) {
    if (auto it = values.find(state); it != values.end())
        return it->second;
    if (auto it = values.find(ControlState::normal()); it != values.end())
        return it->second;
    return std::nullopt;
}

void Button::setTitle(std::optional<std::string> title, ControlState state) {
    requireMainThread(kindName(), "setTitle");
    // No title removes the entry, so the state shows the normal title again. An empty string is
    // kept as a value and hides the normal title.
    if (title)
        titles_[state] = std::move(*title);
    else
        titles_.erase(state);
    refresh();
}

std::optional<std::string> Button::title(ControlState state) const {
    // An attributed title of the state stands for its characters.
    if (auto attributed = lookup(attributedTitles_, state); attributed && !titles_.count(state))
        return attributed->utf8();
    return lookup(titles_, state);
}

void Button::setAttributedTitle(std::optional<AttributedString> title, ControlState state) {
    requireMainThread(kindName(), "setAttributedTitle");
    if (title)
        attributedTitles_[state] = std::move(*title);
    else
        attributedTitles_.erase(state);
    refresh();
}

std::optional<AttributedString> Button::attributedTitle(ControlState state) const {
    return lookup(attributedTitles_, state);
}

void Button::setTitleColor(std::optional<Color> color, ControlState state) {
    requireMainThread(kindName(), "setTitleColor");
    if (color)
        titleColors_[state] = *color;
    else
        titleColors_.erase(state);
    refresh();
}

Color Button::titleColor(ControlState state) const {
    if (auto c = lookup(titleColors_, state))
        return *c;
    return type_ == ButtonType::custom ? Color::white() : tintColor();
}

void Button::setImage(std::shared_ptr<Image> image, ControlState state) {
    requireMainThread(kindName(), "setImage");
    if (image)
        images_[state] = std::move(image);
    else
        images_.erase(state);
    refresh();
}

std::shared_ptr<Image> Button::image(ControlState state) const {
    return lookup(images_, state).value_or(nullptr);
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, ControlState state) {
    requireMainThread(kindName(), "setBackgroundImage");
    if (image)
        backgroundImages_[state] = std::move(image);
    else
        backgroundImages_.erase(state);
    refresh();
}

std::shared_ptr<Image> Button::backgroundImage(ControlState state) const {
    return lookup(backgroundImages_, state).value_or(nullptr);
}

void Button::stateDidChange() {
    refresh();
}
void Button::tintColorDidChange() {
    refresh();
}

// The title label and image view show the current state's values.
void Button::refresh() {
    auto attributed = currentAttributedTitle();
    if (attributed)
        titleLabel_->setAttributedText(attributed);
    else {
        titleLabel_->setTextColor(currentTitleColor());
        titleLabel_->setText(currentTitle());
    }
    imageView_->setImage(currentImage());
    auto& children = subviews();
    // Nothing here takes a view out again. Clearing the image leaves the image view among the
    // subviews, and this check keeps a later image from adding it twice.
    auto has = [&](const std::shared_ptr<View>& v) {
        return std::find(children.begin(), children.end(), v) != children.end();
    };
    if (imageView_->image() && !has(imageView_))
        addSubview(imageView_);
    if (titleLabel_->text() && !has(titleLabel_))
        addSubview(titleLabel_);
    setNeedsLayout();
}

void Button::layoutSubviews() {
    Control::layoutSubviews();
    Rect content = inset(bounds(), contentEdgeInsets());
    double imageWidth = 0;
    // With no insets, a 200 x 40 button and a 24 x 24 image, the image sits at y = 8 and the title
    // starts at x = 24 with a width of 176. The image's own insets do not move the title.
    if (auto img = imageView_->image()) {
        Size s = img->size();
        imageWidth = s.width;
        imageView_->setFrame(inset(Rect{content.origin.x, content.midY() - s.height / 2, s.width, s.height},
                                   imageEdgeInsets()));
    }
    titleLabel_->setFrame(inset(Rect{content.origin.x + imageWidth, content.origin.y,
                                     std::max(0.0, content.size.width - imageWidth), content.size.height},
                                titleEdgeInsets()));
}

std::optional<std::string> Button::accessibilityLabel() const {
    if (auto own = Control::accessibilityLabel())
        return own;
    // An empty title counts as no label at all.
    auto t = currentTitle();
    if (t && !t->empty())
        return t;
    return std::nullopt;
}

AccessibilityTraits Button::accessibilityTraits() const {
    // The extra traits go into a copy on every read, so enabling or deselecting the button needs
    // no step to remove them.
    auto traits = Control::accessibilityTraits();
    if (!isEnabled())
        traits.insert(AccessibilityTraits::notEnabled());
    if (isSelected())
        traits.insert(AccessibilityTraits::selected());
    return traits;
}

} // namespace platform::ui
