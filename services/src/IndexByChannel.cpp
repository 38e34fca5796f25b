#include "services/src/IndexByChannel.hpp"

#include <tuple>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace services {

namespace {

using Json = nlohmann::ordered_json;

// One JSON value made of the reader's events, as the library's own reader makes it (a repeated
// key keeps its first place and its last value).
class ValueBuilder {
public:
    bool done() const { return done_; }
    Json take() { return std::move(root_); }

    void value(Json v) { put(std::move(v)); }
    void startContainer(Json empty) { stack_.push_back(&put(std::move(empty))); }
    void key(std::string& name) { key_ = std::move(name); }
    void endContainer() {
        stack_.pop_back();
        done_ = stack_.empty();
    }

private:
    Json& put(Json v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            done_ = !root_.is_structured();
            return root_;
        }
        // A container stays where it is while it is open: its parent grows only once it closed.
        Json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return top.back();
        }
        Json& slot = top[key_];
        slot = std::move(v);
        return slot;
    }

    Json root_;
    std::vector<Json*> stack_;
    std::string key_;
    bool done_ = false;
};

} // namespace

// Reads the index as the JSON library's event reader hands it over, building a value only for
// each member and each show at a time: the whole index never stands as one value. The index and
// each of its groups are objects whose members are kept as text, their "items" streamed.
class IndexByChannel::Reader {
public:
    explicit Reader(IndexByChannel& out) : out_(out) {}

    bool null() { return scalar(Json(nullptr)); }
    bool boolean(bool b) { return scalar(Json(b)); }
    bool number_integer(Json::number_integer_t n) { return scalar(Json(n)); }
    bool number_unsigned(Json::number_unsigned_t n) { return scalar(Json(n)); }
    bool number_float(Json::number_float_t x, const std::string&) { return scalar(Json(x)); }
    bool string(std::string& text) { return scalar(Json(std::move(text))); }
    bool binary(Json::binary_t&) { return false; }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

    bool start_object(std::size_t) {
        if (builder_) {
            builder_->startContainer(Json::object());
            return true;
        }
        if (frames_.empty() && !started_) {
            started_ = true;
            frames_.push_back(Frame{});
            return true;
        }
        if (!frames_.empty() && frames_.back().inItems && !frames_.back().group) {
            Frame group;
            group.group = true;
            group.firstShow = out_.shows_.size();
            frames_.push_back(std::move(group));
            return true;
        }
        return startBuilding(Json::object());
    }
    bool start_array(std::size_t) {
        if (builder_) {
            builder_->startContainer(Json::array());
            return true;
        }
        if (!frames_.empty() && !frames_.back().inItems && frames_.back().key == "items") {
            auto& frame = frames_.back();
            itemsReplaced(frame);
            frame.itemsAreAList = true;
            frame.inItems = true;
            return true;
        }
        return startBuilding(Json::array());
    }
    bool key(std::string& name) {
        if (builder_)
            builder_->key(name);
        else
            frames_.back().key = std::move(name);
        return true;
    }
    bool end_array() {
        if (builder_) {
            builder_->endContainer();
            return builder_->done() ? built() : true;
        }
        frames_.back().inItems = false;
        return true;
    }
    bool end_object() {
        if (builder_) {
            builder_->endContainer();
            return builder_->done() ? built() : true;
        }
        auto frame = std::move(frames_.back());
        frames_.pop_back();
        frame.group ? endGroup(frame) : endIndex(frame);
        return true;
    }

private:
    struct Frame {
        // A group of the index, else the index itself.
        bool group = false;
        // Each member's text ("key":value) in the order of first appearance; "items" holds none.
        std::vector<std::pair<std::string, std::string>> members;
        std::optional<std::size_t> itemsAt;
        bool itemsAreAList = false;
        std::string itemsText;
        bool inItems = false;
        // The member whose value comes next.
        std::string key;
        std::size_t firstShow = 0;
    };

    bool scalar(Json v) {
        if (builder_) {
            builder_->value(std::move(v));
            return true;
        }
        if (!startBuilding(Json()))
            return false;
        builder_->value(std::move(v));
        return built();
    }
    bool startBuilding(Json empty) {
        if (frames_.empty() && started_)
            return false;
        started_ = true;
        builder_.emplace();
        if (empty.is_structured())
            builder_->startContainer(std::move(empty));
        return true;
    }

    // A value complete: a member of the index or of a group, an entry of the index's or a group's
    // list, or the whole index when it is not an object.
    bool built() {
        Json v = builder_->take();
        builder_.reset();
        if (frames_.empty()) {
            out_.text_ = v.dump();
            out_.head_ = {0, out_.text_.size()};
            return true;
        }
        auto& frame = frames_.back();
        if (frame.inItems) {
            // What the index lists beside its group objects goes; a group lists shows.
            if (frame.group && v.is_object())
                addShow(v);
            return true;
        }
        if (frame.key == "items") {
            itemsReplaced(frame);
            frame.itemsAreAList = false;
            frame.itemsText = v.dump();
            return true;
        }
        auto text = Json(frame.key).dump() + ":" + v.dump();
        for (auto& [name, member] : frame.members)
            if (name == frame.key) {
                member = std::move(text);
                return true;
            }
        frame.members.emplace_back(frame.key, std::move(text));
        return true;
    }

