#pragma once
// The who's-watching tiles: the model of one sub-profile tile, the tile itself (avatar above or
// beside the name, an edit overlay while the screen edits) and the create tile (a white ring
// holding a plus). Both tiles are controls: their stacks take no touches, so every touch
// reaches the tile. They are built in code only: decoding stops the program with
// "init(coder:) has not been implemented", and they offer no frame initialiser.
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/core/Url.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/ViewController.hpp"
#include "restkit/src/quillo/Dataset/Subprofile.hpp"
#include "src/ios/Components/RingView/VelkRingView.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileLayout.hpp"

namespace tovix {

inline constexpr const char* tileCoderMessage = "init(coder:) has not been implemented";
inline constexpr const char* editProfileHint = "Double tap to edit profile";
inline constexpr const char* selectProfileHint = "Double tap to select profile";
inline constexpr const char* createProfileHint = "Double tap to create profile";
inline constexpr const char* createProfileTitle = "Create a new profile";
inline constexpr const char* subprofileEditImageName = "subprofile_edit";

class SubprofileItemViewModelProtocol {
public:
    virtual ~SubprofileItemViewModelProtocol() = default;
    virtual const std::optional<std::string>& name() const = 0;
    virtual const std::optional<platform::Url>& avatarURL() const = 0;
    virtual const std::optional<std::string>& avatarA11yText() const = 0;
};

class SubprofileItemViewModel final : public SubprofileItemViewModelProtocol {
public:
    // The avatar address is resized to 100 points times the screen's scale.
    explicit SubprofileItemViewModel(restkit::Subprofile subprofile);

    const restkit::Subprofile& subprofile() const { return subprofile_; }
    const std::optional<std::string>& name() const override { return name_; }
    const std::optional<platform::Url>& avatarURL() const override { return avatarURL_; }
    const std::optional<std::string>& avatarA11yText() const override { return avatarA11yText_; }

private:
    restkit::Subprofile subprofile_;
    std::optional<std::string> name_;
    std::optional<platform::Url> avatarURL_;
    std::optional<std::string> avatarA11yText_;
};

// The spoken label of a tile: the name and the avatar text + " image", absent parts left out,
// joined by "," (no space).
std::string subprofileTileAccessibilityLabel(const std::optional<std::string>& name,
                                             const std::optional<std::string>& avatarA11yText);

class SubprofileItemView : public platform::ui::Control {
public:
    static std::shared_ptr<SubprofileItemView> create(const SubprofileItemViewModel& viewModel);
    [[noreturn]] static std::shared_ptr<SubprofileItemView> decode(const platform::ui::Coder& coder);
    const char* kindName() const override { return "SubprofileItemView"; }

    virtual void setEdit(bool editing);
    virtual void setImageSize(platform::ui::Size size);
    virtual void applyLayout(SubprofileLayout::ItemViewLayout layout);

    const std::shared_ptr<platform::ui::StackView>& stackView() const { return stackView_; }
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::ui::View>& editIconOverlay() const { return editIconOverlay_; }
    const std::shared_ptr<platform::ui::ImageView>& eidtIconImageView() const { return eidtIconImageView_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return titleLabel_; }

    struct Token {};
    explicit SubprofileItemView(Token);

private:
    void configure(const SubprofileItemViewModel& viewModel);

    std::shared_ptr<platform::ui::StackView> stackView_;
    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::shared_ptr<platform::ui::View> editIconOverlay_;
    std::shared_ptr<platform::ui::ImageView> eidtIconImageView_;
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
};

class SubprofileCreateView : public platform::ui::Control {
public:
    static std::shared_ptr<SubprofileCreateView> create();
    [[noreturn]] static std::shared_ptr<SubprofileCreateView> decode(const platform::ui::Coder& coder);
    const char* kindName() const override { return "SubprofileCreateView"; }

    virtual void setImageSize(platform::ui::Size size);
    virtual void applyLayout(SubprofileLayout::ItemViewLayout layout);

    const std::shared_ptr<platform::ui::StackView>& stackView() const { return stackView_; }
    const std::shared_ptr<VelkRingView>& ringView() const { return ringView_; }
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<plume::PlumeTextStyledLabel>& titleLabel() const { return titleLabel_; }

    struct Token {};
    explicit SubprofileCreateView(Token);

private:
    void configure();

    std::shared_ptr<platform::ui::StackView> stackView_;
    std::shared_ptr<VelkRingView> ringView_;
    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::shared_ptr<plume::PlumeTextStyledLabel> titleLabel_;
};

} // namespace tovix
