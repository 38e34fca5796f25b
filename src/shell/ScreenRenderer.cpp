#include "src/shell/ScreenRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/browser/InAppBrowser.hpp"
#include "platform/declarative/HostingController.hpp"
#include "platform/media/PlayerItem.hpp"
#include "platform/media/PlayerLayer.hpp"
#include "platform/media/QueuePlayer.hpp"
#include "platform/ui/AccessibilityCustomAction.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ProgressView.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/StackView.hpp"
#include "platform/ui/Switch.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/vendor/toast/ToastView.hpp"
#include "src/shell/BrowserPage.hpp"

namespace shell {

namespace ui = platform::ui;

bool Target::isAlive() const {
    switch (kind) {
    case Kind::view:
    case Kind::row:
    case Kind::item:
        return !view.expired();
    case Kind::barItem:
        return !barItem.expired();
    default:
        return !controller.expired();
    }
}

namespace {

std::string keyOf(const void* p) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%p", p);
    return buffer;
}

std::string clean(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return text;
}

std::string imageName(const std::shared_ptr<ui::Image>& image) {
    if (!image)
        return {};
    if (image->name())
        return *image->name();
    if (image->url()) {
        auto path = image->url()->absoluteString();
        auto q = path.find_first_of("?#");
        if (q != std::string::npos)
            path.resize(q);
        auto slash = path.find_last_of('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
    return "image";
}

std::string clock(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0)
        return "--:--";
    auto total = static_cast<long long>(std::floor(seconds));
    char buffer[32];
    if (total >= 3600)
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", total / 60, total % 60);
    return buffer;
}

bool shows(const ui::View& view) {
    return !view.isHidden() && view.alpha() > 0.01;
}

// A progress bar as text: ten steps and the percentage.
std::string progressText(const ui::ProgressView& progress) {
    int filled = static_cast<int>(std::lround(progress.progress() * 10));
    return "[" + std::string(filled, '=') + std::string(10 - filled, '-') + "] " +
           std::to_string(static_cast<int>(std::lround(progress.progress() * 100))) + "%";
}

// The texts a view's subtree shows, for a cell or a card's one line. A card's progress bar is
// its resume point, so it is part of the line.
void collectTexts(const ui::View& view, std::vector<std::string>& out) {
    if (!shows(view))
        return;
    if (auto progress = dynamic_cast<const ui::ProgressView*>(&view)) {
        out.push_back(progressText(*progress));
        return;
    }
    if (auto label = dynamic_cast<const ui::Label*>(&view)) {
        if (label->text() && !label->text()->empty())
            out.push_back(clean(*label->text()));
        return;
    }
    if (auto image = dynamic_cast<const ui::ImageView*>(&view)) {
        if (auto shown = image->displayedImage())
            out.push_back("<" + imageName(shown) + ">");
        return;
    }
    for (const auto& sub : view.subviews())
        collectTexts(*sub, out);
}

// Whether a cell holds a list of its own (a rail in a row): its items are read one by one.
bool holdsList(const ui::View& view) {
    for (const auto& sub : view.subviews()) {
        if (!shows(*sub))
            continue;
        if (dynamic_cast<const ui::TableView*>(sub.get()) || dynamic_cast<const ui::CollectionView*>(sub.get()) ||
            holdsList(*sub))
            return true;
    }
    return false;
}

std::string join(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty())
            out += separator;
        out += p;
    }
    return out;
}

} // namespace

struct ScreenRenderer::Pass {
    ScreenRenderer& r;
    BrowserPages* pages;
    std::vector<std::string> lines;
    std::vector<const void*> screen; // controllers on screen, in order
    std::vector<int> ids;

    void line(int depth, const std::string& text) { lines.push_back(std::string(2 * depth, ' ') + text); }

    std::string id(const std::string& key, Target target) {
        int n = r.idFor(key, std::move(target));
        ids.push_back(n);
        return "[" + std::to_string(n) + "] ";
    }

    std::string viewId(const std::shared_ptr<ui::View>& view, const std::string& title) {
        Target t;
        t.kind = Target::Kind::view;
        t.view = view;
        t.title = title;
        return id("v" + keyOf(view.get()), t);
    }

