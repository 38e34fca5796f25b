// The layout file "VelkSignUpPromptModalViewController": a full-screen shade (the root view,
// black at 60 %), the componentContainer outlet centred on it (at most 480 wide, 16 from each
// edge on a narrow screen, 420 high) and a tap recogniser on the shade whose action is the
// owner's handleShadeViewTap and whose delegate is the owner.
#include <algorithm>

#include "platform/ui/Environment.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Screens/SignUpPrompt/VelkSignUpPromptModalViewController.hpp"

namespace tovix {

namespace ui = platform::ui;

namespace {

// The shade centres the card on every layout pass.
class ShadeView : public ui::View {
public:
    using View::View;
    const char* kindName() const override { return "VelkSignUpPromptShadeView"; }
    std::weak_ptr<ui::View> card;
    void layoutSubviews() override {
        View::layoutSubviews();
        auto c = card.lock();
        if (!c)
            return;
        const auto size = bounds().size;
        const double width = std::max(0.0, std::min(480.0, size.width - 32));
        const double height = std::min(420.0, size.height);
        const ui::Rect frame{(size.width - width) / 2, (size.height - height) / 2, width, height};
        if (c->frame() != frame)
            c->setFrame(frame);
    }
};

} // namespace

struct VelkSignUpPromptModalViewControllerLayout {
    static std::vector<std::shared_ptr<ui::View>> build(void* owner) {
        auto shade = std::make_shared<ShadeView>(ui::Environment::shared()->windowFrame());
        shade->setBackgroundColor(ui::Color::black().withAlphaComponent(0.6));
        // A tap on the shade closes the prompt; the prompt's buttons are keyed inside it.
        shade->setElementKey("sign-up-prompt");
        auto container = ui::View::create();
        container->setBackgroundColor(ui::Color::clear());
        shade->addSubview(container);
        shade->card = container;
        auto tap = ui::TapGestureRecognizer::create();
        shade->addGestureRecognizer(tap);
        if (auto controller = static_cast<VelkSignUpPromptModalViewController*>(owner)) {
            auto self =
                std::static_pointer_cast<VelkSignUpPromptModalViewController>(controller->shared_from_this());
            tap->addTarget(self, &VelkSignUpPromptModalViewController::handleShadeViewTap);
            tap->setDelegate(self);
            controller->componentContainer_ = container;
            controller->shadeTap_ = tap;
        }
        return {shade};
    }
};

void registerVelkSignUpPromptModalViewControllerLayout() {
    ui::LayoutFactories::registerNib(VelkSignUpPromptModalViewController::layoutFileName,
                                     &VelkSignUpPromptModalViewControllerLayout::build);
}

} // namespace tovix
