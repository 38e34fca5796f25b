// The layout file "VelkMoreAppsViewController": the page's heading and a line on what the
// entries do, then one entry per app of the string table (its title as a link button, its
// description under it), laid out top to bottom under the safe area at every pass.
#include <sstream>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Screens/VelkApps/VelkMoreAppsCoordinator.hpp"
#include "src/shared/Components/BrandTheme/VelkBrandTheme.hpp"
#include "src/shared/LocalizableStrings/LocalizedStrings.hpp"
#include "src/shared/Routing/VelkLinkButton.hpp"

namespace tovix {

namespace ui = platform::ui;

namespace {

constexpr double kMargin = 16;

// One row of the page and its height.
struct Row {
    std::weak_ptr<ui::View> view;
    double height;
};

class MoreAppsPageView : public ui::View {
public:
    using View::View;
    const char* kindName() const override { return "VelkMoreAppsPageView"; }

    void add(const std::shared_ptr<ui::View>& view, double height, double gapAfter = 0) {
        addSubview(view);
        rows_.push_back({view, height});
        if (gapAfter > 0)
            rows_.push_back({{}, gapAfter});
    }

    void layoutSubviews() override {
        View::layoutSubviews();
        const auto area = safeAreaFrame();
        const double width = std::max(0.0, area.size.width - 2 * kMargin);
        double y = area.origin.y + kMargin;
        for (const auto& row : rows_) {
            if (auto view = row.view.lock()) {
                const ui::Rect frame{area.origin.x + kMargin, y, width, row.height};
                if (view->frame() != frame)
                    view->setFrame(frame);
            }
            y += row.height;
        }
    }

private:
    std::vector<Row> rows_;
};

// The string of the app's table, or none when the table has no such key.
std::optional<std::string> resource(const std::string& key) {
    auto text = localizedString(key, std::nullopt);
    if (text.empty() || text == key)
        return std::nullopt;
    return text;
}

std::shared_ptr<plume::PlumeTextStyledLabel> textLabel(const std::string& text, plume::PlumeTextStyleName style) {
    auto label = plume::PlumeTextStyledLabel::create();
    label->setPlumeTextStyleName(style);
    label->setNumberOfLines(0);
    label->setText(text);
    return label;
}

struct VelkMoreAppsLayout {
    static std::vector<std::shared_ptr<ui::View>> build(void* owner) {
        auto page = std::make_shared<MoreAppsPageView>(ui::Rect{0, 0, 375, 667});
        page->setAccessibilityIdentifier("moreApps");
        // The front view: it covers the closed menu behind it.
        page->setBackgroundColor(VelkBrandTheme(VelkBrandTheme::defaultTheme).backgroundColor());
        page->setOpaque(true);
        page->add(textLabel(resource("moreApps.title").value_or("More Velk apps"), plume::PlumeTextStyleName::headlineSmall),
                  36, 8);
        if (auto intro = resource("moreApps.intro"))
            page->add(textLabel(*intro, plume::PlumeTextStyleName::body), 64, 16);
        auto* screen = static_cast<VelkMoreAppsViewController*>(owner);
        std::istringstream apps(resource("moreApps.apps").value_or(""));
        for (std::string app; apps >> app;) {
            auto title = resource("moreApps." + app + ".title");
            auto address = resource("moreApps." + app + ".address");
            if (!title || !address)
                continue;
            auto link = VelkLink::withTitle(*address, *title);
            auto event = screen ? TargetEvent::make(std::static_pointer_cast<VelkMoreAppsViewController>(
                                                        screen->shared_from_this()),
                                                    VelkMoreAppsViewController::selectAppAction,
                                                    &VelkMoreAppsViewController::didSelectApp)
                                : TargetEvent{};
            auto button = toButton(link, VelkBrandTheme::defaultTheme, event);
            button->setAccessibilityIdentifier("moreApps." + app);
            page->add(button, 44);
            if (auto description = resource("moreApps." + app + ".description"))
                page->add(textLabel(*description, plume::PlumeTextStyleName::body), 48, 16);
        }
        return {page};
    }
};

} // namespace

void registerVelkMoreAppsLayout() {
    ui::LayoutFactories::registerNib(ui::simpleTypeName<VelkMoreAppsViewController>(), &VelkMoreAppsLayout::build);
}

} // namespace tovix