    // A later "items" takes the place of the earlier one, and of what it listed.
    void itemsReplaced(Frame& frame) {
        if (!frame.itemsAt) {
            frame.itemsAt = frame.members.size();
            frame.members.emplace_back("items", "");
        }
        if (frame.group) {
            out_.shows_.resize(frame.firstShow);
        } else {
            out_.groups_.clear();
            out_.shows_.clear();
        }
    }

    void addShow(const Json& show) {
        const auto channel = show.find("channel");
        std::uint32_t number = kNoChannel;
        if (channel != show.end() && channel->is_string()) {
            const auto& name = channel->get_ref<const std::string&>();
            number = numbers_.emplace(name, static_cast<std::uint32_t>(numbers_.size())).first->second;
        }
        out_.shows_.push_back({add(show.dump()), number});
    }

    Span add(std::string_view text) {
        const Span span{out_.text_.size(), text.size()};
        out_.text_ += text;
        return span;
    }

    // The object's text up to its list ("{…,\"items\":[") and from its end ("]…}").
    std::pair<Span, Span> aroundItems(const Frame& frame) {
        std::string head = "{";
        std::string tail = "]";
        for (std::size_t i = 0; i < frame.members.size(); ++i) {
            if (i < *frame.itemsAt)
                head.append(i ? "," : "").append(frame.members[i].second);
            else if (i > *frame.itemsAt)
                tail.append(",").append(frame.members[i].second);
        }
        head.append(*frame.itemsAt ? "," : "").append("\"items\":[");
        tail += '}';
        const auto headSpan = add(head);
        return {headSpan, add(tail)};
    }

    void endGroup(const Frame& group) {
        // A group without a list of its own goes.
        if (!group.itemsAreAList) {
            out_.shows_.resize(group.firstShow);
            return;
        }
        const auto [head, tail] = aroundItems(group);
        out_.groups_.push_back({head, tail, group.firstShow, out_.shows_.size()});
    }

    void endIndex(const Frame& index) {
        if (index.itemsAreAList) {
            std::tie(out_.head_, out_.tail_) = aroundItems(index);
            out_.channels_.resize(numbers_.size());
            for (auto& [name, number] : numbers_)
                out_.channels_[number] = name;
            out_.narrowable_ = true;
            return;
        }
        // Not an index to narrow: the object as it is.
        std::string whole = "{";
        for (std::size_t i = 0; i < index.members.size(); ++i) {
            whole.append(i ? "," : "");
            if (index.itemsAt && i == *index.itemsAt)
                whole.append("\"items\":").append(index.itemsText);
            else
                whole.append(index.members[i].second);
        }
        whole += '}';
        out_.text_ = std::move(whole);
        out_.head_ = {0, out_.text_.size()};
        out_.groups_.clear();
        out_.shows_.clear();
    }

    IndexByChannel& out_;
    std::vector<Frame> frames_;
    std::optional<ValueBuilder> builder_;
    bool started_ = false;
    std::unordered_map<std::string, std::uint32_t> numbers_;
};

std::optional<IndexByChannel> IndexByChannel::of(std::string_view json) {
    IndexByChannel out;
    try {
        Reader reader(out);
        if (!Json::sax_parse(json.begin(), json.end(), &reader))
            return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        // Text the library read but cannot write again: no answer of its own.
        return std::nullopt;
    }
    out.text_.shrink_to_fit();
    out.shows_.shrink_to_fit();
    out.groups_.shrink_to_fit();
    return out;
}

std::string IndexByChannel::narrowedTo(const std::set<std::string>& channels) const {
    if (!narrowable_)
        return std::string(at(head_));
    std::vector<bool> listed(channels_.size());
    for (std::size_t i = 0; i < channels_.size(); ++i)
        listed[i] = channels.count(channels_[i]) > 0;
    const auto kept = [&](const Show& show) { return show.channel != kNoChannel && listed[show.channel]; };
    // Measured first, so that the answer is one block of its final size.
    std::size_t size = head_.size + tail_.size;
    std::size_t groups = 0;
    for (const auto& group : groups_) {
        std::size_t shows = 0;
        for (auto i = group.firstShow; i < group.endShow; ++i)
            if (kept(shows_[i]))
                size += shows_[i].text.size + (shows++ ? 1 : 0);
        if (shows)
            size += group.head.size + group.tail.size + (groups++ ? 1 : 0);
    }
    std::string out;
    out.reserve(size);
    out += at(head_);
    bool firstGroup = true;
    for (const auto& group : groups_) {
        bool firstShow = true;
        for (auto i = group.firstShow; i < group.endShow; ++i) {
            if (!kept(shows_[i]))
                continue;
            if (firstShow) {
                out += firstGroup ? "" : ",";
                out += at(group.head);
                firstGroup = false;
            } else {
                out += ',';
            }
            out += at(shows_[i].text);
            firstShow = false;
        }
        if (!firstShow)
            out += at(group.tail);
    }
    out += at(tail_);
    return out;
}

} // namespace services
