// The layout file "VelkPlayerView". From the back: the player container and the key-art
// container fill the overlay; the show button fills it too (it takes the taps that bring
// hidden controls back, so it lies outside the fading group); the controls container fills
// it and holds, from the back, the hide button (filling it) and every control; above the
// group the spinner, the classification proxy, the lower warning text, the legacy captions
// and the preroll notice, which stay whether or not the controls show.
//
// The two constraint lists: while the controls show, the title sits 16 points below the top,
// the slider 16 points above the bottom and the captions 72 points above the bottom (clear
// of the slider); while they are hidden the title and the slider move 60 points out of the
// overlay and the captions drop to 16 points above the bottom. The hidden list sits just below
// required, as the two lists are swapped one after the other.
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Screens/Player/Local/VelkPlayerView.hpp"

namespace tovix {

using namespace platform::ui;

namespace {
std::shared_ptr<LayoutConstraint> relate(const std::shared_ptr<View>& first, LayoutAttribute attribute,
                                         const std::shared_ptr<View>& second, double constant) {
    return LayoutConstraint::create(LayoutItem(first), attribute, LayoutRelation::equal, LayoutItem(second),
                                    attribute, 1, constant);
}
void fill(View& view) {
    view.makeConstraints([](ConstraintMaker& m) { m.edges().equalToSuperview(); });
}
} // namespace

struct VelkPlayerViewLayout {
    static std::vector<std::shared_ptr<View>> build(void*) {
        auto root = std::make_shared<VelkPlayerView>(Rect{0, 0, 375, 667});
        auto& e = *root->elements_;
        auto rootView = std::static_pointer_cast<View>(root);

        e.playerContainer = View::create();
        e.infoContainer = View::create();
        e.showControlsButton = Button::create(ButtonType::custom);
        e.showControlsButton->setAccessibilityLabel("Show player controls");
        e.showControlsButton->setElementKey("show-player-controls");
        e.controlsContainer = View::create();
        for (auto v : std::initializer_list<std::shared_ptr<View>>{
                 e.playerContainer, e.infoContainer, e.showControlsButton, e.controlsContainer}) {
            root->addSubview(v);
            fill(*v);
        }

        e.hideControlsButton = Button::create(ButtonType::custom);
        e.hideControlsButton->setAccessibilityLabel("Hide player controls");
        e.hideControlsButton->setElementKey("hide-player-controls");
        e.closeButton = Button::create(ButtonType::custom);
        e.titleLabel = plume::PlumeTextStyledLabel::create();
        e.subTitleLabel = plume::PlumeTextStyledLabel::create();
        e.airplayerContainer = View::create(Rect{0, 0, 44, 44});
        e.chromecastContainer = View::create(Rect{0, 0, 44, 44});
        e.mediaSelectionButton = Button::create(ButtonType::custom);
        e.rewindButton = Button::create(ButtonType::custom);
        e.playButton = Button::create(ButtonType::custom);
        e.forwardButton = Button::create(ButtonType::custom);
        e.airplayTitleLabel = plume::PlumeTextStyledLabel::create();
        e.currentTimeLabel = plume::PlumeTextStyledLabel::create();
        e.progressSlider = VelkVideoProgressSlider::create();
        e.endDurationLabel = plume::PlumeTextStyledLabel::create();
        e.fullScreenButton = Button::create(ButtonType::custom);
        e.controlsContainer->addSubview(e.hideControlsButton);
        fill(*e.hideControlsButton);
        for (auto v : std::initializer_list<std::shared_ptr<View>>{
                 e.closeButton, e.titleLabel, e.subTitleLabel, e.airplayerContainer, e.chromecastContainer,
                 e.mediaSelectionButton, e.rewindButton, e.playButton, e.forwardButton, e.airplayTitleLabel,
                 e.currentTimeLabel, e.progressSlider, e.endDurationLabel, e.fullScreenButton})
            e.controlsContainer->addSubview(v);

        e.activityIndicator = ActivityIndicatorView::create(ActivityIndicatorStyle::large);
        auto proxy = View::create(Rect{16, 16, 200, 40});
        proxy->setUserInteractionEnabled(false);
        e.classificationViewForAccessibility = proxy;
        e.lowerTextOverlayLabel = plume::PlumeTextStyledLabel::create();
        e.legacyCaptionContainer = View::create();
        e.legacyCaptionLabel = Label::create();
        e.legacyCaptionLabel->setNumberOfLines(0);
        e.legacyCaptionLabel->setTextColor(Color::white());
        e.legacyCaptionContainer->setBackgroundColor(Color::black().withAlphaComponent(0.7));
        e.legacyCaptionContainer->addSubview(e.legacyCaptionLabel);
        e.prerollLabelContainer = View::create();
        e.prerollLabelContainer->setBackgroundColor(Color::white());
        e.prerollLabel = plume::PlumeTextStyledLabel::create();
        e.prerollLabelContainer->addSubview(e.prerollLabel);
        for (auto v : std::initializer_list<std::shared_ptr<View>>{
                 e.activityIndicator, proxy, e.lowerTextOverlayLabel, e.legacyCaptionContainer,
                 e.prerollLabelContainer}) {
            v->setUserInteractionEnabled(false);
            root->addSubview(v);
        }

        // Placement of the rest (frames come from code in the headless toolkit).
        e.closeButton->makeConstraints([](ConstraintMaker& m) {
            m.top().left().equalToSuperview().offset(8);
            m.size().equalTo(Size{44, 44});
        });
        e.activityIndicator->makeConstraints([](ConstraintMaker& m) { m.center().equalToSuperview(); });
        e.playButton->makeConstraints([](ConstraintMaker& m) {
            m.center().equalToSuperview();
            m.size().equalTo(Size{56, 56});
        });
        e.rewindButton->makeConstraints([&](ConstraintMaker& m) {
            m.centerY().equalTo(e.playButton);
            m.right().equalTo(e.playButton->leftAnchor()).offset(-32);
        });
        e.forwardButton->makeConstraints([&](ConstraintMaker& m) {
            m.centerY().equalTo(e.playButton);
            m.left().equalTo(e.playButton->rightAnchor()).offset(32);
        });
        e.subTitleLabel->makeConstraints([&](ConstraintMaker& m) {
            m.top().equalTo(e.titleLabel->bottomAnchor()).offset(2);
            m.left().equalTo(e.titleLabel);
        });
        e.currentTimeLabel->makeConstraints([&](ConstraintMaker& m) {
            m.left().equalToSuperview().offset(16);
            m.centerY().equalTo(e.progressSlider);
        });
        e.endDurationLabel->makeConstraints([&](ConstraintMaker& m) {
            m.right().equalTo(e.fullScreenButton->leftAnchor()).offset(-8);
            m.centerY().equalTo(e.progressSlider);
        });
        e.fullScreenButton->makeConstraints([&](ConstraintMaker& m) {
            m.right().equalToSuperview().offset(-8);
            m.centerY().equalTo(e.progressSlider);
        });
        e.legacyCaptionLabel->makeConstraints(
            [](ConstraintMaker& m) { m.edges().equalToSuperview().inset(6); });
        e.prerollLabel->makeConstraints([](ConstraintMaker& m) { m.edges().equalToSuperview().inset(8); });

        e.activeConstraintsWhenControlsVisible = {
            relate(e.titleLabel, LayoutAttribute::top, e.controlsContainer, 16),
            relate(e.progressSlider, LayoutAttribute::bottom, e.controlsContainer, -16),
            relate(e.legacyCaptionContainer, LayoutAttribute::bottom, rootView, -72),
        };
        e.activeConstraintsWhenControlsHidden = {
            relate(e.titleLabel, LayoutAttribute::top, e.controlsContainer, -60),
            relate(e.progressSlider, LayoutAttribute::bottom, e.controlsContainer, 60),
            relate(e.legacyCaptionContainer, LayoutAttribute::bottom, rootView, -16),
        };
        // Showing activates the visible list before the hidden one goes: just below required,
        // the hidden placement gives way for that moment instead of contradicting it.
        for (auto& c : e.activeConstraintsWhenControlsHidden)
            c->setPriority(layoutPriorityRequired - 1);
        LayoutConstraint::activate(e.activeConstraintsWhenControlsVisible);
        return {root};
    }
};

void registerVelkPlayerViewLayout() {
    registerVelkAutoPlayViewLayout();
    registerVelkPlayingInfoViewLayout();
    LayoutFactories::registerNib(simpleTypeName<VelkPlayerView>(), &VelkPlayerViewLayout::build);
}

} // namespace tovix