    static bool tappable(const ui::View& view) {
        for (const auto& g : view.gestureRecognizers())
            if (g->isEnabled() && dynamic_cast<const ui::TapGestureRecognizer*>(g.get()))
                return true;
        return false;
    }

    std::string actionsSuffix(const ui::View& view) {
        auto actions = view.accessibilityCustomActions();
        if (actions.empty())
            return {};
        std::vector<std::string> names;
        for (const auto& a : actions)
            if (a)
                names.push_back(a->name());
        return " (actions: " + join(names, ", ") + ")";
    }

    // The screen is the window's root, the navigation stacks' tops and what is presented;
    // child controllers a screen adds as it loads (rails, cards) do not make a new screen.
    void controller(const std::shared_ptr<ui::ViewController>& vc) {
        if (!vc)
            return;
        auto parent = vc->parent();
        const bool counts = !parent || std::dynamic_pointer_cast<ui::NavigationController>(parent) ||
                            vc->presentingViewController();
        if (counts && std::find(screen.begin(), screen.end(), vc.get()) == screen.end())
            screen.push_back(vc.get());
    }

    void navigationBar(const std::shared_ptr<ui::View>& bar, int depth) {
        auto owner = bar->superview() ? bar->superview()->owningViewController() : nullptr;
        auto nav = std::dynamic_pointer_cast<ui::NavigationController>(owner);
        if (!nav)
            return;
        auto top = nav->topViewController();
        std::string text;
        if (nav->viewControllers().size() > 1) {
            Target t;
            t.kind = Target::Kind::back;
            t.controller = nav;
            t.title = "Back";
            text += id("b" + keyOf(nav.get()), t) + "< Back  ";
        }
        if (!top) {
            if (!text.empty())
                line(depth, text);
            return;
        }
        auto item = [&](const std::shared_ptr<ui::BarButtonItem>& b) {
            if (!b)
                return;
            std::string title = b->title() ? *b->title() : b->image() ? "<" + imageName(b->image()) + ">" : "";
            if (title.empty() && b->accessibilityLabel())
                title = *b->accessibilityLabel();
            if (title.empty())
                return; // spaces and custom views are read elsewhere
            Target t;
            t.kind = Target::Kind::barItem;
            t.barItem = b;
            t.title = title;
            text += id("i" + keyOf(b.get()), t) + title + "  ";
        };
        for (const auto& b : top->navigationItem().leftBarButtonItems)
            item(b);
        const auto& title = top->navigationItem().title;
        text += "== " + (title ? clean(*title) : std::string()) + " ==";
        for (const auto& b : top->navigationItem().rightBarButtonItems) {
            text += "  ";
            item(b);
        }
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        line(depth, text);
        if (top->navigationItem().titleView)
            visit(top->navigationItem().titleView, depth + 1);
    }

    void alert(const std::shared_ptr<ui::AlertController>& a, int depth) {
        std::string head = a->preferredStyle() == ui::AlertControllerStyle::actionSheet ? "Action sheet" : "Alert";
        line(depth, "+-- " + head + ": " + clean(a->title().value_or("")) + " --+");
        if (a->message && !a->message->empty())
            line(depth + 1, clean(*a->message));
        std::string row;
        for (std::size_t i = 0; i < a->actions().size(); ++i) {
            const auto& action = a->actions()[i];
            Target t;
            t.kind = Target::Kind::alertAction;
            t.controller = a;
            t.index = i;
            t.title = action->title().value_or("");
            if (!row.empty())
                row += "  ";
            row += id("a" + keyOf(a.get()) + ":" + std::to_string(i), t) + action->title().value_or("");
            if (!action->isEnabled)
                row += " (disabled)";
        }
        if (!row.empty())
            line(depth + 1, row);
        line(depth, "+--");
    }

