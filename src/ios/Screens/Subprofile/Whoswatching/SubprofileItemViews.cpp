/*
 * Builds the picker's two tile controls and the text they speak. Both follow one path: create
 * makes the object, then configure fills a stack with a picture and a title, the picture starting
 * at 0 x 0. The owner must therefore call setImageSize before a picture has any area, and
 * applyLayout to choose axis, spacing and text alignment. Both calls may be repeated, since they
 * replace earlier values. The helpers in the unnamed namespace hold the steps that the two tiles
 * share.
 */
#include "src/ios/Screens/Subprofile/Whoswatching/SubprofileItemViews.hpp"

#include <vector>

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Image.hpp"
#include "platform/vendor/imagecache/WebImage.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileComponents.hpp"
#include "src/shared/Core/ElementKeys.hpp"

namespace tovix {

using platform::ui::AccessibilityTraits;
using platform::ui::Color;
using platform::ui::ConstraintMaker;
using platform::ui::LayoutAxis;
using platform::ui::StackViewAlignment;
using platform::ui::TextAlignment;

namespace {
// The size constraint of a picture: width and height, made once (0 x 0), then changed together.
void makeSize(platform::ui::View& view) {
    // pinSize updates these two constraints, so configure has to come through here before
    // setImageSize is called.
    view.makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(0.0);
        make.height().equalTo(0.0);
    });
}
// Changes the constraints in place: a call with 48 and then one with 96 leaves a single width of
// 96, not two widths that conflict.
void pinSize(platform::ui::View& view, double width, double height) {
    view.updateConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(width);
        make.height().equalTo(height);
    });
}

// Any layout other than vertical takes the horizontal values: spacing 24 and text aligned left,
// against 8 and centred.
void arrange(platform::ui::StackView& stack, plume::PlumeTextStyledLabel& title,
             SubprofileLayout::ItemViewLayout layout) {
    bool vertical = layout == SubprofileLayout::ItemViewLayout::vertical;
    stack.setAxis(vertical ? LayoutAxis::vertical : LayoutAxis::horizontal);
    stack.setSpacing(vertical ? 8 : 24);
    title.setTextAlignment(vertical ? TextAlignment::center : TextAlignment::left);
}

void pinStack(platform::ui::View& tile, const std::shared_ptr<platform::ui::StackView>& stack) {
    tile.addSubview(stack);
    stack->makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().trailing().equalToSuperview();
        // An inequality lets the stack keep its natural height at the top of a taller tile, while
        // the tile still can't be shorter than its content.
        make.bottom().lessThanOrEqualToSuperview();
    });
    stack->setAlignment(StackViewAlignment::center);
    stack->setUserInteractionEnabled(false);
}
} // namespace

// The other fields read subprofile_ and not the parameter, which has been moved from by then. This
// relies on subprofile_ being declared first in the class.
SubprofileItemViewModel::SubprofileItemViewModel(restkit::Subprofile subprofile)
    : subprofile_(std::move(subprofile)), name_(subprofile_.displayName()),
      avatarURL_(
          platform::Url::parse(subprofile_.avatar() ? resizedImagePath(*subprofile_.avatar(), 100) : "")),
      avatarA11yText_(subprofile_.avatarAccessibilityText()) {}

// "Fran" with "Avatar 2" gives "Fran,Avatar 2 image", "Fran" alone gives "Fran", and neither gives
// an empty label. A name that is present but empty still counts as a part, so the label then
// starts with a comma.
std::string subprofileTileAccessibilityLabel(const std::optional<std::string>& name,
                                             const std::optional<std::string>& avatarA11yText) {
    std::vector<std::string> parts;
    if (name) {
        parts.push_back(*name);
    }
    if (avatarA11yText) {
        parts.push_back(*avatarA11yText + " image");
    }
    std::string label;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        label += (i ? "," : "") + parts[i];
    }
    return label;
}

// ---- the sub-profile tile

SubprofileItemView::SubprofileItemView(Token)
    : platform::ui::Control(platform::ui::Rect{}), stackView_(platform::ui::StackView::create()),
      imageView_(platform::ui::ImageView::create()), editIconOverlay_(platform::ui::View::create({})),
      eidtIconImageView_(
          platform::ui::ImageView::create(platform::ui::Image::named(subprofileEditImageName))),
      titleLabel_(plume::PlumeTextStyledLabel::create()) {}

// The constructor only makes the subviews. A tile made without configure would have no hierarchy,
// constraints or spoken label.
std::shared_ptr<SubprofileItemView> SubprofileItemView::create(const SubprofileItemViewModel& viewModel) {
    auto view = std::make_shared<SubprofileItemView>(Token{});
    view->configure(viewModel);
    return view;
}

std::shared_ptr<SubprofileItemView> SubprofileItemView::decode(const platform::ui::Coder&) {
    platform::fatal(tileCoderMessage);
}

