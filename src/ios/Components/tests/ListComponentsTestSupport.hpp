/*
 * Test scaffolding in three layers: the fixture installs layouts and the downloader, useWindow()
 * gives the application a delegate with a window, and the helpers and models supply values for the
 * views under test. The downloader scope opens after the toolkit's own setup and closes before its
 * teardown, and derived fixtures that override these methods must keep that nesting. The heading
 * model's getters read its fields directly, so a field changed by a test shows at the next read.
 */
#pragma once
// What the list-component suites share: the toolkit fixture with the layout files of the
// heading, card, poster and view-all registered, the recording image library, an application
// delegate window at a chosen width, and a heading model of plain fields.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "platform/vendor/imagecache/RecordingImageDownloader.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingView.hpp"
#include "src/ios/Components/PosterView/PosterView.hpp"
#include "src/ios/Components/ViewAll/ViewAllCardView.hpp"
#include "src/shared/Components/CardView/VelkCardView_ios.hpp"
#include "platform/vendor/imagecache/tests/ScopedImageDownloader.hpp"

namespace tovix::tests {

class WindowDelegate : public platform::ui::ApplicationDelegate {
public:
    // Null until a test assigns it; window() returns whatever is here at the time of the call.
    std::shared_ptr<platform::ui::Window> kept;
    std::shared_ptr<platform::ui::Window> window() const override { return kept; }
};

class ListComponentsFixture : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        registerVelkHeadingViewLayout();
        registerVelkCardViewLayout();
        registerPosterViewLayout();
        registerViewAllCardViewLayout();
        // The scope sits in an optional so that it can begin here and end in TearDown(), and not
        // with the fixture object.
        imagesScope_.emplace(platform::imagecache::tests::scopedImageDownloader(images));
    }
    void TearDown() override {
        // Undoes SetUp() in reverse, while the toolkit is still up.
        imagesScope_.reset();
        platform::ui::LayoutFactories::reset();
        UiTest::TearDown();
    }
    std::optional<platform::imagecache::tests::ScopedImageDownloader> imagesScope_;
    // The application delegate's window in the preset's width.
    void useWindow(platform::ui::EnvironmentPreset preset) {
        // The environment comes first, because the window created below is to take its width from
        // it.
        useEnvironment(preset);
        auto delegate = std::make_shared<WindowDelegate>();
        delegate->kept = platform::ui::Window::create();
        platform::ui::Application::shared()->setDelegate(delegate);
        delegate_ = delegate;
    }
    // Made by the initialiser, so it already exists when SetUp() passes it to the scope; tests
    // read the recorded downloads through it.
    std::shared_ptr<platform::imagecache::RecordingImageDownloader> images =
        platform::imagecache::RecordingImageDownloader::create();

private:
    // Keeps the delegate alive for the whole test, even if the application holds it only weakly.
    // Another call of useWindow() replaces it.
    std::shared_ptr<WindowDelegate> delegate_;
};

// Style and colour are fixed, so callers vary the text alone.
inline TovixTextValues styled(std::string text) {
    return {std::move(text), plume::PlumeTextStyleName::headlineSmall, platform::ui::Color::white()};
}

inline std::shared_ptr<platform::ui::Image> picture(double side = 4) {
    return platform::ui::Image::solid(platform::ui::Color::rgb(0, 1, 0), {side, side});
}

// A heading model of plain fields; the event is stored, as adopters do.
struct HeadingModel : VelkHeadingViewDataSource {
    // The defaults make the smallest heading: a title with no description, link or event, and zero
    // margins.
    TovixTextValues title = styled("Title");
    std::optional<TovixTextValues> description;
    bool vertical = false;
    VelkBrandTheme themeValue = VelkBrandTheme::defaultTheme;
    std::int64_t titleLines = 0, descriptionLines = 0;
    std::optional<HeadingButtonLinkItem> link;
    std::optional<TargetEvent> event;
    platform::ui::Color background = platform::ui::Color::clear();
    float horizontal = 0, top = 0, bottom = 0;

    TovixTextValues primaryTextStyle() const override { return title; }
    std::optional<TovixTextValues> secondaryTextStyle() const override { return description; }
    bool isVerticalLayout() const override { return vertical; }
    VelkBrandTheme theme() const override { return themeValue; }
    std::int64_t primaryTextLineNumber() const override { return titleLines; }
    std::int64_t secondaryTextLineNumber() const override { return descriptionLines; }
    std::optional<HeadingButtonLinkItem> buttonLinkItem() const override { return link; }
    std::optional<TargetEvent> buttonTargetEvent() const override { return event; }
    // Kept in the field that buttonTargetEvent() returns, so a test can look at the event or put
    // one in place.
    void setButtonTargetEvent(std::optional<TargetEvent> e) override { event = std::move(e); }
    platform::ui::Color backgroundColor() const override { return background; }
    float horizontalMargin() const override { return horizontal; }
    float topMargin() const override { return top; }
    float bottomMargin() const override { return bottom; }
};

// A screen's link handler: counts the taps it hears and what link they were about.
struct LinkHandler {
    int taps = 0;
    std::optional<std::string> lastPath;
    // self must be the shared pointer to this same object; the event takes its target as a shared
    // pointer, which a plain this cannot supply.
    TargetEvent event(const std::shared_ptr<LinkHandler>& self) {
        return TargetEvent::make(std::static_pointer_cast<void>(self), "didTapLink",
                                 [](const std::shared_ptr<void>& target, const Sender&) {
                                     // The target's type was erased above, and static_cast does
                                     // not check it, so both casts must name the same class.
                                     static_cast<LinkHandler*>(target.get())->taps++;
                                 });
    }
};

} // namespace tovix::tests
