#include "src/ios/Screens/Player/LegacyCaptions/TXCaptionXml.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "src/ios/Screens/Player/LegacyCaptions/TXCaptionText.hpp"

namespace tovix::captionxml {
namespace {

void replaceAllInXml(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

std::size_t occurrences(std::string_view text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

// The legacy XML captions as an event-driven parser reports them: element starts, the
// character data of every element, element ends, in document order; after a parse error only
// what came before it.
class XmlCaptionWalk {
public:
    explicit XmlCaptionWalk(std::vector<TXCaptionPtr>& captions) : captions_(captions) {}

    void run(std::string_view source) {
        pugi::xml_document document;
        const auto result = document.load_buffer(source.data(), source.size(),
                                                 pugi::parse_default | pugi::parse_ws_pcdata);
        source_ = source;
        failedAt_ = result ? std::nullopt : std::optional<std::ptrdiff_t>(result.offset);
        if (failedAt_)
            findOpenTitles(document);
        pugi::xml_node node = document.first_child();
        while (node) {
            enter(node);
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
            while (node) {
                leave(node);
                if (node.next_sibling()) {
                    node = node.next_sibling();
                    break;
                }
                node = node.parent();
                if (node == document)
                    node = pugi::xml_node();
            }
        }
    }

private:
    static bool isTitle(const pugi::xml_node& node) {
        return node.type() == pugi::node_element && std::string_view(node.name()) == "title";
    }

    void enter(const pugi::xml_node& node) {
        if (node.type() == pugi::node_pcdata) {
            if (!data_)
                data_ = std::string();
            *data_ += node.value();
            return;
        }
        if (!isTitle(node))
            return;
        current_ = TXCaption::create();
        auto time = [&](const char* name) {
            const auto attribute = node.attribute(name);
            return captiontext::timeInterval(attribute ? std::optional<std::string_view>(attribute.value())
                                                       : std::nullopt);
        };
        current_->startTime = time("start");
        current_->endTime = time("end");
    }

    void leave(const pugi::xml_node& node) {
        if (!isTitle(node) || !current_ || !ended(node))
            return;
        std::optional<std::string> text;
        if (data_) {
            std::string t = *data_;
            replaceAllInXml(t, "\n", "");
            replaceAllInXml(t, "|", "\n");
            replaceAllInXml(t, "\xC2\xA3", "\xE2\x99\xAB");
            text = std::move(t);
        }
        current_->text = std::move(text);
        data_.reset();
        captions_.push_back(current_);
    }

    // After a parse error the tree still holds the elements that were open at the error: the
    // outermost titles on the document's last path (nothing can follow an open element but its
    // own content). Every title that ended left its end tag before the error, so the end tags
    // found there, less those of the titles off that path, tell how many of the innermost
    // titles on it ended.
    void findOpenTitles(const pugi::xml_document& document) {
        std::vector<const void*> path;
        for (pugi::xml_node n = document.last_child(); n; n = n.last_child())
            if (isTitle(n))
                path.push_back(n.internal_object());
        std::size_t titles = 0;
        for (pugi::xml_node n = document.first_child(); n;) {
            if (isTitle(n))
                ++titles;
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
            while (n && !n.next_sibling()) {
                n = n.parent();
                if (n == document)
                    n = pugi::xml_node();
            }
            if (n)
                n = n.next_sibling();
        }
        const std::size_t end = std::min<std::size_t>(static_cast<std::size_t>(std::max<std::ptrdiff_t>(*failedAt_, 0)),
                                                      source_.size());
        const std::size_t endTags = occurrences(source_.substr(0, end), "</title");
        const std::size_t offPath = titles - path.size();
        const std::size_t endedOnPath = endTags > offPath ? std::min(endTags - offPath, path.size()) : 0;
        open_.assign(path.begin(), path.end() - static_cast<std::ptrdiff_t>(endedOnPath));
        std::sort(open_.begin(), open_.end());
    }

    bool ended(const pugi::xml_node& title) const {
        return !failedAt_ || !std::binary_search(open_.begin(), open_.end(), title.internal_object());
    }

    std::vector<TXCaptionPtr>& captions_;
    TXCaptionPtr current_;
    std::optional<std::string> data_;
    std::string_view source_;
    std::optional<std::ptrdiff_t> failedAt_;
    std::vector<const void*> open_;
};

} // namespace

std::vector<TXCaptionPtr> parseXml(std::string_view document) {
    std::vector<TXCaptionPtr> captions;
    XmlCaptionWalk(captions).run(document);
    return captions;
}

} // namespace tovix::captionxml