    void browser(const std::shared_ptr<platform::browser::InAppBrowser>& b, int depth) {
        Target close;
        close.kind = Target::Kind::pageClose;
        close.controller = b;
        const char* closeTitle = b->dismissButtonStyle == platform::browser::DismissButtonStyle::close ? "Close"
                                 : b->dismissButtonStyle == platform::browser::DismissButtonStyle::cancel
                                     ? "Cancel"
                                     : "Done";
        close.title = closeTitle;
        line(depth, id("c" + keyOf(b.get()), close) + closeTitle + "  (browser) " + b->url().absoluteString());
        if (!pages)
            return;
        auto& page = pages->pageFor(b);
        if (!page.error.empty()) {
            line(depth + 1, "(the page could not be loaded: " + page.error + ")");
            return;
        }
        if (!page.title.empty())
            line(depth + 1, "== " + page.title + " ==");
        for (std::size_t i = 0; i < page.elements.size(); ++i) {
            const auto& e = page.elements[i];
            if (!e.isShown())
                continue;
            std::string prefix;
            if (e.isActionable()) {
                Target t;
                t.kind = Target::Kind::pageElement;
                t.controller = b;
                t.index = i;
                t.title = e.text;
                prefix = id("p" + keyOf(b.get()) + ":" + page.url + ":" + std::to_string(i), t);
            }
            switch (e.kind) {
            case PageElement::Kind::heading:
                line(depth + 1, "# " + e.text);
                break;
            case PageElement::Kind::text:
                line(depth + 1, e.text);
                break;
            case PageElement::Kind::link:
                line(depth + 1, prefix + "<" + e.text + ">");
                break;
            case PageElement::Kind::field: {
                std::string shown = e.type == "password" ? std::string(e.value.size(), '*') : e.value;
                line(depth + 1, prefix + (e.text.empty() ? e.name : e.text) + ": [" + shown + "]");
                break;
            }
            case PageElement::Kind::submit:
                line(depth + 1, prefix + "(" + (e.text.empty() ? "Submit" : e.text) + ")");
                break;
            }
        }
    }

    void node(const std::shared_ptr<platform::declarative::HostingController>& host,
              const platform::declarative::Node& n, int depth) {
        if (n.accessibilityHidden && n.kind != "Button")
            return;
        if (n.opacity <= 0.01)
            return;
        const bool actionable = (n.kind == "Button" || n.kind == "Toggle" || n.kind == "Link");
        if (actionable) {
            std::vector<std::string> texts = n.texts();
            std::string title = n.accessibilityLabel ? *n.accessibilityLabel : join(texts, " ");
            Target t;
            t.kind = Target::Kind::node;
            t.controller = host;
            t.path = n.path;
            t.title = title;
            std::string text = id("n" + keyOf(host.get()) + ":" + n.path, t) + title;
            if (n.kind == "Toggle")
                text += n.isOn.get() ? " (on)" : " (off)";
            line(depth, text);
            return;
        }
        if ((n.kind == "Text" || n.kind == "Verbatim") && n.text) {
            line(depth, clean(*n.text));
            return;
        }
        if (n.kind == "Image") {
            line(depth, "<" + n.text.value_or(n.accessibilityLabel.value_or("image")) + ">");
            return;
        }
        if (n.bridgedView) {
            visit(n.bridgedView, depth);
            return;
        }
        for (const auto& child : n.children)
            node(host, child, depth);
    }

    void table(const std::shared_ptr<ui::TableView>& t, int depth) {
        auto cells = t->visibleCells();
        auto paths = t->indexPathsForVisibleRows();
        for (const auto& sub : t->subviews()) {
            if (std::dynamic_pointer_cast<ui::TableViewCell>(sub))
                continue;
            bool header = false;
            for (std::size_t s = 0; s < paths.size() && !header; ++s)
                header = t->headerView(paths[s].section) == sub;
            if (!header)
                visit(sub, depth);
        }
        std::optional<std::size_t> section;
        for (const auto& ip : paths) {
            if (section != ip.section) {
                section = ip.section;
                if (auto h = t->headerView(ip.section); h && shows(*h))
                    visit(h, depth);
            }
            auto cell = t->cellForRow(ip);
            if (!cell || !shows(*cell))
                continue;
            if (holdsList(*cell)) {
                for (const auto& sub : cell->subviews())
                    visit(sub, depth);
                continue;
            }
            Target target;
            target.kind = Target::Kind::row;
            target.view = t;
            target.indexPath = ip;
            std::vector<std::string> texts;
            collectTexts(*cell, texts);
            target.title = join(texts, " · ");
            std::string key = "r" + keyOf(t.get()) + ":" + std::to_string(ip.section) + ":" + std::to_string(ip.item);
            line(depth, id(key, target) + target.title + actionsSuffix(*cell));
            inner(cell, depth + 1);
        }
    }

