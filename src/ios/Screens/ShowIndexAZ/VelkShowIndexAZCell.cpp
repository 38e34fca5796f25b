/*
 * Builds the three views in code and paints them on request. Each layout function makes a view,
 * adds and constrains its subviews and only then stores them in the view's private outlets, which
 * the refresh methods later write through. So registration comes first, then building, then
 * refreshing: a refresh on a view whose outlets were not filled ends in platform::fatal. The
 * information row alone has work that finishes later, its logo, and alone keeps two constraints so
 * that it can grow.
 */
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZCell.hpp"

#include "platform/core/Fatal.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Extensions/UIImageLoading.hpp"
#include "src/ios/Resources/VelkIconAsset.hpp"

namespace tovix {

namespace ui = platform::ui;
using plume::PlumeTextStyleName;

namespace {

// Checks an outlet and hands back the object itself, so callers write through a reference with no
// null test of their own. The name serves only the message: a null title label stops with "... an
// Optional value (titleLabel)". The reference lasts as long as the outlet holds the object.
template <class T> T& required(const std::shared_ptr<T>& outlet, const char* name) {
    if (!outlet)
        platform::fatal(std::string("Unexpectedly found nil while implicitly unwrapping an Optional value (") + name +
                        ")");
    return *outlet;
}

// Each T gets its own static string, built on first use and kept until the program ends, so the
// returned reference stays valid and registering and dequeuing a type use the same text.
template <class T> const std::string& reuseIdentifierOf() {
    static const std::string id = ui::simpleTypeName<T>() + "_Id";
    return id;
}

} // namespace

// ---------------------------------------------------------------- programme row

const std::string& VelkShowIndexAZCell::reuseIdentifier() { return reuseIdentifierOf<VelkShowIndexAZCell>(); }

VelkShowIndexAZCell::VelkShowIndexAZCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

void VelkShowIndexAZCell::refreshTitle(const std::string& title) {
    contentView()->setBackgroundColor(UIColor::tovixGrey());
    // The line gets its colour here, since the layout gives it only a place and a height.
    required(separatorView_, "separatorView").setBackgroundColor(UIColor::tovixWhite15());
    tovixText(required(titleLabel_, "titleLabel"), {title, PlumeTextStyleName::bodyBold, theme().primaryTextColor()});
}

// ---------------------------------------------------------------- section header

const std::string& VelkShowIndexAZHeaderCell::reuseIdentifier() {
    return reuseIdentifierOf<VelkShowIndexAZHeaderCell>();
}

VelkShowIndexAZHeaderCell::VelkShowIndexAZHeaderCell(std::string reuseIdentifier)
    : TableViewHeaderFooterView(std::move(reuseIdentifier)) {}

void VelkShowIndexAZHeaderCell::refreshTitle(const std::string& title) {
    // The background view covers the content view from edge to edge, so it carries the colour
    // here, where the rows colour their content view.
    required(bkgView_, "bkgView").setBackgroundColor(UIColor::tovixGrey());
    auto& label = required(titleLabel_, "titleLabel");
    tovixText(label, {title, PlumeTextStyleName::headlineMedium, theme().primaryTextColor()});
    // The header trait lets VoiceOver users jump from letter to letter with the headings rotor.
    // The call sets the whole combination, so staticText has to be named along with it.
    label.setAccessibilityTraits(ui::AccessibilityTraits::staticText() | ui::AccessibilityTraits::header());
}

// ---------------------------------------------------------------- audio-description information row

const std::string& VelkShowIndexAZAudioDescCell::reuseIdentifier() {
    return reuseIdentifierOf<VelkShowIndexAZAudioDescCell>();
}

VelkShowIndexAZAudioDescCell::VelkShowIndexAZAudioDescCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

// The cell must already be owned by a shared_ptr, so this can't be called from the constructor.
// The static cast holds because the object asking is itself of this type.
std::shared_ptr<VelkShowIndexAZAudioDescCell> VelkShowIndexAZAudioDescCell::self() {
    return std::static_pointer_cast<VelkShowIndexAZAudioDescCell>(shared_from_this());
}

void VelkShowIndexAZAudioDescCell::refreshCell() {
    contentView()->setBackgroundColor(UIColor::tovixGrey());
    // The logo outlet is tested now, while the refresh runs, because the load's callback below
    // dereferences it without a test.
    required(adLogoImageView_, "adLogoImageView");
    std::weak_ptr<VelkShowIndexAZAudioDescCell> weak = self();
    UIImage::loadImagePath(std::string(platform::rawValue(VelkIconAsset::adLogo)), nullptr,
                           [weak](const LoadImageResult& result) {
                               // The lock keeps the cell alive until the callback returns; if the
                               // cell has gone, the result is dropped.
                               auto cell = weak.lock();
                               if (!cell)
                                   return;
                               auto& logo = *cell->adLogoImageView_;
                               // Both branches set the image and the hidden flag, because the cell
                               // may carry either state from an earlier refresh. Without this a
                               // failed load could leave an old logo showing, or a good one could
                               // stay hidden.
                               if (result) {
                                   logo.setImage(result.value());
                                   logo.setHidden(false);
                               } else {
                                   logo.setImage(nullptr);
                                   logo.setHidden(true);
                               }
                               // The theme is read when the logo arrives, not when it was
                               // requested, so the tint follows the theme in force at that moment.
                               logo.setTintColor(cell->theme().primaryTextColor());
                               logo.setBackgroundColor(ui::Color::clear());
                           });
    // The texts don't wait for the logo, so the row can be read even when the image never loads.
    tovixText(required(titleLabel_, "titleLabel"),
              {titleText, PlumeTextStyleName::headlineSmall, theme().primaryTextColor()});
    tovixText(required(descriptionLabel_, "descriptionLabel"),
              {descriptionText, PlumeTextStyleName::bodyCard, theme().primaryTextColor()});
    tovixText(required(faqLabel_, "faqLabel"), {faqText, PlumeTextStyleName::button, theme().accentColor()});
    setShouldGroupAccessibilityChildren(false);
    // VoiceOver follows this list in order: title, description, then the call to action. The logo
    // is left out, as it adds nothing to the spoken text. The three outlets passed the required()
    // checks above, so no null enters the list.
    setAccessibilityElements(std::vector<std::shared_ptr<ui::AccessibilityElement>>{titleLabel_, descriptionLabel_, faqLabel_});
}

void VelkShowIndexAZAudioDescCell::refreshAccessibilityLargerTextEnabled(
    const UIAccessibilityEnvironment& accessibilityEnvironment) {
    if (!accessibilityEnvironment.isAccessibilityCategorySetAboveSmall())
        return;
    // These are the constraints the layout made with 24, so changing the constant resizes the logo
    // without adding a rival constraint. The neighbours hang from its edges and move too: the
    // title's leading edge goes from 24 + 24 + 8 = 56 to 24 + 50 + 8 = 82, and the description's
    // top from 16 + 24 + 12 = 52 to 78.
    required(widthConstraint_, "audioDescriptionImageViewWidthConstraint").setConstant(largeLogoSide);
    required(heightConstraint_, "audioDescriptionImageViewHeightConstraint").setConstant(largeLogoSide);
    auto& title = required(titleLabel_, "titleLabel");
    // The larger logo takes 26 points from the title's width, which the second line and the
    // shrinking text make up for.
    title.setAdjustsFontSizeToFitWidth(true);
    title.setNumberOfLines(2);
}

// ---------------------------------------------------------------- layout files

struct VelkShowIndexAZCellLayouts {
    // The title at the row's leading margin, a one-point separator along its bottom edge.
    static std::vector<std::shared_ptr<ui::View>> row(void*) {
        auto cell = std::make_shared<VelkShowIndexAZCell>();
        cell->setFrame(ui::Rect{0, 0, 375, 56});
        auto title = plume::PlumeTextStyledLabel::create();
        auto separator = ui::View::create();
        // Subviews go in before their constraints, since equalToSuperview() needs a superview to
        // refer to.
        cell->contentView()->addSubview(title);
        cell->contentView()->addSubview(separator);
        title->makeConstraints([](ui::ConstraintMaker& m) {
            // In the 375-point frame the title runs from 24 to 375 - 40 = 335, so 311 points wide.
            // The separator uses the same two insets to line up with it.
            m.leading().equalToSuperview().offset(24);
            m.trailing().equalToSuperview().offset(-40);
            m.centerY().equalToSuperview();
        });
        separator->makeConstraints([](ui::ConstraintMaker& m) {
            m.leading().equalToSuperview().offset(24);
            m.trailing().equalToSuperview().offset(-40);
            m.bottom().equalToSuperview();
            m.height().equalTo(1);
        });
        // The outlets are private; this struct can fill them because each view class names it a
        // friend.
        cell->titleLabel_ = title;
        cell->separatorView_ = separator;
        return {cell};
    }

