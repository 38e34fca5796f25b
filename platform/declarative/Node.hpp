#pragma once
// The node tree a declarative view's body() returns, and the rendered tree the hosting
// controller keeps. A node is a value: a kind ("VStack", "Text", "Button", a custom view's
// name ...), its text, children, the layout and look modifiers as records (in the order
// they were applied), the look and accessibility values tests read, and its behaviour
// (action, link, toggle binding, appear and change handlers). Nothing is drawn or laid out.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Url.hpp"
#include "platform/declarative/LocalizedText.hpp"
#include "platform/declarative/State.hpp"
#include "platform/ui/AccessibilityTraits.hpp"
#include "platform/ui/Color.hpp"

namespace platform::ui {
class View;
}

namespace platform::declarative {

class View;
class ButtonStyle;
namespace detail {
class Representable;
}

struct ModifierRecord {
    std::string name;
    AnyMap values;
};

// How an accessibility container treats its children.
enum class AccessibilityChildBehavior { unchanged, combine, ignore, contain };

enum class Edge : unsigned {
    top = 1,
    leading = 2,
    bottom = 4,
    trailing = 8,
    horizontal = 10,
    vertical = 5,
    all = 15
};

struct GradientStop {
    ui::Color color;
    double location = 0;
};

class Node {
public:
    std::string kind;
    std::optional<std::string> text;
    std::vector<Node> children;
    std::vector<ModifierRecord> modifiers;
    std::shared_ptr<Node> backgroundNode;
    std::shared_ptr<Node> overlayNode;

    // Look values read by tests and the device shell.
    std::optional<std::string> styleName;
    std::optional<ui::Color> color;
    std::optional<std::string> colorToken;
    double opacity = 1;

    // Accessibility.
    std::optional<std::string> accessibilityLabel;
    std::optional<std::string> accessibilityHint;
    ui::AccessibilityTraits addedTraits;
    ui::AccessibilityTraits removedTraits;
    AccessibilityChildBehavior childBehavior = AccessibilityChildBehavior::unchanged;
    bool accessibilityHidden = false;
    double sortPriority = 0;

    // Identity among siblings; without one a node is known by its position and kind.
    std::optional<std::string> id;
    // What the node is, given where the app makes it (a row's item, a control's role), as a
    // view's element key (platform/ui/AccessibilityElement.hpp). Empty: none given.
    std::string key;
    // Set by the host when rendered: the node's place in the tree.
    std::string path;

    // Behaviour.
    std::function<void()> action;
    std::optional<Url> url;
    Binding<bool> isOn;
    std::shared_ptr<const ButtonStyle> buttonStyle;
    bool isPressed = false;
    std::vector<std::function<void()>> appearActions;
    std::vector<std::function<void()>> disappearActions;
    struct ChangeWatch {
        std::any value;
        std::function<bool(const std::any&, const std::any&)> equal;
        std::function<void(const std::any&)> fire;
    };
    std::vector<ChangeWatch> changeWatches;
    // A custom view, expanded by the host into its body (the node's one child).
    std::shared_ptr<const View> view;
    // A bridged toolkit view (ViewRepresentable.hpp): the bridge, and the view the host made
    // for it, set when rendered.
    std::shared_ptr<const detail::Representable> representable;
    std::shared_ptr<ui::View> bridgedView;

    // The node's traits: its kind's own (button, link, image, static text; header etc. as
    // added), plus the added, minus the removed.
    ui::AccessibilityTraits traits() const;
    // Depth-first, this node first.
    const Node* find(const std::function<bool(const Node&)>& predicate) const;
    std::vector<const Node*> findAll(const std::function<bool(const Node&)>& predicate) const;
    const Node* findText(const std::string& text) const;
    const Node* findKind(const std::string& kind) const;
    // The texts of the subtree in order (what a combined element reads).
    std::vector<std::string> texts() const;
    // An indented outline, one node a line, for test output and the device shell.
    std::string outline(int depth = 0) const;

    // The viewer's tap: a button's action, a link's open-URL, a toggle's flip, the action of a
    // node of another kind that has one. False when the node takes no tap.
    bool tap() const;
    // Whether `tap` would do something.
    bool takesTap() const;