    // The controls inside a cell or card, each on its own line.
    void inner(const std::shared_ptr<ui::View>& view, int depth) {
        for (const auto& sub : view->subviews()) {
            if (!shows(*sub))
                continue;
            if (std::dynamic_pointer_cast<ui::Control>(sub) || tappable(*sub)) {
                visit(sub, depth);
                continue;
            }
            inner(sub, depth);
        }
    }

    void collection(const std::shared_ptr<ui::CollectionView>& c, int depth) {
        auto flow = std::dynamic_pointer_cast<ui::CollectionViewFlowLayout>(c->collectionViewLayout());
        const bool rail = flow && flow->scrollDirection == ui::ScrollDirection::horizontal;
        auto paths = c->indexPathsForVisibleItems();
        std::sort(paths.begin(), paths.end());
        std::string railLine;
        for (const auto& ip : paths) {
            auto cell = c->cellForItem(ip);
            if (!cell || !shows(*cell))
                continue;
            if (!rail && holdsList(*cell)) {
                for (const auto& sub : cell->subviews())
                    visit(sub, depth);
                continue;
            }
            Target target;
            target.kind = Target::Kind::item;
            target.view = c;
            target.indexPath = ip;
            std::vector<std::string> texts;
            collectTexts(*cell, texts);
            target.title = join(texts, " · ");
            if (target.title.empty() && cell->accessibilityLabel())
                target.title = *cell->accessibilityLabel();
            std::string key = "k" + keyOf(c.get()) + ":" + std::to_string(ip.section) + ":" + std::to_string(ip.item);
            std::string text = id(key, target) + target.title + actionsSuffix(*cell);
            if (rail) {
                railLine += (railLine.empty() ? "" : " | ") + text;
            } else {
                line(depth, text);
                inner(cell, depth + 1);
            }
        }
        if (rail)
            line(depth, "rail: " + (railLine.empty() ? std::string("(empty)") : railLine));
    }

    void player(const std::shared_ptr<platform::media::PlayerLayer>& layer, int depth) {
        auto p = layer->player();
        if (!p) {
            line(depth, "(player: nothing loaded)");
            return;
        }
        auto item = p->currentItem();
        std::string state;
        if (!item)
            state = "stopped";
        else if (item->status() == platform::media::PlayerItemStatus::failed)
            state = "failed";
        else if (p->rate() == 0)
            state = "paused";
        else if (item->status() != platform::media::PlayerItemStatus::readyToPlay || item->isPlaybackBufferEmpty())
            state = "buffering";
        else
            state = "playing";
        double duration = item ? item->duration().seconds() : NAN;
        line(depth, "(player) " + clock(p->currentTime().seconds()) + " / " + clock(duration) + "  " + state);
    }

