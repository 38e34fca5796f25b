#include "src/shell/ScreenRenderer.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/browser/InAppBrowser.hpp"
#include "platform/core/Text.hpp"
#include "platform/core/Url.hpp"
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
#include "platform/ui/PageControl.hpp"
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
    return std::visit(
        [](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, ViewElement>)
                return !e.view.expired();
            else if constexpr (std::is_same_v<E, RowElement> || std::is_same_v<E, IndexTitleElement>)
                return !e.table.expired();
            else if constexpr (std::is_same_v<E, ItemElement>)
                return !e.collection.expired();
            else if constexpr (std::is_same_v<E, BarItemElement>)
                return !e.item.expired();
            else if constexpr (std::is_same_v<E, BackElement>)
                return !e.navigation.expired();
            else if constexpr (std::is_same_v<E, AlertActionElement>)
                return !e.alert.expired();
            else if constexpr (std::is_same_v<E, NodeElement>)
                return !e.host.expired();
            else
                return !e.browser.expired();
        },
        element);
}

namespace {

std::string clean(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return text;
}

bool blank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::optional<std::string> nonBlank(const std::optional<std::string>& text) {
    if (text && !blank(*text))
        return clean(*text);
    return std::nullopt;
}

// An accessibility identifier as a key: one word.
std::string keyWord(const std::string& text) {
    std::string out;
    for (char c : text)
        out += std::isspace(static_cast<unsigned char>(c)) ? '_' : c;
    return out;
}

// Whether an identifier only says where its view is: a name followed by the numbers of its
// place ("standardCell_2_1", "AggregationRailCard_1_0", "search_result_0"). Such a name moves
// when an entry comes or goes above it, so it keys nothing.
bool positional(const std::string& identifier) {
    std::size_t end = identifier.size();
    bool numbered = false;
    for (;;) {
        std::size_t digits = end;
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(identifier[digits - 1])))
            --digits;
        if (digits == end || digits == 0 || identifier[digits - 1] != '_')
            break;
        end = digits - 1;
        numbered = true;
    }
    return numbered && end > 0;
}

// An accessibility identifier that names what carries it, as a key: none when it only gives a
// place.
std::optional<std::string> naming(const std::optional<std::string>& identifier) {
    if (!identifier || blank(*identifier) || positional(*identifier))
        return std::nullopt;
    return keyWord(*identifier);
}

// The identifier that names a view for its key.
std::optional<std::string> nameOf(const ui::View& view) {
    return naming(view.accessibilityIdentifier());
}

// The last part of a picture's address, without its query.
std::string addressName(const platform::Url& url) {
    auto path = url.absoluteString();
    auto q = path.find_first_of("?#");
    if (q != std::string::npos)
        path.resize(q);
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string imageName(const std::shared_ptr<ui::Image>& image) {
    if (!image)
        return {};
    if (image->name())
        return *image->name();
    if (image->url())
        return addressName(*image->url());
    return "image";
}

// What an image view shows a viewer: its accessibility label, else the image's name.
std::optional<std::string> imageText(const ui::ImageView& view) {
    auto shown = view.displayedImage();
    if (!shown)
        return std::nullopt;
    if (auto label = nonBlank(view.accessibilityLabel()))
        return "<" + *label + ">";
    return "<" + imageName(shown) + ">";
}

} // namespace

