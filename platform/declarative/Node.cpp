/*
 * Builds the nodes that a view's body returns and answers questions about the finished tree.
 * Factory functions set a kind and its content. Chained modifiers change the node in place and
 * return it: those for look and layout append a named record in call order, while those for
 * accessibility, identity and handlers only fill fields. Searches all go through find(), which
 * fixes the order of the walk. Nothing is measured or drawn here.
 */
#include "platform/declarative/Node.hpp"

#include <fmt/format.h>

#include "platform/ui/Application.hpp"
#include "platform/ui/MainThread.hpp"

namespace platform::declarative {

namespace {
AnyValue optionalNumber(std::optional<double> value) {
    // An absent number keeps its key in the record with an empty value, so readers must expect
    // both.
    return value ? AnyValue(*value) : AnyValue();
}

Node make(std::string kind) {
    Node node;
    node.kind = std::move(kind);
    return node;
}

Node stack(std::string kind, std::vector<Node> children, std::string alignment,
           std::optional<double> spacing) {
    auto node = make(std::move(kind));
    node.children = std::move(children);
    node.record("layout",
                {{"alignment", AnyValue(std::move(alignment))}, {"spacing", optionalNumber(spacing)}});
    return node;
}
} // namespace

// Starts from what the kind implies, then applies additions and finally removals. Removal
// therefore beats the kind too: a "Button" with the button trait removed does not report it.
ui::AccessibilityTraits Node::traits() const {
    auto traits = ui::AccessibilityTraits::none();
    if (kind == "Button" || kind == "Toggle") {
        traits.insert(ui::AccessibilityTraits::button());
    } else if (kind == "Link") {
        traits.insert(ui::AccessibilityTraits::link());
    } else if (kind == "Image") {
        traits.insert(ui::AccessibilityTraits::image());
    } else if (kind == "Text") {
        traits.insert(ui::AccessibilityTraits::staticText());
    }
    traits.insert(addedTraits);
    traits.remove(removedTraits);
    return traits;
}

// Depth first: the node itself, its children in order, then background and overlay.
// HostingController collects its handlers through this walk, so a change of order here changes the
// order in which they run. The result points into this tree and lives no longer than it.
const Node* Node::find(const std::function<bool(const Node&)>& predicate) const {
    if (predicate(*this)) {
        return this;
    }
    for (const auto& child : children) {
        if (const auto* found = child.find(predicate)) {
            return found;
        }
    }
    for (const auto* extra : {backgroundNode.get(), overlayNode.get()}) {
        if (extra) {
            if (const auto* found = extra->find(predicate)) {
                return found;
            }
        }
    }
    return nullptr;
}

std::vector<const Node*> Node::findAll(const std::function<bool(const Node&)>& predicate) const {
    std::vector<const Node*> out;
    find([&](const Node& node) {
        if (predicate(node)) {
            out.push_back(&node);
        }
        // Never reports a match, so the walk goes on to the end and the matches gather in tree
        // order.
        return false;
    });
    return out;
}

const Node* Node::findText(const std::string& wanted) const {
    // Looks at "Text" nodes only. A button's title is found because it is a child of that kind; a
    // toggle made from a title keeps it in its own text and is not.
    return find([&](const Node& node) { return node.kind == "Text" && node.text == wanted; });
}

const Node* Node::findKind(const std::string& wanted) const {
    return find([&](const Node& node) { return node.kind == wanted; });
}

std::vector<std::string> Node::texts() const {
    std::vector<std::string> out;
    for (const auto* node : findAll([](const Node& n) { return n.kind == "Text" && n.text; })) {
        out.push_back(*node->text);
    }
    return out;
}

// One line per node, two spaces per level, with attributes shown when set and opacity when not 1.
// Backgrounds and overlays are left out, as only children are descended into.
std::string Node::outline(int depth) const {
    std::string out(static_cast<std::size_t>(depth) * 2, ' ');
    out += kind;
    if (text) {
        out += " \"" + *text + "\"";
    }
    if (styleName) {
        out += " style " + *styleName;
    }
    if (colorToken) {
        out += " colour " + *colorToken;
    }
    if (opacity != 1) {
        out += fmt::format(" opacity {}", opacity);
    }
    if (accessibilityLabel) {
        out += " label \"" + *accessibilityLabel + "\"";
    }
    if (accessibilityHidden) {
        out += " hidden";
    }
    out += "\n";
    for (const auto& child : children) {
        out += child.outline(depth + 1);
    }
    return out;
}

bool Node::takesTap() const {
    // Must match the conditions in tap(), which returns true in just these cases. The bare isOn
    // asks whether there is a binding; its value comes from get().
    return (kind == "Link" && url) || (kind == "Toggle" && isOn) || action;
}

bool Node::tap() const {
    ui::requireMainThread("Node", "tap");
    if (kind == "Link" && url) {
        ui::Application::shared()->open(*url);
        return true;
    }
    if (kind == "Toggle" && isOn) {
        isOn.set(!isOn.get());
        return true;
    }
    // A button, or a control of the app's own kind (a rating's star), runs the action it was given.
    if (action) {
        action();
        return true;
    }
    return false;
}

// Appends without merging: two calls of padding leave two entries, in call order.
Node& Node::record(std::string name, AnyMap values) {
    modifiers.push_back({std::move(name), std::move(values)});
    return *this;
}

Node& Node::padding(double length, Edge edges) {
    return record("padding",
                  {{"length", AnyValue(length)}, {"edges", AnyValue(static_cast<std::int64_t>(edges))}});
}

Node& Node::frame(std::optional<double> width, std::optional<double> height) {
    return record("frame", {{"width", optionalNumber(width)}, {"height", optionalNumber(height)}});
}

Node& Node::frameLimits(std::optional<double> minWidth, std::optional<double> maxWidth,
                        std::optional<double> minHeight, std::optional<double> maxHeight,
                        std::string alignment) {
    return record("frameLimits", {{"minWidth", optionalNumber(minWidth)},
                                  {"maxWidth", optionalNumber(maxWidth)},
                                  {"minHeight", optionalNumber(minHeight)},
                                  {"maxHeight", optionalNumber(maxHeight)},
                                  {"alignment", AnyValue(std::move(alignment))}});
}

Node& Node::font(std::string style) {
    // Copied before the next line moves the string away.
    styleName = style;
    return record("font", {{"style", AnyValue(std::move(style))}});
}

Node& Node::bold() {
    return record("bold");
}

Node& Node::foregroundColor(ui::Color value, std::optional<std::string> token) {
    color = value;
    // The last call wins in the fields, and one without a token clears an earlier token; the
    // records keep every call.
    colorToken = token;
    return record("foregroundColor", {{"token", token ? AnyValue(*token) : AnyValue()}});
}

Node& Node::multilineTextAlignment(std::string alignment) {
    return record("multilineTextAlignment", {{"alignment", AnyValue(std::move(alignment))}});
}

Node& Node::lineLimit(std::optional<int> lines) {
    return record("lineLimit", {{"lines", lines ? AnyValue(static_cast<std::int64_t>(*lines)) : AnyValue()}});
}

Node& Node::withOpacity(double value) {
    // Replaces rather than multiplies: 0.5 set twice leaves 0.5.
    opacity = value;
    return record("opacity", {{"value", AnyValue(value)}});
}

Node& Node::background(Node node) {
    // Copies of a node share this background. HostingController therefore expands it into a new
    // node instead of writing through the pointer. A second call replaces the first, though both
    // are recorded.
    backgroundNode = std::make_shared<Node>(std::move(node));
    return record("background");
}

Node& Node::overlay(Node node) {
    overlayNode = std::make_shared<Node>(std::move(node));
    return record("overlay");
}

Node& Node::clipped() {
    return record("clipped");
}
Node& Node::cornerRadius(double radius) {
    return record("cornerRadius", {{"radius", AnyValue(radius)}});
}
Node& Node::resizable() {
    return record("resizable");
}
Node& Node::renderingMode(std::string mode) {
    return record("renderingMode", {{"mode", AnyValue(std::move(mode))}});
}
Node& Node::trim(double from, double to) {
    return record("trim", {{"from", AnyValue(from)}, {"to", AnyValue(to)}});
}

Node& Node::stroke(ui::Color value, double lineWidth) {
    // stroke, fill and foregroundColor write the same field, so the last one called decides the
    // colour; a token set earlier stays.
    color = value;
    return record("stroke", {{"lineWidth", AnyValue(lineWidth)}});
}

Node& Node::fill(ui::Color value) {
    color = value;
    return record("fill");
}

Node& Node::ignoresSafeArea() {
    return record("ignoresSafeArea");
}

Node& Node::animation(std::string curve, double duration) {
    return record("animation", {{"curve", AnyValue(std::move(curve))}, {"duration", AnyValue(duration)}});
}

Node& Node::noAnimation() {
    // An empty curve under the same record name means no animation; there is no duration entry to
    // read.
    return record("animation", {{"curve", AnyValue()}});
}
Node& Node::transition(std::string name) {
    return record("transition", {{"name", AnyValue(std::move(name))}});
}

Node& Node::fixedSize(bool horizontal, bool vertical) {
    return record("fixedSize", {{"horizontal", AnyValue(horizontal)}, {"vertical", AnyValue(vertical)}});
}

Node& Node::contentShape(std::string shape) {
    return record("contentShape", {{"shape", AnyValue(std::move(shape))}});
}

Node& Node::accessibilityLabelText(LocalizedText label) {
    // Looked up at the call, so the node holds finished text and a change of language shows only
    // when the node is built again.
    accessibilityLabel = label.resolved();
    return *this;
}

Node& Node::accessibilityHintText(LocalizedText hint) {
    accessibilityHint = hint.resolved();
    return *this;
}

Node& Node::accessibilityAddTraits(ui::AccessibilityTraits value) {
    addedTraits.insert(value);
    // Needed because traits() applies removals last: without it, a trait removed and then added
    // again would stay missing.
    removedTraits.remove(value);
    return *this;
}

Node& Node::accessibilityRemoveTraits(ui::AccessibilityTraits value) {
    removedTraits.insert(value);
    // Keeps the two sets disjoint, so the later of an add and a remove wins.
    addedTraits.remove(value);
    return *this;
}

Node& Node::accessibilityElement(AccessibilityChildBehavior behavior) {
    childBehavior = behavior;
    return *this;
}

Node& Node::accessibilityHiddenFlag(bool hidden) {
    accessibilityHidden = hidden;
    return *this;
}

Node& Node::accessibilitySortPriority(double priority) {
    sortPriority = priority;
    return *this;
}

Node& Node::identified(std::string identity) {
    // The id takes the place of the position in the node's path. Siblings of one kind need
    // different ids, or they would share a path and with it their state.
    id = std::move(identity);
    return *this;
}

Node& Node::keyed(std::string elementKey) {
    // Unlike the id, this takes no part in the path that HostingController builds.
    key = std::move(elementKey);
    return *this;
}

Node& Node::onAppear(std::function<void()> handler) {
    // Handlers add up and run in the order in which they were added.
    appearActions.push_back(std::move(handler));
    return *this;
}

Node& Node::onDisappear(std::function<void()> handler) {
    disappearActions.push_back(std::move(handler));
    return *this;
}

Node& Node::buttonStyled(std::shared_ptr<const ButtonStyle> style) {
    buttonStyle = std::move(style);
    // Reads the name from the field, as the parameter has been moved from. A null style clears the
    // field and records an empty name.
    return record("buttonStyle", {{"name", AnyValue(buttonStyle ? buttonStyle->name() : std::string())}});
}

Node VStack(std::vector<Node> children, std::string alignment, std::optional<double> spacing) {
    return stack("VStack", std::move(children), std::move(alignment), spacing);
}

Node HStack(std::vector<Node> children, std::string alignment, std::optional<double> spacing) {
    return stack("HStack", std::move(children), std::move(alignment), spacing);
}

Node ZStack(std::vector<Node> children, std::string alignment) {
    // There is no spacing along the depth, but the empty entry gives all three stacks the same
    // layout keys.
    return stack("ZStack", std::move(children), std::move(alignment), std::nullopt);
}

Node Group(std::vector<Node> children) {
    auto node = make("Group");
    node.children = std::move(children);
    return node;
}

Node EmptyView() {
    // Still a node with a position: in place of a first child it keeps the next sibling at index
    // 1, and so keeps that sibling's path and state.
    return make("EmptyView");
}

Node Spacer(std::optional<double> minLength) {
    auto node = make("Spacer");
    node.record("minLength", {{"value", optionalNumber(minLength)}});
    return node;
}

Node Text(LocalizedText value) {
    auto node = make("Text");
    node.text = value.resolved();
    return node;
}

Node Text(const char* key) {
    // A plain literal is a key to look up; text that must appear as given goes through Verbatim.
    return Text(LocalizedText{key, {}});
}
Node Verbatim(std::string value) {
    return Text(LocalizedText::verbatim(std::move(value)));
}

Node Image(std::string name) {
    auto node = make("Image");
    // The name sits in the text field, where outline() prints it; findText() and texts() pass it
    // over because the kind is not "Text".
    node.text = std::move(name);
    return node;
}

Node Rectangle() {
    return make("Rectangle");
}

Node Shape(std::string name) {
    auto node = make("Shape");
    node.text = std::move(name);
    return node;
}

Node ColorFill(ui::Color value, std::optional<std::string> token) {
    auto node = make("Color");
    node.color = value;
    node.colorToken = std::move(token);
    return node;
}

Node LinearGradient(std::vector<GradientStop> stops, std::string start, std::string end) {
    auto node = make("LinearGradient");
    AnyList list;
    for (const auto& stop : stops) {
        // Of each colour only the alpha is recorded, next to the stop's location, in the order
        // given.
        list.push_back(
            AnyValue(AnyMap{{"alpha", AnyValue(stop.color.alpha)}, {"location", AnyValue(stop.location)}}));
    }
    node.record("gradient", {{"stops", AnyValue(std::move(list))},
                             {"start", AnyValue(std::move(start))},
                             {"end", AnyValue(std::move(end))}});
    return node;
}

Node ScrollView(Node content, std::string axes, bool showsIndicators) {
    auto node = make("ScrollView");
    node.children.push_back(std::move(content));
    node.record("scroll",
                {{"axes", AnyValue(std::move(axes))}, {"showsIndicators", AnyValue(showsIndicators)}});
    return node;
}

Node Button(Node label, std::function<void()> action) {
    auto node = make("Button");
    // The label must be the first child, since that is what HostingController hands to a button
    // style. With an empty action, takesTap() is false.
    node.children.push_back(std::move(label));
    node.action = std::move(action);
    return node;
}

Node Button(LocalizedText title, std::function<void()> action) {
    return Button(Text(std::move(title)), std::move(action));
}

Node Toggle(LocalizedText title, Binding<bool> isOn) {
    auto node = make("Toggle");
    // The title becomes the node's own text and there is no child, whereas the overload below
    // keeps its label as a child.
    node.text = title.resolved();
    node.isOn = std::move(isOn);
    return node;
}

Node Toggle(Node label, Binding<bool> isOn) {
    auto node = make("Toggle");
    node.children.push_back(std::move(label));
    node.isOn = std::move(isOn);
    return node;
}

Node Link(LocalizedText title, Url url) {
    return Link(Text(std::move(title)), std::move(url));
}

Node Link(Node label, Url url) {
    auto node = make("Link");
    node.children.push_back(std::move(label));
    // The address is what makes the link take a tap; tap() opens it through the application.
    node.url = std::move(url);
    return node;
}

Node Divider() {
    return make("Divider");
}

} // namespace platform::declarative