    void visit(const std::shared_ptr<ui::View>& view, int depth) {
        if (!view || !shows(*view))
            return;
        if (auto vc = view->owningViewController()) {
            controller(vc);
            if (auto a = std::dynamic_pointer_cast<ui::AlertController>(vc)) {
                alert(a, depth);
                return;
            }
            if (auto b = std::dynamic_pointer_cast<platform::browser::InAppBrowser>(vc)) {
                browser(b, depth);
                return;
            }
            if (auto host = std::dynamic_pointer_cast<platform::declarative::HostingController>(vc);
                host && host->renderedTree()) {
                node(host, *host->renderedTree(), depth);
                // Toolkit views added beside the hosted tree (a toast) are read too.
                for (const auto& sub : view->subviews())
                    if (std::dynamic_pointer_cast<platform::toast::ToastView>(sub))
                        visit(sub, depth);
                return;
            }
        }
        if (std::dynamic_pointer_cast<ui::NavigationBar>(view)) {
            navigationBar(view, depth);
            return;
        }
        if (auto toast = std::dynamic_pointer_cast<platform::toast::ToastView>(view)) {
            std::string text = "(toast) ";
            if (toast->title())
                text += clean(*toast->title()) + ": ";
            text += clean(toast->message().value_or(""));
            line(depth, text);
            return;
        }
        if (auto layer = std::dynamic_pointer_cast<platform::media::PlayerLayer>(view)) {
            player(layer, depth);
            for (const auto& sub : view->subviews())
                visit(sub, depth + 1);
            return;
        }
        if (auto label = std::dynamic_pointer_cast<ui::Label>(view)) {
            if (label->text() && !label->text()->empty()) {
                std::string text = clean(*label->text());
                if (tappable(*label) || !label->accessibilityCustomActions().empty())
                    text = viewId(label, text) + text + actionsSuffix(*label);
                line(depth, text);
            }
            return;
        }
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view)) {
            std::string title = button->currentTitle().value_or("");
            if (title.empty() && button->accessibilityLabel())
                title = *button->accessibilityLabel();
            if (title.empty() && button->currentImage())
                title = "<" + imageName(button->currentImage()) + ">";
            std::string text = viewId(button, title) + title;
            if (!button->isEnabled())
                text += " (disabled)";
            if (button->isSelected())
                text += " (selected)";
            line(depth, text + actionsSuffix(*button));
            return;
        }
        if (auto field = std::dynamic_pointer_cast<ui::TextField>(view)) {
            std::string shown = field->isSecureTextEntry() ? std::string(field->text().size(), '*') : field->text();
            std::string name = field->accessibilityLabel().value_or(field->placeholder().value_or(""));
            std::string text = viewId(field, name) + (name.empty() ? "" : name + ": ") + "[" + shown + "]";
            if (field->text().empty() && field->placeholder())
                text += " (" + *field->placeholder() + ")";
            if (field->isEditing())
                text += " (editing)";
            line(depth, text);
            return;
        }
        if (auto sw = std::dynamic_pointer_cast<ui::Switch>(view)) {
            std::string name = sw->accessibilityLabel().value_or("switch");
            line(depth, viewId(sw, name) + name + (sw->isOn() ? " (on)" : " (off)"));
            return;
        }
        if (auto slider = std::dynamic_pointer_cast<ui::Slider>(view)) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.2f of %.2f…%.2f", slider->value(), slider->minimumValue(),
                          slider->maximumValue());
            std::string name = slider->accessibilityLabel().value_or("slider");
            line(depth, viewId(slider, name) + name + ": " + buffer);
            return;
        }
        if (auto progress = std::dynamic_pointer_cast<ui::ProgressView>(view)) {
            line(depth, progressText(*progress));
            return;
        }
        if (auto spinner = std::dynamic_pointer_cast<ui::ActivityIndicatorView>(view)) {
            line(depth, "(loading)");
            return;
        }
        if (auto control = std::dynamic_pointer_cast<ui::Control>(view)) {
            std::vector<std::string> texts;
            collectTexts(*control, texts);
            std::string title = control->accessibilityLabel().value_or(join(texts, " "));
            line(depth, viewId(control, title) + title + actionsSuffix(*control));
            return;
        }
        if (auto image = std::dynamic_pointer_cast<ui::ImageView>(view)) {
            if (auto shown = image->displayedImage())
                line(depth, "<" + imageName(shown) + ">");
            return;
        }
        if (auto t = std::dynamic_pointer_cast<ui::TableView>(view)) {
            table(t, depth);
            return;
        }
        if (auto c = std::dynamic_pointer_cast<ui::CollectionView>(view)) {
            collection(c, depth);
            return;
        }
        if (tappable(*view) || !view->accessibilityCustomActions().empty()) {
            std::vector<std::string> texts;
            collectTexts(*view, texts);
            std::string title = view->accessibilityLabel().value_or(join(texts, " · "));
            line(depth, viewId(view, title) + title + actionsSuffix(*view));
            inner(view, depth + 1);
            return;
        }
        // A stack reads in its arranged order, then any other subviews.
        if (auto stack = std::dynamic_pointer_cast<ui::StackView>(view)) {
            const auto& arranged = stack->arrangedSubviews();
            for (const auto& sub : arranged)
                if (sub->superview() == view)
                    visit(sub, depth);
            for (const auto& sub : view->subviews())
                if (std::find(arranged.begin(), arranged.end(), sub) == arranged.end())
                    visit(sub, depth);
            return;
        }
        // A navigation controller's bar reads first, above what it shows.
        const bool navigation = std::dynamic_pointer_cast<ui::NavigationController>(view->owningViewController()) != nullptr;
        if (navigation)
            for (const auto& sub : view->subviews())
                if (std::dynamic_pointer_cast<ui::NavigationBar>(sub))
                    visit(sub, depth);
        // Containers: plain views, their subviews in order.
        for (const auto& sub : view->subviews())
            if (!navigation || !std::dynamic_pointer_cast<ui::NavigationBar>(sub))
                visit(sub, depth);
    }
};