    // ---- modifiers (each also recorded)
    Node& padding(double length = 16, Edge edges = Edge::all);
    Node& frame(std::optional<double> width, std::optional<double> height);
    Node& frameLimits(std::optional<double> minWidth, std::optional<double> maxWidth,
                      std::optional<double> minHeight, std::optional<double> maxHeight,
                      std::string alignment = "center");
    Node& font(std::string style);
    Node& bold();
    Node& foregroundColor(ui::Color color, std::optional<std::string> token = std::nullopt);
    Node& multilineTextAlignment(std::string alignment);
    Node& lineLimit(std::optional<int> lines);
    Node& withOpacity(double value);
    Node& background(Node node);
    Node& overlay(Node node);
    Node& clipped();
    Node& cornerRadius(double radius);
    Node& resizable();
    Node& renderingMode(std::string mode);
    Node& trim(double from, double to);
    Node& stroke(ui::Color color, double lineWidth);
    Node& fill(ui::Color color);
    Node& ignoresSafeArea();
    Node& animation(std::string curve, double duration);
    Node& noAnimation();
    Node& transition(std::string name);
    Node& fixedSize(bool horizontal, bool vertical);
    Node& contentShape(std::string shape);
    Node& record(std::string name, AnyMap values = {});

    Node& accessibilityLabelText(LocalizedText label);
    Node& accessibilityHintText(LocalizedText hint);
    Node& accessibilityAddTraits(ui::AccessibilityTraits traits);
    Node& accessibilityRemoveTraits(ui::AccessibilityTraits traits);
    Node& accessibilityElement(AccessibilityChildBehavior children);
    Node& accessibilityHiddenFlag(bool hidden = true);
    Node& accessibilitySortPriority(double priority);

    Node& identified(std::string identity);
    Node& keyed(std::string elementKey);
    Node& onAppear(std::function<void()> action);
    Node& onDisappear(std::function<void()> action);
    template <typename T> Node& onChange(T value, std::function<void(const T&)> handler) {
        changeWatches.push_back(
            {std::any(std::move(value)),
             [](const std::any& a, const std::any& b) {
                 return std::any_cast<const T&>(a) == std::any_cast<const T&>(b);
             },
             [handler = std::move(handler)](const std::any& v) { handler(std::any_cast<const T&>(v)); }});
        return *this;
    }
    Node& buttonStyled(std::shared_ptr<const ButtonStyle> style);
};

// A custom button look: the label drawn for the pressed state or not.
class ButtonStyle {
public:
    virtual ~ButtonStyle() = default;
    virtual std::string name() const = 0;
    virtual Node makeBody(Node label, bool isPressed) const = 0;
};

// ---- builders
Node VStack(std::vector<Node> children, std::string alignment = "center",
            std::optional<double> spacing = std::nullopt);
Node HStack(std::vector<Node> children, std::string alignment = "center",
            std::optional<double> spacing = std::nullopt);
Node ZStack(std::vector<Node> children, std::string alignment = "center");
Node Group(std::vector<Node> children);
Node EmptyView();
Node Spacer(std::optional<double> minLength = std::nullopt);
Node Text(LocalizedText text);
Node Text(const char* key);
Node Verbatim(std::string text);
Node Image(std::string name);
Node Rectangle();
Node Shape(std::string name);
Node ColorFill(ui::Color color, std::optional<std::string> token = std::nullopt);
Node LinearGradient(std::vector<GradientStop> stops, std::string start, std::string end);
// A scroll view over its content: axes "vertical", "horizontal" or "both".
Node ScrollView(Node content, std::string axes = "vertical", bool showsIndicators = true);
Node Button(Node label, std::function<void()> action);
Node Button(LocalizedText title, std::function<void()> action);
Node Toggle(LocalizedText title, Binding<bool> isOn);
// A switch whose label is a view of its own (styled text): the label is the node's one child.
Node Toggle(Node label, Binding<bool> isOn);
Node Link(LocalizedText title, Url url);
// A link whose label is a view of its own; a tap opens the address outside the app.
Node Link(Node label, Url url);
// The standard thin line between rows (horizontal inside a vertical stack).
Node Divider();

} // namespace platform::declarative
