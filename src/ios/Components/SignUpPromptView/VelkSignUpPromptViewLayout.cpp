// The layout file "VelkSignUpPromptView": a centred column of title, message, "Learn more"
// and the two action buttons, whose shared width is the buttonWidthConstraint outlet (on
// the sign-up button; the log-in button matches it), with the close button in the top
// right corner.
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Components/SignUpPromptView/VelkSignUpPromptView.hpp"

namespace tovix {

namespace ui = platform::ui;
using ui::ConstraintMaker;

// The view declares this struct a friend, which is what lets build() fill the private outlets
// directly.
struct VelkSignUpPromptViewLayout {
    static std::vector<std::shared_ptr<ui::View>> build(void*) {
        auto view = std::make_shared<VelkSignUpPromptView>();
        view->setFrame(ui::Rect{0, 0, 375, 420});
        auto title = plume::PlumeTextStyledLabel::create();
        // Zero lines means no limit, so a long title or message wraps and grows downward, pushing
        // what is chained below it.
        title->setNumberOfLines(0);
        auto message = plume::PlumeTextStyledLabel::create();
        message->setNumberOfLines(0);
        auto learnMore = ui::Button::create(ui::ButtonType::custom);
        auto signup = ui::Button::create(ui::ButtonType::custom);
        signup->layer()->setCornerRadius(4);
        auto login = ui::Button::create(ui::ButtonType::custom);
        login->layer()->setCornerRadius(4);
        login->layer()->setBorderWidth(1);
        auto close = ui::Button::create(ui::ButtonType::custom);
        // The order added here is the order subviews() returns, and the tests pick labels and
        // buttons by index from it. Close comes last and so lies above its siblings.
        for (auto& sub : std::initializer_list<std::shared_ptr<ui::View>>{title, message, learnMore, signup, login, close})
            view->addSubview(sub);

        close->makeConstraints([&](ConstraintMaker& m) {
            m.size().equalTo(ui::Size{44, 44});
            m.top().right().equalToSuperview();
        });
        // The close button takes the top 44 points, so a title starting at 48 clears it by 4 even
        // though both reach into the right side. At a panel width of 375 the text is 375 - 2 * 24
        // = 327 wide.
        title->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalToSuperview().offset(48);
            m.left().right().equalToSuperview().inset(24);
        });
        message->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(title->bottomAnchor()).offset(16);
            m.left().right().equalToSuperview().inset(24);
        });
        learnMore->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(message->bottomAnchor()).offset(8);
            m.left().right().equalToSuperview().inset(24);
        });
        signup->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(learnMore->bottomAnchor()).offset(24);
            m.centerX().equalToSuperview();
            m.height().equalTo(44);
        });
        // Kept in a variable because it becomes the outlet whose constant a later configuration
        // changes. 208 equals the data source's default width.
        auto width = signup->widthAnchor().constraintEqualToConstant(208);
        width->setActive(true);
        login->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(signup->bottomAnchor()).offset(12);
            m.centerX().equalToSuperview();
            // Tied to the sign-up button and not to a number, so changing the one constant resizes
            // both buttons.
            m.width().equalTo(signup);
            m.height().equalTo(44);
            // An upper bound, not an equality: at least 24 points stay free under the last button,
            // and a taller panel leaves the extra space there without stretching the column.
            m.bottom().lessThanOrEqualToSuperview().offset(-24);
        });

        // Each outlet the view declares is filled here; one added to the class needs its line here
        // too, or it stays null.
        view->titleLabel_ = title;
        view->messageLabel_ = message;
        view->learnMoreButton_ = learnMore;
        view->signupButton_ = signup;
        view->loginButton_ = login;
        view->closeButton_ = close;
        view->buttonWidthConstraint_ = width;
        return {view};
    }
};

// The key is derived from the type's name, so renaming the class renames the layout as well.
void registerVelkSignUpPromptViewLayout() {
    ui::LayoutFactories::registerNib(ui::simpleTypeName<VelkSignUpPromptView>(), &VelkSignUpPromptViewLayout::build);
}

} // namespace tovix
