#pragma once
// A search bar around its own search text field. Its text is the field's; the viewer's edits in
// the field ask the delegate's should-change-text with the UTF-16 range and tell text did
// change; the field's return key is the search button. The cancel button works only while
// shown. The delegate is held weakly. Make it with create(), which wires the field.
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Image.hpp"
#include "platform/ui/RecordProperty.hpp"
#include "platform/ui/TextField.hpp"

namespace platform::ui {

class SearchBar;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar&) {}
    virtual bool searchBarShouldEndEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar&) {}
    virtual bool searchBarShouldChangeTextIn(SearchBar&, TextRange /*range*/,
                                             const std::string& /*replacement*/) {
        return true;
    }
    virtual void searchBarTextDidChange(SearchBar&, const std::string& /*searchText*/) {}
    virtual void searchBarSearchButtonClicked(SearchBar&) {}
    virtual void searchBarCancelButtonClicked(SearchBar&) {}
};

enum class SearchBarStyle { default_, prominent, minimal };

class SearchBar : public View {
public:
    static std::shared_ptr<SearchBar> create(Rect frame = {});
    explicit SearchBar(Rect frame = {});
    const char* kindName() const override { return "SearchBar"; }
    std::string describe() const override;

    const std::shared_ptr<TextField>& searchTextField() const { return field_; }
    std::string text() const { return field_->text(); }
    void setText(std::optional<std::string> text) { field_->setText(std::move(text)); }
    std::optional<std::string> placeholder() const { return field_->placeholder(); }
    void setPlaceholder(std::optional<std::string> text) { field_->setPlaceholder(std::move(text)); }

    VELK_UI_PROPERTY(std::optional<std::string>, prompt, setPrompt)
    VELK_UI_PROPERTY(SearchBarStyle, searchBarStyle, setSearchBarStyle, SearchBarStyle::default_)
    VELK_UI_PROPERTY(std::optional<Color>, barTintColor, setBarTintColor)
    VELK_UI_PROPERTY(std::shared_ptr<Image>, backgroundImage, setBackgroundImage)
    // The clear icon's image for the normal state (the platform's own when none).
    VELK_UI_PROPERTY(std::shared_ptr<Image>, clearIconImage, setClearIconImage)

    bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool shows, bool animated = false);

    std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<SearchBarDelegate>& delegate);

    bool becomeFirstResponder() override { return field_->becomeFirstResponder(); }
    bool resignFirstResponder() override { return field_->resignFirstResponder(); }
    bool isFirstResponder() const { return field_->isFirstResponder(); }

    // The viewer: the search key of the keyboard, and the cancel button.
    bool clickSearchButton() { return field_->pressReturn(); }
    bool clickCancelButton();

private:
    class Bridge;
    std::shared_ptr<TextField> field_;
    std::shared_ptr<Bridge> bridge_;
    std::weak_ptr<SearchBarDelegate> delegate_;
    bool showsCancel_ = false;
};

} // namespace platform::ui
