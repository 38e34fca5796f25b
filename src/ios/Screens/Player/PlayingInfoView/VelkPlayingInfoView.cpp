/*
 * Shows the key art of what is playing in an image view that fills the whole view. create() loads
 * the layout registered under the type name, so registerVelkPlayingInfoViewLayout() has to run
 * first. build() sets the outlet that refreshMediaInfo() later relies on.
 */
#include "src/ios/Screens/Player/PlayingInfoView/VelkPlayingInfoView.hpp"

#include "platform/core/Fatal.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Extensions/UIImageLoading.hpp"

namespace tovix {

std::shared_ptr<VelkPlayingInfoView> VelkPlayingInfoView::create() {
    return platform::ui::LayoutFactories::loadView<VelkPlayingInfoView>(
        platform::ui::simpleTypeName<VelkPlayingInfoView>(), nullptr);
}

platform::ui::ImageView& VelkPlayingInfoView::infoKeyartImageView() const {
    if (!infoKeyartImageView_)
        platform::fatal("Unexpectedly found nil while unwrapping an outlet: infoKeyartImageView");
    return *infoKeyartImageView_;
}

void VelkPlayingInfoView::refreshMediaInfo(const std::optional<VelkPlayerMediaInfo>& mediaInfo) {
    // None leaves the current picture in place; only information without a path clears it.
    if (!mediaInfo)
        return;
    // Going through the accessor reports a missing outlet before the pointer itself is handed to
    // the loader.
    auto& imageView = infoKeyartImageView();
    if (mediaInfo->keyartImagePath) {
        loadImagePath(infoKeyartImageView_, *mediaInfo->keyartImagePath, std::nullopt, false);
        return;
    }
    // The pending load is cancelled first: if it finished after the image was cleared, the old key
    // art would come back.
    cancelImageLoad(imageView);
    imageView.setImage(nullptr);
}

// The layout file: the key art fills the view, aspect-fill and clipped.
struct VelkPlayingInfoViewLayout {
    static std::vector<std::shared_ptr<platform::ui::View>> build(void*) {
        auto root = std::make_shared<VelkPlayingInfoView>(platform::ui::Rect{0, 0, 375, 211});
        root->setBackgroundColor(platform::ui::Color::black());
        auto image = platform::ui::ImageView::create();
        image->setContentMode(platform::ui::ContentMode::scaleAspectFill);
        image->setClipsToBounds(true);
        root->addSubview(image);
        image->makeConstraints([](platform::ui::ConstraintMaker& m) { m.edges().equalToSuperview(); });
        root->infoKeyartImageView_ = image;
        return {root};
    }
};

void registerVelkPlayingInfoViewLayout() {
    platform::ui::LayoutFactories::registerNib(platform::ui::simpleTypeName<VelkPlayingInfoView>(),
                                               &VelkPlayingInfoViewLayout::build);
}

} // namespace tovix
