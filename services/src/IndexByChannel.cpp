#include "services/src/IndexByChannel.hpp"

#include <unordered_map>

#include <nlohmann/json.hpp>

namespace services {

namespace {

using Json = nlohmann::ordered_json;

// "key":value, as the object's compact text writes it.
void appendMember(std::string& out, const std::string& key, const Json& value) {
    out += Json(key).dump();
    out += ':';
    out += value.dump();
}

// The object's text before its "items" list, up to its "[", and after it, from its "]".
void splitAroundItems(const Json& object, std::string& head, std::string& tail) {
    head += '{';
    bool before = true;
    bool first = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == "items") {
            head += first ? "" : ",";
            head += "\"items\":[";
            before = false;
            first = false;
            continue;
        }
        auto& out = before ? head : tail;
        if (!before || !first)
            out += ',';
        appendMember(out, it.key(), it.value());
        first = false;
    }
    tail.insert(tail.begin(), ']');
    tail += '}';
}

bool holdsItemList(const Json& value) {
    if (!value.is_object())
        return false;
    const auto items = value.find("items");
    return items != value.end() && items->is_array();
}

} // namespace

std::optional<IndexByChannel> IndexByChannel::of(std::string_view json) {
    IndexByChannel out;
    try {
        const auto index = Json::parse(json.begin(), json.end(), nullptr, false);
        if (index.is_discarded())
            return std::nullopt;
        if (!holdsItemList(index)) {
            out.text_ = index.dump();
            out.head_ = {0, out.text_.size()};
            return out;
        }
        std::unordered_map<std::string, std::uint32_t> numbers;
        const auto add = [&out](const std::string& text) {
            const Span span{out.text_.size(), text.size()};
            out.text_ += text;
            return span;
        };
        std::string head, tail;
        splitAroundItems(index, head, tail);
        out.head_ = add(head);
        out.tail_ = add(tail);
        for (const auto& group : index["items"]) {
            if (!holdsItemList(group))
                continue;
            head.clear();
            tail.clear();
            splitAroundItems(group, head, tail);
            Group kept{add(head), add(tail), out.shows_.size(), out.shows_.size()};
            for (const auto& show : group["items"]) {
                if (!show.is_object())
                    continue;
                const auto channel = show.find("channel");
                std::uint32_t number = kNoChannel;
                if (channel != show.end() && channel->is_string()) {
                    const auto& name = channel->get_ref<const std::string&>();
                    number = numbers.emplace(name, static_cast<std::uint32_t>(numbers.size())).first->second;
                }
                out.shows_.push_back({add(show.dump()), number});
            }
            kept.endShow = out.shows_.size();
            out.groups_.push_back(kept);
        }
        out.channels_.resize(numbers.size());
        for (auto& [name, number] : numbers)
            out.channels_[number] = name;
        out.narrowable_ = true;
    } catch (const nlohmann::json::exception&) {
        // Text the library read but cannot write again: no answer of its own.
        return std::nullopt;
    }
    out.text_.shrink_to_fit();
    out.shows_.shrink_to_fit();
    out.groups_.shrink_to_fit();
    return out;
}

std::string IndexByChannel::narrowedTo(std::string_view channel) const {
    if (!narrowable_)
        return std::string(at(head_));
    std::uint32_t number = kNoChannel;
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i] == channel)
            number = static_cast<std::uint32_t>(i);
    // Measured first, so that the answer is one block of its final size.
    std::size_t size = head_.size + tail_.size;
    std::size_t groups = 0;
    if (number != kNoChannel)
        for (const auto& group : groups_) {
            std::size_t kept = 0;
            for (auto i = group.firstShow; i < group.endShow; ++i)
                if (shows_[i].channel == number)
                    size += shows_[i].text.size + (kept++ ? 1 : 0);
            if (kept)
                size += group.head.size + group.tail.size + (groups++ ? 1 : 0);
        }
    std::string out;
    out.reserve(size);
    out += at(head_);
    if (number != kNoChannel) {
        bool firstGroup = true;
        for (const auto& group : groups_) {
            bool firstShow = true;
            for (auto i = group.firstShow; i < group.endShow; ++i) {
                if (shows_[i].channel != number)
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
    }
    out += at(tail_);
    return out;
}

} // namespace services