// Meant to run once per tile, as a second run would add the constraints again. The view model is
// read here and not kept, so a changed name or avatar needs a new tile.
void SubprofileItemView::configure(const SubprofileItemViewModel& viewModel) {
    pinStack(*this, stackView_);

    stackView_->addArrangedSubview(imageView_);
    // Without clipping, the corner radius set in setImageSize would not cut the picture itself.
    imageView_->setClipsToBounds(true);
    // Grey fills the circle until a picture arrives, and stays when there is no address.
    imageView_->setBackgroundColor(Color::gray());
    makeSize(*imageView_);
    if (viewModel.avatarURL()) {
        platform::imagecache::setImage(imageView_, viewModel.avatarURL());
    }
    // Keeps the avatar in its true colours when the user has inverted the screen's colours.
    imageView_->setAccessibilityIgnoresInvertColors(true);

    // As a child of the picture, the overlay follows its size and is cut to the same round shape.
    imageView_->addSubview(editIconOverlay_);
    editIconOverlay_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    editIconOverlay_->setBackgroundColor(UIColor::Subprofile::avatarDimmed());
    editIconOverlay_->addSubview(eidtIconImageView_);
    eidtIconImageView_->makeConstraints([](ConstraintMaker& make) {
        make.centerX().centerY().equalToSuperview();
        make.width().height().equalTo(32);
    });
    eidtIconImageView_->setTintColor(Color::white());

    stackView_->addArrangedSubview(titleLabel_);
    titleLabel_->setNumberOfLines(3);
    titleLabel_->setPlumeTextStyleName(plume::PlumeTextStyleName::body);
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setText(viewModel.name());

    // The tile becomes one accessibility element, so its picture and title are not reached
    // separately and the label has to speak for both.
    setIsAccessibilityElement(true);
    setAccessibilityTraits(AccessibilityTraits::button());
    const auto label = subprofileTileAccessibilityLabel(viewModel.name(), viewModel.avatarA11yText());
    setAccessibilityLabel(label);
    // The tile by its profile: its spoken label as a key ("fran-avatar-2-image"), its name and
    // its picture, which tell the profiles of an account apart as the tiles are made anew.
    setElementKey(keys::word(label));
}

// configure sets neither the overlay's visibility nor the hint, so a new tile needs this call even
// when the screen is not editing.
void SubprofileItemView::setEdit(bool editing) {
    editIconOverlay_->setHidden(!editing);
    setAccessibilityHint(std::string(editing ? editProfileHint : selectProfileHint));
}

void SubprofileItemView::setImageSize(platform::ui::Size size) {
    pinSize(*imageView_, size.width, size.height);
    // The radius doesn't follow the constraints, so it is set with each new size. 96 x 96 gives 48
    // and a full circle; the shape is a circle only when width and height are equal.
    imageView_->layer()->setCornerRadius(size.width / 2);
}

void SubprofileItemView::applyLayout(SubprofileLayout::ItemViewLayout layout) {
    arrange(*stackView_, *titleLabel_, layout);
}

// ---- the create tile

SubprofileCreateView::SubprofileCreateView(Token)
    : platform::ui::Control(platform::ui::Rect{}), stackView_(platform::ui::StackView::create()),
      ringView_(VelkRingView::create()),
      imageView_(platform::ui::ImageView::create(plume::PlumeImageAsset::Plus::vector().image())),
      titleLabel_(plume::PlumeTextStyledLabel::create()) {}

std::shared_ptr<SubprofileCreateView> SubprofileCreateView::create() {
    auto view = std::make_shared<SubprofileCreateView>(Token{});
    view->configure();
    return view;
}

std::shared_ptr<SubprofileCreateView> SubprofileCreateView::decode(const platform::ui::Coder&) {
    platform::fatal(tileCoderMessage);
}

void SubprofileCreateView::configure() {
    pinStack(*this, stackView_);

    stackView_->addArrangedSubview(ringView_);
    makeSize(*ringView_);
    ringView_->setUserInteractionEnabled(false);
    ringView_->setTintColor(Color::white());
    ringView_->setStrokeColor(Color::white());

    ringView_->addSubview(imageView_);
    auto ring = std::static_pointer_cast<platform::ui::View>(ringView_);
    imageView_->makeConstraints([&](ConstraintMaker& make) {
        make.centerX().centerY().equalToSuperview();
        // The plus is tied to the ring by ratio, so setImageSize only has to resize the ring: a
        // ring of 100 gives a plus of 62.
        make.width().height().equalTo(ring).multipliedBy(0.62);
    });

    stackView_->addArrangedSubview(titleLabel_);
    // Zero lifts the line limit, so the title wraps in full, while a profile's name stops at three
    // lines.
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setPlumeTextStyleName(plume::PlumeTextStyleName::body);
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setText(std::string(createProfileTitle));

    setIsAccessibilityElement(true);
    setAccessibilityTraits(AccessibilityTraits::button());
    // Read back from the title, so this has to come after setText.
    setAccessibilityLabel(titleLabel_->text());
    // This tile has no edit mode, so its hint is set once here.
    setAccessibilityHint(std::string(createProfileHint));
}

void SubprofileCreateView::setImageSize(platform::ui::Size size) {
    pinSize(*ringView_, size.width, size.height);
}

void SubprofileCreateView::applyLayout(SubprofileLayout::ItemViewLayout layout) {
    arrange(*stackView_, *titleLabel_, layout);
}

} // namespace tovix