    // The background fills the header; the letter sits on it at the leading margin.
    static std::vector<std::shared_ptr<ui::View>> header(void*) {
        auto header = std::make_shared<VelkShowIndexAZHeaderCell>();
        header->setFrame(ui::Rect{0, 0, 375, 44});
        auto background = ui::View::create();
        auto title = plume::PlumeTextStyledLabel::create();
        header->contentView()->addSubview(background);
        // The title is a child of the background, so its superview constraints below measure from
        // the background, not from the content view.
        background->addSubview(title);
        background->makeConstraints([](ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
        title->makeConstraints([](ui::ConstraintMaker& m) {
            m.leading().equalToSuperview().offset(24);
            m.centerY().equalToSuperview();
        });
        header->bkgView_ = background;
        header->titleLabel_ = title;
        return {header};
    }

    // The logo (24 points) beside the title, the description and the call to action below.
    static std::vector<std::shared_ptr<ui::View>> information(void*) {
        auto cell = std::make_shared<VelkShowIndexAZAudioDescCell>();
        cell->setFrame(ui::Rect{0, 0, 375, 160});
        auto logo = ui::ImageView::create();
        auto title = plume::PlumeTextStyledLabel::create();
        auto description = plume::PlumeTextStyledLabel::create();
        auto faq = plume::PlumeTextStyledLabel::create();
        // Zero means no limit on lines, so these two texts wrap and grow as far as they need.
        description->setNumberOfLines(0);
        faq->setNumberOfLines(0);
        auto& content = cell->contentView();
        for (const auto& v : std::vector<std::shared_ptr<ui::View>>{logo, title, description, faq})
            content->addSubview(v);
        // Width and height are made by hand, not in the maker block, because the cell must keep
        // both objects for refreshAccessibilityLargerTextEnabled() to alter.
        auto width = logo->widthAnchor().constraintEqualToConstant(24);
        auto height = logo->heightAnchor().constraintEqualToConstant(24);
        // A constraint made from an anchor has no effect until it is activated.
        width->setActive(true);
        height->setActive(true);
        logo->makeConstraints([](ui::ConstraintMaker& m) {
            m.leading().equalToSuperview().offset(24);
            m.top().equalToSuperview().offset(16);
        });
        title->makeConstraints([&](ui::ConstraintMaker& m) {
            m.leading().equalTo(logo->trailingAnchor()).offset(8);
            // Centred on the logo, the title stays level with it at either logo size.
            m.centerY().equalTo(logo->centerYAnchor());
            m.trailing().equalToSuperview().offset(-40);
        });
        description->makeConstraints([&](ui::ConstraintMaker& m) {
            m.top().equalTo(logo->bottomAnchor()).offset(12);
            m.leading().equalToSuperview().offset(24);
            m.trailing().equalToSuperview().offset(-40);
        });
        faq->makeConstraints([&](ui::ConstraintMaker& m) {
            m.top().equalTo(description->bottomAnchor()).offset(4);
            m.leading().equalToSuperview().offset(24);
            m.trailing().equalToSuperview().offset(-40);
            // This closes the vertical chain from the top margin through logo, description and
            // call to action, so longer text asks for a taller content view. Without it the height
            // would not depend on the text.
            m.bottom().equalToSuperview().offset(-16);
        });
        cell->adLogoImageView_ = logo;
        cell->titleLabel_ = title;
        cell->descriptionLabel_ = description;
        cell->faqLabel_ = faq;
        cell->widthConstraint_ = width;
        cell->heightConstraint_ = height;
        return {cell};
    }
};

// Must run before the first of these views is built from its layout. The key is the plain type
// name, without the "_Id" of the reuse identifier, so renaming a class changes both.
void registerVelkShowIndexAZCellLayouts() {
    ui::LayoutFactories::registerNib(ui::simpleTypeName<VelkShowIndexAZCell>(), &VelkShowIndexAZCellLayouts::row);
    ui::LayoutFactories::registerNib(ui::simpleTypeName<VelkShowIndexAZHeaderCell>(),
                                     &VelkShowIndexAZCellLayouts::header);
    ui::LayoutFactories::registerNib(ui::simpleTypeName<VelkShowIndexAZAudioDescCell>(),
                                     &VelkShowIndexAZCellLayouts::information);
}

} // namespace tovix