std::string clockText(double seconds) {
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

namespace {

bool shows(const ui::View& view) {
    return !view.isHidden() && view.alpha() > 0.01;
}

// A progress bar as text: ten steps and the percentage.
std::string progressText(const ui::ProgressView& progress) {
    int filled = std::clamp(static_cast<int>(std::lround(progress.progress() * 10)), 0, 10);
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
        if (auto text = nonBlank(label->text()))
            out.push_back(*text);
        return;
    }
    if (auto image = dynamic_cast<const ui::ImageView*>(&view)) {
        if (auto text = imageText(*image))
            out.push_back(*text);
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

// Whether a view holds a button of its own somewhere below it.
bool holdsButton(const ui::View& view) {
    for (const auto& sub : view.subviews()) {
        if (!shows(*sub))
            continue;
        if (dynamic_cast<const ui::Button*>(sub.get()) || holdsButton(*sub))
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

// What names an element that shows no text: its identifier, else its kind.
std::string unnamed(const ui::View& view, const char* kind) {
    if (auto identifier = nonBlank(view.accessibilityIdentifier()))
        return "(" + *identifier + ")";
    return std::string("(") + kind + ")";
}

// Whether a subview's frame (in its scroll view's content) meets the visible part (the
// bounds). A frame of no height or width counts by its edge.
bool withinView(const ui::Rect& frame, const ui::Rect& visible) {
    auto across = [](double min, double size, double from, double to) {
        return size > 0 ? min + size > from && min < to : min >= from && min <= to;
    };
    return across(frame.minX(), frame.size.width, visible.minX(), visible.maxX()) &&
           across(frame.minY(), frame.size.height, visible.minY(), visible.maxY());
}

// The labels a subtree shows, in order.
void collectLabels(const ui::View& view, std::vector<std::string>& out) {
    if (!shows(view))
        return;
    if (auto label = dynamic_cast<const ui::Label*>(&view)) {
        if (auto text = nonBlank(label->text()))
            out.push_back(*text);
        return;
    }
    for (const auto& sub : view.subviews())
        collectLabels(*sub, out);
}

// What names an untitled button for the viewer: the titles drawn with it (a transparent button
// over its siblings' labels, as the play control's "WATCH · 29m"), else a control around it that
// carries a label (the series picker) or is one accessibility element (its titles, else its
// value). Cells are as far as it looks, and a screen's own view lends no titles.
std::optional<std::string> enclosingName(const ui::View& control) {
    bool first = true;
    for (auto v = control.superview(); v; v = v->superview(), first = false) {
        if (dynamic_cast<const ui::TableViewCell*>(v.get()) || dynamic_cast<const ui::CollectionViewCell*>(v.get()))
            return std::nullopt;
        if (auto label = nonBlank(v->accessibilityLabel()))
            return label;
        const bool element = v->isAccessibilityElement();
        if (!element && !(first && !v->owningViewController()))
            continue;
        std::vector<std::string> labels;
        collectLabels(*v, labels);
        if (!labels.empty())
            return join(labels, " · ");
        if (element)
            return nonBlank(v->accessibilityValue());
    }
    return std::nullopt;
}

bool tappable(const ui::View& view) {
    for (const auto& g : view.gestureRecognizers())
        if (g->isEnabled() && dynamic_cast<const ui::TapGestureRecognizer*>(g.get()))
            return true;
    return false;
}

// Which views are wholly covered by an opaque view drawn after them. Views are numbered in
// drawing order (a view, then its subviews in order); a view's subtree takes the numbers up to
// its `last`. An opaque cover drawn after that (a later sibling's subtree, an ancestor's later
// sibling, a presented controller's view) hides it when its frame contains the view's frame.
class Coverage {
public:
    explicit Coverage(const std::shared_ptr<ui::Window>& window) {
        if (window)
            walk(*window, {0, 0}, 1, true, std::nullopt);
    }

    // Whether a view inside a scroll view lies wholly outside its visible part (a table's
    // header scrolled off with the rows). A view of no size is left to its ancestors.
    bool scrolledOff(const ui::View& view) const {
        auto found = spans_.find(&view);
        if (found == spans_.end() || !found->second.clip)
            return false;
        const Span& span = found->second;
        if (span.rect.size.width <= 0 || span.rect.size.height <= 0)
            return false;
        return !withinView(span.rect, *span.clip);
    }

    bool covered(const ui::View& view) const {
        auto found = spans_.find(&view);
        if (found == spans_.end())
            return false;
        const Span& span = found->second;
        // A view of no size is left to its ancestors.
        if (span.rect.size.width <= 0 || span.rect.size.height <= 0)
            return false;
        for (auto it = covers_.rbegin(); it != covers_.rend() && it->order > span.last; ++it)
            if (contains(it->rect, span.rect))
                return true;
        return false;
    }

private:
    struct Span {
        std::size_t order = 0;
        std::size_t last = 0;
        ui::Rect rect;
        // The visible part of the scroll views around it, in the window.
        std::optional<ui::Rect> clip;
    };
    struct Cover {
        std::size_t order = 0;
        ui::Rect rect;
    };

    static ui::Rect intersection(const ui::Rect& a, const ui::Rect& b) {
        const double x = std::max(a.minX(), b.minX());
        const double y = std::max(a.minY(), b.minY());
        return {{x, y}, {std::max(0.0, std::min(a.maxX(), b.maxX()) - x), std::max(0.0, std::min(a.maxY(), b.maxY()) - y)}};
    }

    static bool contains(const ui::Rect& outer, const ui::Rect& inner) {
        constexpr double slack = 0.5;
        return outer.minX() <= inner.minX() + slack && outer.maxX() >= inner.maxX() - slack &&
               outer.minY() <= inner.minY() + slack && outer.maxY() >= inner.maxY() - slack;
    }

    // `origin`: where the superview's bounds origin lies in the window.
    void walk(const ui::View& view, ui::Point origin, double alpha, bool root, std::optional<ui::Rect> clip) {
        if (!shows(view))
            return;
        alpha *= view.alpha();
        Span span;
        span.order = next_++;
        span.clip = clip;
        // A window's own frame is in screen coordinates; its content is not offset by it.
        span.rect = root ? ui::Rect{{0, 0}, view.frame().size}
                         : ui::Rect{{origin.x + view.frame().origin.x, origin.y + view.frame().origin.y},
                                    view.frame().size};
        const auto& background = view.backgroundColor();
        if (!root && view.isOpaque() && background && background->alpha >= 0.999 && alpha >= 0.999 &&
            view.transform().isIdentity() && span.rect.size.width > 0 && span.rect.size.height > 0)
            pending_.push_back({span.order, span.rect});
        const ui::Point inner{span.rect.origin.x - view.bounds().origin.x, span.rect.origin.y - view.bounds().origin.y};
        // A scroll view shows its content through its own frame.
        std::optional<ui::Rect> inside = clip;
        if (!root && dynamic_cast<const ui::ScrollView*>(&view))
            inside = clip ? intersection(*clip, span.rect) : span.rect;
        for (const auto& sub : view.subviews())
            walk(*sub, inner, alpha, false, inside);
        span.last = next_ - 1;
        spans_[&view] = span;
        if (root)
            covers_ = std::move(pending_); // numbered as they were met: in drawing order
    }

    std::unordered_map<const ui::View*, Span> spans_;
    std::vector<Cover> pending_;
    std::vector<Cover> covers_;
    std::size_t next_ = 0;
};

// Where a view sits: its indent and the key of the nearest keyed place around it; and, for the
// view the place is made for, its own firm key (the scope is that key).
struct Place {
    Place(int depth = 0, std::string scope = {}) : depth(depth), scope(std::move(scope)) {}
    int depth;
    std::string scope;
    std::optional<std::string> own = std::nullopt;
};

// A key given by the app, in its keyed ancestors' scope.
std::string joined(const std::string& scope, const std::string& key) {
    return scope.empty() ? key : scope + "." + key;
}

// What names a view for certain: the key the app gave it, in `scope`, else an identifier that
// names it.
std::optional<std::string> firmKey(const ui::View& view, const std::string& scope) {
    if (!view.elementKey().empty())
        return joined(scope, view.elementKey());
    return nameOf(view);
}

// The place inside a view: in its firm key's scope.
Place inside(const ui::View& view, const Place& place) {
    Place here{place.depth, place.scope};
    here.own = firmKey(view, place.scope);
    if (here.own)
        here.scope = *here.own;
    return here;
}

} // namespace

struct ScreenRenderer::Pass {
    ScreenRenderer& r;
    BrowserPages* pages;
    Coverage coverage;
    std::vector<std::string> lines;
    std::vector<int> ids;
    std::map<int, Target> targets;
    std::map<std::string, int> shownKeys;
    std::map<std::string, int> usedKeys;
    std::map<std::string, int> ordinals;
    std::map<const ui::View*, int> byView;

    void line(int depth, const std::string& text) { lines.push_back(std::string(2 * depth, ' ') + text); }

    // A key not yet taken on this screen: the second of a kind is "key#2".
    std::string unique(const std::string& base) {
        for (;;) {
            int n = ++usedKeys[base];
            std::string key = n == 1 ? base : base + "#" + std::to_string(n);
            if (takenKeys.insert(key).second)
                return key;
        }
    }

    // The key of the view `place` is made for: its firm key, else the shell's guess, its kind and
    // its place among the unkeyed ones of its scope.
    std::string keyFor(const Place& place, const char* kind) {
        return place.own ? unique(*place.own) : guess(placeKey(place.scope, kind));
    }

    // What no view of its own draws (an alert's action, a bar item, a browser page's link) is
    // named by what the toolkit holds of it: its title, else (a guess) its kind and place.
    std::string titleKey(const std::string& scope, const std::string& title, const char* kind) {
        const std::string word = platform::slugged(title);
        return word.empty() ? guess(placeKey(scope, kind)) : unique(joined(scope, word));
    }

    // A kind and its place among the unkeyed ones of its scope: "button1".
    std::string placeKey(const std::string& scope, const char* kind) {
        return joined(scope, kind + std::to_string(++ordinals[scope + "\n" + kind]));
    }

    // The shell's guesses on this screen: made up from a kind and a place.
    std::set<std::string> guessedKeys;
    std::string guess(const std::string& base) {
        auto key = unique(base);
        guessedKeys.insert(key);
        return key;
    }

    // A tappable view's title: its accessibility label, else its texts; a control's the same,
    // its texts joined by spaces.
    static std::string tappableTitle(const ui::View& view) {
        std::vector<std::string> texts;
        collectTexts(view, texts);
        return nonBlank(view.accessibilityLabel()).value_or(join(texts, " \u00b7 "));
    }
    static std::string controlTitle(const ui::View& view) {
        std::vector<std::string> texts;
        collectTexts(view, texts);
        return nonBlank(view.accessibilityLabel()).value_or(join(texts, " "));
    }

    std::string id(const std::string& key, Target target, const ui::View* drawnFrom = nullptr) {
        target.key = key;
        target.guessed = guessedKeys.count(key) > 0;
        int n = r.numberFor(key);
        ids.push_back(n);
        shownKeys[key] = n;
        targets[n] = std::move(target);
        if (drawnFrom)
            byView[drawnFrom] = n;
        return "[" + std::to_string(n) + "] ";
    }

    // An id given once the rest of the screen has its ids: a placeholder until then.
    std::vector<std::tuple<std::string, Target, const ui::View*>> later;
    // Every key given on this screen.
    std::set<std::string> takenKeys;
    std::string laterId(const std::string& key, Target target, const ui::View* drawnFrom) {
        later.emplace_back(key, std::move(target), drawnFrom);
        return placeholder(later.size() - 1);
    }
    static std::string placeholder(std::size_t index) { return "\x01" + std::to_string(index) + "\x01"; }
    // Gives the later ids their numbers, in the order they were met.
    void numberLater() {
        for (std::size_t i = 0; i < later.size(); ++i) {
            auto& [key, target, view] = later[i];
            const std::string shown = id(key, std::move(target), view);
            const std::string mark = placeholder(i);
            for (auto& l : lines)
                if (auto at = l.find(mark); at != std::string::npos)
                    l.replace(at, mark.size(), shown);
        }
    }

    std::string viewId(const std::shared_ptr<ui::View>& view, const Place& place, const std::string& title,
                       const char* kind) {
        return id(keyFor(place, kind), Target{ViewElement{view}, title, {}, false},
                  view.get());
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

    void visit(const std::shared_ptr<ui::View>& view, const Place& place) {
        if (!view || !shows(*view) || coverage.covered(*view) || coverage.scrolledOff(*view))
            return;
        const Place here = inside(*view, place);
        for (const auto& kind : kinds())
            if ((this->*kind.render)(view, here))
                return;
    }

    void visitSubviews(const std::shared_ptr<ui::View>& view, const Place& place) {
        for (const auto& sub : view->subviews())
            visit(sub, place);
    }

    // ---- one render function per kind of view; the first that takes a view draws it.
    using Render = bool (Pass::*)(const std::shared_ptr<ui::View>&, const Place&);
    struct Kind {
        const char* name;
        Render render;
    };
    static const std::vector<Kind>& kinds() {
        static const std::vector<Kind> table = {
            {"alert", &Pass::alert},
            {"browser page", &Pass::browser},
            {"declarative host", &Pass::host},
            {"navigation bar", &Pass::navigationBar},
            {"toast", &Pass::toast},
            {"player", &Pass::player},
            {"label", &Pass::label},
            {"button", &Pass::button},
            {"text field", &Pass::textField},
            {"switch", &Pass::switchControl},
            {"slider", &Pass::slider},
            {"progress", &Pass::progress},
            {"activity indicator", &Pass::spinner},
            {"control", &Pass::control},
            {"image", &Pass::image},
            {"table", &Pass::table},
            {"collection", &Pass::collection},
            {"tappable view", &Pass::tappableView},
            {"stack", &Pass::stack},
            {"container", &Pass::container},
        };
        return table;
    }

    bool alert(const std::shared_ptr<ui::View>& view, const Place& place) {
        auto a = std::dynamic_pointer_cast<ui::AlertController>(view->owningViewController());
        if (!a)
            return false;
        const int depth = place.depth;
        const std::string scope = "alert";
        std::string head = a->preferredStyle() == ui::AlertControllerStyle::actionSheet ? "Action sheet" : "Alert";
        line(depth, "+-- " + head + ": " + clean(a->title().value_or("")) + " --+");
        if (a->message && !a->message->empty())
            line(depth + 1, clean(*a->message));
        std::string row;
        for (std::size_t i = 0; i < a->actions().size(); ++i) {
            const auto& action = a->actions()[i];
            const std::string title = action->title().value_or("");
            if (!row.empty())
                row += "  ";
            row += id(titleKey(scope, title, "action"), Target{AlertActionElement{a, i}, title, {}, {}}) + title;
            if (!action->isEnabled)
                row += " (disabled)";
        }
        if (!row.empty())
            line(depth + 1, row);
        line(depth, "+--");
        return true;
    }

    bool browser(const std::shared_ptr<ui::View>& view, const Place& place) {
        auto b = std::dynamic_pointer_cast<platform::browser::InAppBrowser>(view->owningViewController());
        if (!b)
            return false;
        const int depth = place.depth;
        const char* closeTitle = b->dismissButtonStyle == platform::browser::DismissButtonStyle::close ? "Close"
                                 : b->dismissButtonStyle == platform::browser::DismissButtonStyle::cancel
                                     ? "Cancel"
                                     : "Done";
        line(depth, id(titleKey("browser", closeTitle, "button"), Target{PageCloseElement{b}, closeTitle, {}, {}}) +
                        closeTitle + "  (browser) " + addressShown(b->url().absoluteString()));
        if (!pages)
            return true;
        auto& page = pages->pageFor(b);
        if (!page.error.empty()) {
            line(depth + 1, "(the page could not be loaded: " + page.error + ")");
            return true;
        }
        if (!page.title.empty())
            line(depth + 1, "== " + page.title + " ==");
        for (std::size_t i = 0; i < page.elements.size(); ++i) {
            const auto& e = page.elements[i];
            if (!e.isShown())
                continue;
            std::string prefix;
            if (e.isActionable()) {
                const std::string title = e.text.empty() ? e.name : e.text;
                prefix = id(titleKey("page", title, "element"), Target{PageElementRef{b, i}, e.text, {}, {}});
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
        return true;
    }

    bool host(const std::shared_ptr<ui::View>& view, const Place& place) {
        auto h = std::dynamic_pointer_cast<platform::declarative::HostingController>(view->owningViewController());
        if (!h || !h->renderedTree())
            return false;
        node(h, *h->renderedTree(), place);
        // Toolkit views added beside the hosted tree (a toast) are read too.
        for (const auto& sub : view->subviews())
            if (std::dynamic_pointer_cast<platform::toast::ToastView>(sub))
                visit(sub, place);
        return true;
    }

    void node(const std::shared_ptr<platform::declarative::HostingController>& h, const platform::declarative::Node& n,
              const Place& place) {
        if (n.accessibilityHidden && n.kind != "Button")
            return;
        if (n.opacity <= 0.01)
            return;
        const int depth = place.depth;
        // Every node that takes a tap, whatever its kind (a control of the app's own).
        if (n.takesTap()) {
            std::vector<std::string> texts = n.texts();
            std::string title = n.accessibilityLabel ? *n.accessibilityLabel : join(texts, " ");
            // The key the app gave where it made the node; without one, its kind and place (a guess).
            std::string kind = n.kind;
            std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::tolower(c); });
            std::string text = id(!n.key.empty() ? unique(joined(place.scope, n.key))
                                                 : guess(placeKey(place.scope, kind.c_str())),
                                  Target{NodeElement{h, n.path}, title, {}, {}}) +
                               title;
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
            line(depth, "<" + n.accessibilityLabel.value_or(n.text.value_or("image")) + ">");
            return;
        }
        Place inside = place;
        if (!n.key.empty())
            inside.scope = joined(place.scope, n.key);
        if (n.bridgedView) {
            visit(n.bridgedView, inside);
            return;
        }
        for (const auto& child : n.children)
            node(h, child, inside);
    }

    bool navigationBar(const std::shared_ptr<ui::View>& bar, const Place& place) {
        if (!std::dynamic_pointer_cast<ui::NavigationBar>(bar))
            return false;
        auto owner = bar->superview() ? bar->superview()->owningViewController() : nullptr;
        auto nav = std::dynamic_pointer_cast<ui::NavigationController>(owner);
        if (!nav)
            return true;
        const int depth = place.depth;
        const std::string scope = "bar";
        auto top = nav->topViewController();
        std::vector<std::string> parts;
        if (nav->viewControllers().size() > 1)
            parts.push_back(id(unique("back"), Target{BackElement{nav}, "Back", {}, {}}) + "< Back");
        if (!top) {
            if (!parts.empty())
                line(depth, join(parts, "  "));
            return true;
        }
        auto item = [&](const std::shared_ptr<ui::BarButtonItem>& b) {
            if (!b)
                return;
            std::string title = nonBlank(b->title()).value_or("");
            if (title.empty())
                title = nonBlank(b->accessibilityLabel()).value_or("");
            if (title.empty() && b->image())
                title = "<" + imageName(b->image()) + ">";
            if (title.empty()) {
                // A control as the item's own view, of any kind, that takes an action or names
                // itself (the header's search button): numbered after the screen's other
                // elements, so the header's buttons move none of theirs. Spaces and other custom
                // views are read elsewhere.
                auto control = std::dynamic_pointer_cast<ui::Control>(b->customView());
                if (!control || !shows(*control))
                    return;
                const auto identifier = nonBlank(control->accessibilityIdentifier());
                if (control->elementKey().empty() && !identifier && control->targetActions().empty())
                    return;
                auto button = std::dynamic_pointer_cast<ui::Button>(control);
                std::string shown = nonBlank(control->accessibilityLabel()).value_or("");
                if (shown.empty() && button)
                    shown = nonBlank(button->currentTitle()).value_or("");
                if (shown.empty() && !button)
                    shown = controlTitle(*control);
                const auto firm = firmKey(*control, {});
                const std::string key = firm ? unique(*firm) : guess(placeKey(scope, "control"));
                std::string text = laterId(key, Target{ViewElement{control}, shown, {}, {}}, control.get()) +
                                   (shown.empty() ? unnamed(*control, "control") : shown);
                if (auto sw = std::dynamic_pointer_cast<ui::Switch>(control))
                    text += sw->isOn() ? " (on)" : " (off)";
                if (!control->isEnabled())
                    text += " (disabled)";
                parts.push_back(text);
                return;
            }
            const auto firm = !b->elementKey().empty() ? std::optional(b->elementKey()) : naming(b->accessibilityIdentifier());
            const std::string key = firm ? unique(*firm) : titleKey(scope, title, "item");
            parts.push_back(id(key, Target{BarItemElement{b, std::static_pointer_cast<ui::NavigationBar>(bar)}, title, {}, {}}) +
                            title);
        };
        for (const auto& b : top->navigationItem().leftBarButtonItems)
            item(b);
        if (auto title = nonBlank(top->navigationItem().title))
            parts.push_back("== " + *title + " ==");
        for (const auto& b : top->navigationItem().rightBarButtonItems)
            item(b);
        if (!parts.empty())
            line(depth, join(parts, "  "));
        if (top->navigationItem().titleView)
            visit(top->navigationItem().titleView, {depth + 1, scope});
        return true;
    }

    bool toast(const std::shared_ptr<ui::View>& view, const Place& place) {
        auto t = std::dynamic_pointer_cast<platform::toast::ToastView>(view);
        if (!t)
            return false;
        std::string text = "(toast) ";
        if (t->title())
            text += clean(*t->title()) + ": ";
        text += clean(t->message().value_or(""));
        line(place.depth, text);
        return true;
    }

    bool player(const std::shared_ptr<ui::View>& view, const Place& place) {
        auto layer = std::dynamic_pointer_cast<platform::media::PlayerLayer>(view);
        if (!layer)
            return false;
        auto p = layer->player();
        if (!p) {
            line(place.depth, "(player: nothing loaded)");
        } else {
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
            std::string shown = "(player) " + clockText(p->currentTime().seconds()) + " / " +
                                clockText(duration) + "  " + state;
            // The subtitles the player draws over the video.
            if (item)
                if (auto caption = nonBlank(item->displayedCaptionText()))
                    shown += "  caption: " + *caption;
            line(place.depth, shown);
        }
        visitSubviews(view, {place.depth + 1, place.scope});
        return true;
    }

    bool label(const std::shared_ptr<ui::View>& view, const Place& place) {
        auto l = std::dynamic_pointer_cast<ui::Label>(view);
        if (!l)
            return false;
        if (auto text = nonBlank(l->text())) {
            std::string shown = *text;
            if (tappable(*l) || !l->accessibilityCustomActions().empty())
                shown = viewId(l, place, *text, "label") + *text + actionsSuffix(*l);
            line(place.depth, shown);
        }
        return true;
    }

    bool button(const std::shared_ptr<ui::View>& view, const Place& place) {
        auto b = std::dynamic_pointer_cast<ui::Button>(view);
        if (!b)
            return false;
        std::string title = nonBlank(b->currentTitle()).value_or("");
        if (title.empty())
            title = nonBlank(b->accessibilityLabel()).value_or("");
        if (title.empty() && b->currentImage())
            title = "<" + imageName(b->currentImage()) + ">";
        // An untitled button shows the name the control around it gives ("29m", "12m left").
        std::string shown = title.empty() ? enclosingName(*b).value_or("") : title;
        std::string text =
            id(keyFor(place, "button"), Target{ViewElement{b}, shown, {}, false}, b.get()) +
            (shown.empty() ? unnamed(*b, "button") : shown);
        if (!b->isEnabled())
            text += " (disabled)";
        if (b->isSelected())
            text += " (selected)";
        line(place.depth, text + actionsSuffix(*b));
        return true;
    }

    bool textField(const std::shared_ptr<ui::View>& view, const Place& place) {
        auto field = std::dynamic_pointer_cast<ui::TextField>(view);
        if (!field)
            return false;
        std::string shown = field->isSecureTextEntry() ? std::string(field->text().size(), '*') : field->text();
        std::string name = nonBlank(field->accessibilityLabel()).value_or(field->placeholder().value_or(""));
        std::string text = viewId(field, place, name, "field") + (name.empty() ? "" : name + ": ") + "[" + shown + "]";
        if (field->text().empty() && field->placeholder())
            text += " (" + *field->placeholder() + ")";
        if (field->isEditing())
            text += " (editing)";
        line(place.depth, text);
        return true;
    }

    bool switchControl(const std::shared_ptr<ui::View>& view, const Place& place) {
        auto sw = std::dynamic_pointer_cast<ui::Switch>(view);
        if (!sw)
            return false;
        auto label = nonBlank(sw->accessibilityLabel());
        const std::string name = label.value_or("switch");
        line(place.depth, id(keyFor(place, "switch"),
                             Target{ViewElement{sw}, name, {}, false}, sw.get()) +
                              name + (sw->isOn() ? " (on)" : " (off)"));
        return true;
    }

    bool slider(const std::shared_ptr<ui::View>& view, const Place& place) {
        auto s = std::dynamic_pointer_cast<ui::Slider>(view);
        if (!s)
            return false;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f of %.2f…%.2f", s->value(), s->minimumValue(), s->maximumValue());
        std::string name = nonBlank(s->accessibilityLabel()).value_or("slider");
        line(place.depth, viewId(s, place, name, "slider") + name + ": " + buffer);
        return true;
    }

    bool progress(const std::shared_ptr<ui::View>& view, const Place& place) {
        auto p = std::dynamic_pointer_cast<ui::ProgressView>(view);
        if (!p)
            return false;
        line(place.depth, progressText(*p));
        return true;
    }

    bool spinner(const std::shared_ptr<ui::View>& view, const Place& place) {
        if (!std::dynamic_pointer_cast<ui::ActivityIndicatorView>(view))
            return false;
        line(place.depth, "(loading)");
        return true;
    }

    bool control(const std::shared_ptr<ui::View>& view, const Place& place) {
        auto c = std::dynamic_pointer_cast<ui::Control>(view);
        if (!c)
            return false;
        std::string title = controlTitle(*c);
        if (auto pages = std::dynamic_pointer_cast<ui::PageControl>(c); pages && title.empty())
            title = "page " + std::to_string(pages->currentPage() + 1) + " of " + std::to_string(pages->numberOfPages());
        const std::string key = keyFor(place, "control");
        line(place.depth, id(key, Target{ViewElement{c}, title, {}, false}, c.get()) +
                              (title.empty() ? unnamed(*c, "control") : title) + actionsSuffix(*c));
        // A control made of buttons (a tab row) lists them below, each tappable on its own.
        if (holdsButton(*c))
            inner(c, {place.depth + 1, key});
        return true;
    }

    bool image(const std::shared_ptr<ui::View>& view, const Place& place) {
        auto i = std::dynamic_pointer_cast<ui::ImageView>(view);
        if (!i)
            return false;
        if (tappable(*i) || !i->accessibilityCustomActions().empty())
            return false; // an actionable picture reads as a tappable view
        if (auto text = imageText(*i))
            line(place.depth, *text);
        return true;
    }

    // A list entry's title: its texts, else its accessibility label. An entry that shows pictures
    // and no words (a poster card) reads as a screen reader says it, by its accessibility label,
    // not by its pictures' names.
    static std::string entryTitle(const ui::View& cell) {
        std::vector<std::string> texts, labels;
        collectTexts(cell, texts);
        collectLabels(cell, labels);
        std::string title = join(texts, " \u00b7 ");
        if (title.empty()) {
            if (auto label = nonBlank(cell.accessibilityLabel()))
                title = *label;
        } else if (auto spoken = spokenLabel(cell); labels.empty() && spoken) {
            // The resume bar stays: what is left of the programme is part of the line.
            std::vector<std::string> shown{*spoken};
            for (const auto& t : texts)
                if (!t.empty() && t.front() == '[')
                    shown.push_back(t);
            title = join(shown, " \u00b7 ");
        }
        return title;
    }

    // An entry's accessibility label as read out: its parts (". "-separated) that say something.
    static std::optional<std::string> spokenLabel(const ui::View& cell) {
        auto label = nonBlank(cell.accessibilityLabel());
        if (!label)
            return std::nullopt;
        std::vector<std::string> parts;
        std::size_t at = 0;
        while (at <= label->size()) {
            auto end = label->find(". ", at);
            if (end == std::string::npos)
                end = label->size();
            std::string part = label->substr(at, end - at);
            while (!part.empty() && (part.back() == '.' || part.back() == ' '))
                part.pop_back();
            while (!part.empty() && part.front() == ' ')
                part.erase(part.begin());
            if (!part.empty())
                parts.push_back(part);
            at = end + 2;
        }
        if (parts.empty())
            return std::nullopt;
        return join(parts, ", ");
    }

    // The key of a list entry: the app's key for it in the list's scope, else its identifier
    // unless it only gives its place; else the shell's guess, its kind and index path.
    std::string entryKey(const ui::View& cell, const ui::IndexPath& ip, const std::string& listScope,
                         const char* kind) {
        if (auto firm = firmKey(cell, listScope))
            return unique(*firm);
        return guess(joined(listScope, kind + std::to_string(ip.section) + "-" + std::to_string(ip.item)));
    }

    bool table(const std::shared_ptr<ui::View>& view, const Place& place) {
        auto t = std::dynamic_pointer_cast<ui::TableView>(view);
        if (!t)
            return false;
        const std::string& scope = place.scope;
        auto paths = t->indexPathsForVisibleRows();
        // Every header on screen, by section: one whose rows are all below the window shows too.
        std::map<std::size_t, std::shared_ptr<ui::View>> headers;
        const std::size_t sections = t->numberOfSections();
        for (std::size_t s = 0; s < sections; ++s) {
            if (auto h = t->headerView(s))
                headers[s] = h;
        }
        for (const auto& sub : t->subviews()) {
            if (std::dynamic_pointer_cast<ui::TableViewCell>(sub))
                continue;
            bool header = false;
            for (const auto& [s, h] : headers)
                header = header || h == sub;
            if (!header)
                visit(sub, place);
        }
        indexLine(t, place, scope);
        auto header = [&](std::size_t s) {
            if (auto found = headers.find(s); found != headers.end()) {
                if (shows(*found->second) && !coverage.covered(*found->second))
                    visit(found->second, {place.depth, scope});
                headers.erase(found);
            }
        };
        auto headersBefore = [&](std::optional<std::size_t> section) {
            while (!headers.empty() && (!section || headers.begin()->first <= *section))
                header(headers.begin()->first);
        };
        for (const auto& ip : paths) {
            headersBefore(ip.section);
            auto cell = t->cellForRow(ip);
            if (!cell || !shows(*cell) || coverage.covered(*cell))
                continue;
            if (holdsList(*cell)) {
                // A rail in a row: in the app's key for the row (its section), else its identifier.
                visitSubviews(cell, inside(*cell, place));
                continue;
            }
            const std::string title = entryTitle(*cell);
            const std::string key = entryKey(*cell, ip, scope, "row");
            line(place.depth, id(key, Target{RowElement{t, ip}, title, {}, false}, cell.get()) + title + actionsSuffix(*cell));
            inner(cell, {place.depth + 1, key});
        }
        headersBefore(std::nullopt);
        std::vector<std::size_t> counts;
        for (std::size_t s = 0; s < sections; ++s)
            counts.push_back(t->numberOfRows(s));
        cutLine(place.depth, "rows", counts, paths);
        return true;
    }

    // A list the window cuts says which of its entries show and where the rest are, as the
    // in-place screen does for its lines: "-- rows 1-9 of 13, scroll down for more --".
    void cutLine(int depth, const char* what, const std::vector<std::size_t>& counts,
                 const std::vector<ui::IndexPath>& visible) {
        if (visible.empty())
            return;
        std::size_t total = 0;
        std::vector<std::size_t> before;
        for (auto c : counts) {
            before.push_back(total);
            total += c;
        }
        auto ordinal = [&](const ui::IndexPath& ip) {
            return ip.section < before.size() ? before[ip.section] + ip.item : 0;
        };
        std::size_t first = total, last = 0;
        for (const auto& ip : visible) {
            first = std::min(first, ordinal(ip));
            last = std::max(last, ordinal(ip));
        }
        const bool above = first > 0, below = last + 1 < total;
        if (!above && !below)
            return;
        line(depth, std::string("-- ") + what + " " + std::to_string(first + 1) + "-" + std::to_string(last + 1) +
                        " of " + std::to_string(total) + ", scroll " +
                        (above && below ? "up or down" : below ? "down" : "up") + " for more --");
    }

    // The table's section index, one id per title: "index: [4] # [5] A …".
    void indexLine(const std::shared_ptr<ui::TableView>& t, const Place& place, const std::string& scope) {
        const auto& titles = t->sectionIndexTitles();
        if (!titles || titles->empty())
            return;
        std::string text = "index:";
        for (std::size_t i = 0; i < titles->size(); ++i) {
            const std::string& title = (*titles)[i];
            const std::string word = platform::slugged(title);
            const std::string base = joined(scope, "index");
            const std::string key = word.empty() ? guess(joined(base, std::to_string(i))) : unique(joined(base, word));
            text += " " + id(key, Target{IndexTitleElement{t, i}, title, {}, {}});
            if (!title.empty())
                text += title;
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
        }
        line(place.depth, text);
    }

    // The controls inside a cell or card, each on its own line.
    // A named part on the way (the series picker inside its row) scopes what it holds.
    void inner(const std::shared_ptr<ui::View>& view, const Place& place) {
        for (const auto& sub : view->subviews()) {
            if (!shows(*sub) || coverage.covered(*sub))
                continue;
            if (std::dynamic_pointer_cast<ui::Control>(sub) || tappable(*sub)) {
                visit(sub, place);
                continue;
            }
            Place here = inside(*sub, place);
            here.own.reset();
            inner(sub, here);
        }
    }

    bool collection(const std::shared_ptr<ui::View>& view, const Place& place) {
        auto c = std::dynamic_pointer_cast<ui::CollectionView>(view);
        if (!c)
            return false;
        if (c->frame().isEmpty())
            return true; // folded away: nothing of it shows
        const std::string& scope = place.scope;
        auto flow = std::dynamic_pointer_cast<ui::CollectionViewFlowLayout>(c->collectionViewLayout());
        const bool rail = flow && flow->scrollDirection == ui::ScrollDirection::horizontal;
        auto paths = c->indexPathsForVisibleItems();
        std::sort(paths.begin(), paths.end());
        std::vector<std::string> cards;
        // A card's own controls read below the rail, each with its id.
        std::vector<std::pair<std::shared_ptr<ui::View>, Place>> controls;
        // A grid's section header reads above its section's cards, its footer below them.
        auto supplementary = [&](const std::string& kind, std::size_t section) {
            if (rail)
                return;
            if (auto v = c->supplementaryView(kind, ui::IndexPath{section, 0}); v && shows(*v) && !coverage.covered(*v))
                visit(v, {place.depth, scope});
        };
        std::optional<std::size_t> section;
        for (const auto& ip : paths) {
            if (section != ip.section) {
                if (section)
                    supplementary(ui::CollectionView::elementKindSectionFooter, *section);
                section = ip.section;
                supplementary(ui::CollectionView::elementKindSectionHeader, ip.section);
            }
            auto cell = c->cellForItem(ip);
            if (!cell || !shows(*cell) || coverage.covered(*cell))
                continue;
            if (!rail && holdsList(*cell)) {
                visitSubviews(cell, inside(*cell, place));
                continue;
            }
            const std::string title = entryTitle(*cell);
            const std::string key = entryKey(*cell, ip, scope, "card");
            std::string text = id(key, Target{ItemElement{c, ip}, title, {}, false}, cell.get()) + title + actionsSuffix(*cell);
            const Place inside{place.depth + 1, key};
            if (rail) {
                cards.push_back(text);
                controls.push_back({cell, inside});
            } else {
                line(place.depth, text);
                inner(cell, inside);
            }
        }
        if (section)
            supplementary(ui::CollectionView::elementKindSectionFooter, *section);
        if (!rail) {
            std::vector<std::size_t> counts;
            for (std::size_t s = 0, n = c->numberOfSections(); s < n; ++s)
                counts.push_back(c->numberOfItems(s));
            cutLine(place.depth, "items", counts, paths);
        }
        if (rail) {
            line(place.depth, "rail: " + (cards.empty() ? std::string("(empty)") : join(cards, " | ")));
            for (const auto& [cell, inside] : controls)
                inner(cell, inside);
        }
        return true;
    }

    bool tappableView(const std::shared_ptr<ui::View>& view, const Place& place) {
        if (!tappable(*view) && view->accessibilityCustomActions().empty())
            return false;
        // A tap on the background of a list (the browse page's, which only puts the keyboard
        // away) makes no element: the list's entries read one by one, as a row holding a list.
        if (holdsList(*view))
            return false;
        const std::string title = tappableTitle(*view);
        const std::string key = keyFor(place, "view");
        line(place.depth, id(key, Target{ViewElement{view}, title, {}, false}, view.get()) +
                              (title.empty() ? unnamed(*view, "view") : title) + actionsSuffix(*view));
        inner(view, {place.depth + 1, key});
        return true;
    }

    // A stack reads in its arranged order, then any other subviews.
    bool stack(const std::shared_ptr<ui::View>& view, const Place& place) {
        auto s = std::dynamic_pointer_cast<ui::StackView>(view);
        if (!s)
            return false;
        const auto& arranged = s->arrangedSubviews();
        for (const auto& sub : arranged)
            if (sub->superview() == view)
                visit(sub, place);
        for (const auto& sub : view->subviews())
            if (std::find(arranged.begin(), arranged.end(), sub) == arranged.end())
                visit(sub, place);
        return true;
    }

    // Plain views: a navigation controller's bar reads first, above what it shows; then the
    // subviews in order.
    bool container(const std::shared_ptr<ui::View>& view, const Place& place) {
        const auto owner = view->owningViewController();
        const bool navigation = std::dynamic_pointer_cast<ui::NavigationController>(owner) != nullptr;
        if (navigation)
            for (const auto& sub : view->subviews())
                if (std::dynamic_pointer_cast<ui::NavigationBar>(sub))
                    visit(sub, place);
        for (const auto& sub : view->subviews())
            if (!navigation || !std::dynamic_pointer_cast<ui::NavigationBar>(sub))
                visit(sub, place);
        return true;
    }
};

ScreenRenderer::ScreenRenderer() = default;
ScreenRenderer::~ScreenRenderer() = default;

int ScreenRenderer::numberFor(const std::string& key) {
    auto [found, fresh] = byKey_.try_emplace(key, next_);
    if (fresh)
        ++next_;
    return found->second;
}

std::string ScreenRenderer::render(const std::shared_ptr<ui::Window>& window, const RenderOptions& options,
                                   BrowserPages* pages) {
    Pass pass{*this, pages, Coverage(window), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    if (!window)
        pass.line(0, "(no window)");
    else
        pass.visit(window, {});
    pass.numberLater();
    lastIds_ = std::move(pass.ids);
    targets_ = std::move(pass.targets);
    shownKeys_ = std::move(pass.shownKeys);
    byView_ = std::move(pass.byView);
    std::string text;
    for (const auto& l : pass.lines)
        text += l + "\n";
    if (pass.lines.empty())
        text = "(nothing on screen)\n";
    return wrapLines(text, options.columns);
}

std::optional<Target> ScreenRenderer::target(int id) const {
    auto found = targets_.find(id);
    if (found == targets_.end() || !found->second.isAlive())
        return std::nullopt;
    return found->second;
}

std::optional<int> ScreenRenderer::idOf(const std::string& key) const {
    auto found = shownKeys_.find(key);
    if (found == shownKeys_.end())
        return std::nullopt;
    return found->second;
}

std::optional<Target> ScreenRenderer::target(const std::string& key) const {
    if (auto id = idOf(key))
        return target(*id);
    return std::nullopt;
}

std::vector<int> ScreenRenderer::ids() const {
    return lastIds_;
}

std::string ScreenRenderer::tree(const std::shared_ptr<ui::Window>& window, const ui::ViewController* front,
                                 const std::string& frontName) const {
    if (!window)
        return "(no window)\n";
    std::ostringstream out;
    std::vector<int> drawn;
    std::function<void(const ui::View&, int)> walk = [&](const ui::View& view, int depth) {
        out << std::string(2 * depth, ' ') << view.describe();
        if (auto vc = view.owningViewController()) {
            out << "  <- " << vc->describe();
            if (vc.get() == front)
                out << "  (the screen in front: " << frontName << ")";
        }
        if (auto found = byView_.find(&view); found != byView_.end())
            if (auto t = targets_.find(found->second); t != targets_.end()) {
                out << "  [" << found->second << "] " << t->second.key << (t->second.guessed ? " (guess)" : "");
                drawn.push_back(found->second);
            }
        out << "\n";
        for (const auto& sub : view.subviews())
            walk(*sub, depth + 1);
    };
    walk(*window, 0);
    // Elements no view in the window's tree draws: alert actions, bar items and their own
    // views, the back button, index titles, declarative nodes, the browser page's links and
    // fields.
    std::string rest;
    for (int id : lastIds_)
        if (std::find(drawn.begin(), drawn.end(), id) == drawn.end())
            if (auto t = targets_.find(id); t != targets_.end())
                rest += "  [" + std::to_string(id) + "] " + t->second.key +
                        (t->second.title.empty() ? "" : "  " + t->second.title) + (t->second.guessed ? "  (guess)" : "") +
                        "\n";
    if (!rest.empty())
        out << "Elements drawn without a view in the tree:\n" << rest;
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

std::string wrapLines(const std::string& text, std::size_t columns, std::optional<std::size_t> hanging) {
    if (columns < 8)
        columns = 8;
    std::string out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos)
            indent = 0;
        std::string pad(std::min(hanging.value_or(indent + 2), columns / 2), ' ');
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
