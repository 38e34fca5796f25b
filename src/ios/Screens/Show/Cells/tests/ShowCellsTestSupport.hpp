#pragma once
// What the show cell suites share: the toolkit fixture with every layout file the cells need,
// the recording image library, a key window kept by the application delegate (the title styles
// and the text-size cap read it), a recorder of tapped handlers and a cell made by its layout
// file.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "platform/vendor/imagecache/RecordingImageDownloader.hpp"
#include "src/ios/Components/PlumeVideoHeroPlayView/PlumeVideoHeroPlayView.hpp"
#include "src/ios/Components/PopoverView/VelkPopoverView.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/shared/Components/CardView/VelkCardView_ios.hpp"

namespace tovix::tests {

class KeptWindowDelegate final : public platform::ui::ApplicationDelegate {
public:
    std::shared_ptr<platform::ui::Window> window() const override { return kept; }
    std::shared_ptr<platform::ui::Window> kept;
};

// Every handler call, by action name, with the sender it was given.
class TapRecorder {
public:
    void handle(const std::string& action, const Sender& sender) {
        calls.push_back(action);
        senders.push_back(sender);
    }
    TargetEvent event(const std::shared_ptr<TapRecorder>& self, const std::string& action) {
        return TargetEvent::make(std::static_pointer_cast<void>(self), action,
                                 [self = std::weak_ptr<TapRecorder>(self),
                                  action](const std::shared_ptr<void>&, const Sender& sender) {
                                     if (auto recorder = self.lock())
                                         recorder->handle(action, sender);
                                 });
    }
    std::size_t count(const std::string& action) const {
        std::size_t n = 0;
        for (const auto& call : calls)
            n += call == action;
        return n;
    }
    std::vector<std::string> calls;
    std::vector<Sender> senders;
};

// The names of the view's custom actions, in order.
inline std::vector<std::string> customActionNames(const platform::ui::View& view) {
    std::vector<std::string> names;
    for (const auto& action : view.accessibilityCustomActions())
        names.push_back(action->name());
    return names;
}

class ShowCellsTest : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        registerPlumeVideoHeroPlayViewLayout();
        registerVelkPopoverViewLayout();
        registerVelkCardViewLayout();
        platform::imagecache::ImageDownloader::setShared(images);
        useWindow(platform::ui::EnvironmentPreset::phonePortrait);
    }
    void TearDown() override {
        platform::imagecache::ImageDownloader::setShared(nullptr);
        platform::ui::LayoutFactories::reset();
        UiTest::TearDown();
    }
    // A fresh environment of the preset with a key window of its screen (or of the width given).
    void useWindow(platform::ui::EnvironmentPreset preset, std::optional<double> width = std::nullopt) {
        platform::ui::Environment::setShared(platform::ui::Environment::create(preset));
        auto delegate = std::make_shared<KeptWindowDelegate>();
        delegate->kept = platform::ui::Window::create();
        if (width) {
            auto frame = delegate->kept->frame();
            frame.size.width = *width;
            delegate->kept->setFrame(frame);
        }
        delegate->kept->makeKeyAndVisible();
        platform::ui::Application::shared()->setDelegate(delegate);
        delegate_ = delegate;
        runUntilIdle();
    }
    void useTextSize(platform::ui::ContentSizeCategory category) {
        platform::ui::Environment::shared()->setPreferredContentSizeCategory(category);
        runUntilIdle();
    }
    template <class Cell> std::shared_ptr<Cell> makeCell(void (*registerLayout)(), const std::string& name) {
        registerLayout();
        auto cell = platform::ui::LayoutFactories::loadView<Cell>(name, nullptr);
        EXPECT_TRUE(cell);
        return cell;
    }

    std::shared_ptr<platform::imagecache::RecordingImageDownloader> images =
        platform::imagecache::RecordingImageDownloader::create();
    std::shared_ptr<TapRecorder> recorder = std::make_shared<TapRecorder>();

private:
    std::shared_ptr<KeptWindowDelegate> delegate_;
};

} // namespace tovix::tests