ScreenRenderer::ScreenRenderer() = default;
ScreenRenderer::~ScreenRenderer() = default;

int ScreenRenderer::idFor(const std::string& key, Target target) {
    auto found = byKey_.find(key);
    if (found != byKey_.end()) {
        targets_[found->second] = std::move(target);
        return found->second;
    }
    int id = next_++;
    byKey_[key] = id;
    targets_[id] = std::move(target);
    return id;
}

std::string ScreenRenderer::render(const std::shared_ptr<ui::Window>& window, const RenderOptions& options,
                                   BrowserPages* pages) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Entries whose element is gone are dropped, so a freed address never names a new element.
        for (auto it = targets_.begin(); it != targets_.end();) {
            if (!it->second.isAlive()) {
                for (auto k = byKey_.begin(); k != byKey_.end();)
                    k = k->second == it->first ? byKey_.erase(k) : std::next(k);
                it = targets_.erase(it);
            } else {
                ++it;
            }
        }
        Pass pass{*this, pages, {}, {}, {}};
        if (!window) {
            pass.line(0, "(no window)");
        } else {
            pass.visit(window, 0);
        }
        if (pass.screen != screenKey_ && attempt == 0) {
            // Another screen: number its elements from 1.
            screenKey_ = pass.screen;
            byKey_.clear();
            targets_.clear();
            next_ = 1;
            continue;
        }
        lastIds_ = pass.ids;
        std::string text;
        for (const auto& l : pass.lines)
            text += l + "\n";
        if (pass.lines.empty())
            text = "(nothing on screen)\n";
        return wrapLines(text, options.columns);
    }
    return {};
}

std::optional<Target> ScreenRenderer::target(int id) const {
    auto found = targets_.find(id);
    if (found == targets_.end() || !found->second.isAlive())
        return std::nullopt;
    if (std::find(lastIds_.begin(), lastIds_.end(), id) == lastIds_.end())
        return std::nullopt;
    return found->second;
}

std::vector<int> ScreenRenderer::ids() const {
    return lastIds_;
}

namespace {
void treeOf(const ui::View& view, int depth, std::ostringstream& out) {
    out << std::string(2 * depth, ' ') << view.describe();
    if (auto vc = view.owningViewController())
        out << "  <- " << vc->describe();
    out << "\n";
    for (const auto& sub : view.subviews())
        treeOf(*sub, depth + 1, out);
}
} // namespace

std::string ScreenRenderer::tree(const std::shared_ptr<ui::Window>& window) {
    if (!window)
        return "(no window)\n";
    std::ostringstream out;
    treeOf(*window, 0, out);
    return out.str();
}

namespace {
// Display width of UTF-8 text, counting code points (the shell's text is mostly Latin).
std::size_t width(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}
// Byte offset of the code point at display column `column`.
std::size_t offsetAt(const std::string& text, std::size_t column) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (n == column)
                return i;
            ++n;
        }
    }
    return text.size();
}
} // namespace

std::string wrapLines(const std::string& text, std::size_t columns) {
    if (columns < 8)
        columns = 8;
    std::string out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos)
            indent = 0;
        std::string pad(std::min(indent + 2, columns / 2), ' ');
        bool first = true;
        while (width(line) > columns) {
            std::size_t cut = offsetAt(line, columns);
            std::size_t space = line.rfind(' ', cut);
            std::size_t minimum = first ? indent : pad.size();
            if (space == std::string::npos || space <= minimum)
                space = cut;
            out += line.substr(0, space) + "\n";
            std::size_t rest = space;
            while (rest < line.size() && line[rest] == ' ')
                ++rest;
            line = pad + line.substr(rest);
            first = false;
        }
        out += line + "\n";
    }
    return out;
}

} // namespace shell
