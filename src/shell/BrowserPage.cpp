/*
 * Loads the page an in-app browser shows, turns its HTML into a flat list of elements, and carries
 * out what a user does to them. A request for a page runs from pageFor() or activate() through
 * load() to fetch(), which follows redirects and hands the answer's body to parsePage(). There
 * Reader walks the libxml2 tree in document order, and fillFromFragment() then applies the
 * address's fragment to the finished list. The entry kept per browser is the shared state:
 * setField() writes values into it, and activate() later builds a form's request from them.
 * Element indexes are positions in that list, so they hold until the next page is loaded.
 */
#include "src/shell/BrowserPage.hpp"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/browser/InAppBrowser.hpp"
#include "platform/core/SharedLibrary.hpp"
#include "platform/core/Text.hpp"
#include "platform/core/Url.hpp"

namespace shell {

namespace {

// libxml2's HTML reader, opened at the first page read: only the in-app browser reads pages,
// and with its dependencies it would be loaded before `main` of every launch.
struct HtmlReader {
    // The headers supply just the types here: decltype does not evaluate its operand, so these
    // members create no link-time reference to the library.
    decltype(&::htmlReadMemory) readMemory = nullptr;
    decltype(&::xmlDocGetRootElement) rootElement = nullptr;
    decltype(&::xmlGetProp) property = nullptr;
    decltype(&::xmlFreeDoc) freeDocument = nullptr;
    // The library's deallocator for what it hands out (`xmlFree`, a variable of the library).
    decltype(&::xmlFree) deallocator = nullptr;
    // Why no page can be read, when the library cannot be used.
    std::string error;
};

// The lookup runs once, on the first call, and its outcome is kept for the life of the process. A
// failed lookup is therefore not tried again.
const HtmlReader& htmlReader() {
    // Never destroyed: a page may be read while the process exits.
    static const HtmlReader* const reader = [] {
        auto* r = new HtmlReader;
        platform::SharedLibrary library("libxml2.so.2");
        // The chain stops at the first name that is not found, which leaves the later pointers
        // null. Code that calls through the pointers must have seen an empty error first;
        // parsePage() checks it before any tree exists to walk.
        if (!(library.find("htmlReadMemory", r->readMemory) && library.find("xmlDocGetRootElement", r->rootElement) &&
              library.find("xmlGetProp", r->property) && library.find("xmlFreeDoc", r->freeDocument) &&
              library.find("xmlFree", r->deallocator)))
            r->error = library.error();
        return r;
    }();
    return *reader;
}

// An absent attribute and an empty one both give an empty string, so callers test for empty to
// apply their defaults. xmlGetProp() hands out a copy the caller owns, which is why the value goes
// back to the library's own deallocator once it is copied.
std::string attribute(xmlNode* node, const char* name) {
    const HtmlReader& reader = htmlReader();
    xmlChar* value = reader.property(node, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return {};
    std::string out(reinterpret_cast<const char*>(value));
    (*reader.deallocator)(value);
    return out;
}

// The character is taken as unsigned because std::tolower() is undefined for negative values,
// which bytes above 127 would be where char is signed.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// White space runs become one space, ends trimmed, as a browser shows text.
std::string squash(const std::string& text) {
    std::string out;
    bool space = false;
    for (unsigned char c : text) {
        if (std::isspace(c)) {
            // A space is remembered, not written, until another character follows. Leading space
            // is dropped because out is still empty, and trailing space is never written: "  a \n
            // b " gives "a b".
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += static_cast<char>(c);
    }
    return out;
}

std::string name(xmlNode* node) {
    return lower(reinterpret_cast<const char*>(node->name));
}

// The text of a subtree without its fields and scripts.
std::string textOf(xmlNode* node) {
    std::string out;
    // Covers the given node and its following siblings, so callers pass an element's children to
    // get the text inside it.
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type == XML_TEXT_NODE && n->content)
            out += reinterpret_cast<const char*>(n->content);
        else if (n->type == XML_ELEMENT_NODE) {
            auto tag = name(n);
            if (tag == "script" || tag == "style" || tag == "input" || tag == "select" || tag == "textarea")
                continue;
            // The spaces keep the words of neighbouring elements apart: "<b>one</b><b>two</b>"
            // must not read "onetwo". Surplus spaces stay in the result, and callers that show it
            // run it through squash().
            out += " " + textOf(n->children) + " ";
        }
    }
    return out;
}

// Turns the tree into page.elements. Text gathers in pendingText across inline tags, so "a
// <b>big</b> day" becomes one text element; flush() must run before another element is added, or
// the text would land after what it precedes. The form and label members hold the context of the
// current depth and are restored on the way out.
struct Reader {
    Page& page;
    int form = -1;
    std::string pendingText;
    std::string label; // the label around the field being read

    void flush() {
        // Text of nothing but white space adds no element, so calling this at each boundary costs
        // nothing. The element takes the value form has now, so the flush must come before form
        // changes.
        auto text = squash(pendingText);
        pendingText.clear();
        if (!text.empty())
            page.elements.push_back({PageElement::Kind::text, text, {}, {}, {}, {}, form});
    }

    void walk(xmlNode* first) {
        for (xmlNode* n = first; n; n = n->next) {
            if (n->type == XML_TEXT_NODE) {
                if (n->content)
                    pendingText += reinterpret_cast<const char*>(n->content);
                continue;
            }
            if (n->type != XML_ELEMENT_NODE)
                continue;
            // Each special tag below ends in continue and is read as a whole; other tags fall
            // through to the end of the loop, where their children are walked.
            auto tag = name(n);
            if (tag == "script" || tag == "style" || tag == "head")
                continue;
            if (tag == "title")
                continue;
            if (tag == "h1" || tag == "h2" || tag == "h3" || tag == "h4" || tag == "h5" || tag == "h6") {
                flush();
                page.elements.push_back({PageElement::Kind::heading, squash(textOf(n->children)), {}, {}, {}, {}, form});
                continue;
            }
            if (tag == "a") {
                flush();
                // The link's text is taken from the whole subtree and its children are not walked,
                // so an image or nested markup inside adds no element. A link without text shows
                // its address, which keeps it visible.
                PageElement e{PageElement::Kind::link, squash(textOf(n->children)), {}, {}, {}, attribute(n, "href"), form};
                if (e.text.empty())
                    e.text = e.href;
                page.elements.push_back(std::move(e));
                continue;
            }
            if (tag == "form") {
                // Text before the form is flushed while form still has the outer value, and text
                // at its end before that value is restored, so each piece carries the right form
                // number.
                flush();
                PageForm f{attribute(n, "action"), lower(attribute(n, "method"))};
                if (f.method.empty())
                    f.method = "get";
                page.forms.push_back(std::move(f));
                int outer = form;
                // The number is the form's position in page.forms, read straight after the push
                // and before nested content can add more: the first form on a page is 0, and -1
                // means outside a form.
                form = static_cast<int>(page.forms.size()) - 1;
                walk(n->children);
                flush();
                form = outer;
                continue;
            }
            if (tag == "label") {
                flush();
                std::string outer = label;
                // The label's words are collected before its children are walked, because a field
                // inside reads them from label. For "<label>Email <input name=e></label>" the
                // field's text is "Email". Text before the label was flushed above, so clearing
                // pendingText afterwards loses nothing but the label's own words.
                label = squash(textOf(n->children));
                walk(n->children);
                pendingText.clear(); // the label's own text is the field's name
                label = outer;
                continue;
            }
            if (tag == "input" || tag == "textarea") {
                // A textarea is treated as a text field, and an input without a type is one too,
                // as in HTML.
                auto type = tag == "textarea" ? std::string("text") : lower(attribute(n, "type"));
                if (type.empty())
                    type = "text";
                // The type is kept on the element because activate() submits a form just for
                // "submit"; a plain "button" gets an error text there.
                if (type == "submit" || type == "button") {
                    flush();
                    auto title = attribute(n, "value");
                    page.elements.push_back({PageElement::Kind::submit, title.empty() ? "Submit" : title,
                                             attribute(n, "name"), type, attribute(n, "value"), {}, form});
                    continue;
                }
                // A hidden field leaves pendingText alone, so the words on either side of it stay
                // one text element.
                if (!label.empty() && type != "hidden")
                    pendingText.clear(); // the label's words name the field
                else if (type != "hidden")
                    flush();
                std::string text = label.empty() ? attribute(n, "placeholder") : label;
                // A textarea's value is its content and is not squashed, so line breaks and
                // spacing reach the form as written.
                std::string value = tag == "textarea" ? textOf(n->children) : attribute(n, "value");
                page.elements.push_back(
                    {PageElement::Kind::field, text, attribute(n, "name"), type, value, {}, form, attribute(n, "id")});
                continue;
            }
            if (tag == "button") {
                flush();
                auto type = lower(attribute(n, "type"));
                // A button element without a type submits its form, as in HTML.
                if (type.empty())
                    type = "submit";
                page.elements.push_back({PageElement::Kind::submit, squash(textOf(n->children)),
                                         attribute(n, "name"), type, attribute(n, "value"), {}, form});
                continue;
            }
            const bool block = tag == "p" || tag == "div" || tag == "br" || tag == "li" || tag == "tr" ||
                               tag == "section" || tag == "article" || tag == "ul" || tag == "ol";
            if (block)
                flush();
            // Marks where this element's children begin in the list, so that its data-screen can
            // be given to them after the walk. Flushing a block before this point keeps earlier
            // text out of the section, and flushing after the walk brings its last text in. Inner
            // elements finish first, and the empty check below then keeps the outer section from
            // overwriting them.
            const auto first = page.elements.size();
            walk(n->children);
            if (block)
                flush();
            // The page sets a section is made for: its elements keep the innermost.
            if (auto screens = attribute(n, "data-screen"); !screens.empty())
                for (auto i = first; i < page.elements.size(); ++i)
                    if (page.elements[i].screens.empty())
                        page.elements[i].screens = screens;
        }
    }
};

void findTitle(xmlNode* first, std::string& title) {
    // Depth first, and the loop condition stops the outer levels too once a title with text has
    // been found.
    for (xmlNode* n = first; n && title.empty(); n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (name(n) == "title") {
            title = squash(textOf(n->children));
            return;
        }
        findTitle(n->children, title);
    }
}

// Builds "name=value" pairs in page order, hidden fields included. Names and values are
// percent-encoded so that "&" or "=" inside one cannot be taken for a separator. A field without a
// name is not sent, and of the buttons just the pressed one is added, which lets the server tell
// which it was.
std::string formBody(const Page& page, int form, const PageElement* pressed) {
    std::string body;
    auto add = [&](const std::string& key, const std::string& value) {
        if (key.empty())
            return;
        if (!body.empty())
            body += "&";
        body += platform::percentEncode(key, platform::UrlCharacterSet::unreserved) + "=" +
                platform::percentEncode(value, platform::UrlCharacterSet::unreserved);
    };
    for (const auto& e : page.elements)
        if (e.form == form && e.kind == PageElement::Kind::field)
            add(e.name, e.value);
    if (pressed && !pressed->name.empty())
        add(pressed->name, pressed->value);
    return body;
}

// What the hosted pages' script does on load: the fragment's values into the hidden fields of
// the same id, and only the sections made for the fragment's screen shown (the first section's
// when it names none).
void fillFromFragment(Page& page, const std::string& url) {
    std::optional<std::string> screen;
    auto mark = url.find('#');
    const auto fragment = mark == std::string::npos ? std::string() : url.substr(mark + 1);
    std::size_t start = 0;
    while (start < fragment.size()) {
        auto end = fragment.find('&', start);
        auto part = fragment.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Moves past the "&", or to the end of the fragment, which ends the loop. In
        // "screen=logout&next=x" the first part ends at 13 and the next starts at 14.
        start = end == std::string::npos ? fragment.size() : end + 1;
        auto eq = part.find('=');
        // A part without "=" is all key and has an empty value, since substr(0, npos) takes the
        // whole of it. Parts that cannot be decoded are skipped and the rest still count.
        auto key = platform::percentDecode(part.substr(0, eq));
        auto value = platform::percentDecode(eq == std::string::npos ? std::string() : part.substr(eq + 1));
        if (!key || !value || key->empty())
            continue;
        if (*key == "screen")
            screen = *value;
        // Fields are matched by element id, not by the name the form sends, and just hidden ones
        // are filled. When a key comes twice, the later value stays.
        for (auto& e : page.elements)
            if (e.kind == PageElement::Kind::field && e.type == "hidden" && e.id == *key)
                e.value = *value;
    }
    // Without a screen in the fragment, the first word of the first section's set is taken: "login
    // register" gives "login".
    for (const auto& e : page.elements)
        if (!screen && !e.screens.empty())
            screen = e.screens.substr(0, e.screens.find(' '));
    page.screen = screen.value_or("");
    for (auto& e : page.elements) {
        if (e.screens.empty())
            continue;
        // An element with screens means the loop above found a screen if the fragment gave none,
        // so *screen has a value here. Whole words are compared, so "log" does not match "login".
        // If the fragment names a screen that no section lists, all the sections are marked as
        // belonging to another.
        std::istringstream words(e.screens);
        bool named = false;
        for (std::string word; words >> word;)
            named = named || word == *screen;
        e.otherScreen = !named;
    }
}

} // namespace

namespace {

// Looks at the item's name and not its value, in any letter case and anywhere in the name:
// "UIDSig=x" and "access_token=x" both match.
bool isSignedItem(const std::string& item) {
    const auto name = lower(item.substr(0, item.find('=')));
    for (const char* word : {"uid", "sig", "token", "secret", "password"})
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}

// "a=1&b=2" without its signed items.
std::string withoutSignedItems(const std::string& items) {
    std::string out;
    std::size_t start = 0;
    // The end counts as a separator, so the last item is handled like the others; start then
    // becomes size + 1 and the loop ends. Empty items are dropped: "a=1&&b=2" gives "a=1&b=2".
    while (start <= items.size()) {
        auto end = items.find('&', start);
        if (end == std::string::npos)
            end = items.size();
        auto item = items.substr(start, end - start);
        if (!item.empty() && !isSignedItem(item))
            out += (out.empty() ? "" : "&") + item;
        start = end + 1;
    }
    return out;
}

} // namespace

std::string addressShown(const std::string& url) {
    const auto hash = url.find('#');
    std::string address = url.substr(0, hash);
    const auto fragment = hash == std::string::npos ? std::optional<std::string>() : url.substr(hash + 1);
    if (auto mark = address.find('?'); mark != std::string::npos) {
        auto query = withoutSignedItems(address.substr(mark + 1));
        address = address.substr(0, mark) + (query.empty() ? "" : "?" + query);
    }
    if (fragment) {
        auto kept = withoutSignedItems(*fragment);
        if (!kept.empty())
            address += "#" + kept;
    }
    return address;
}

Page parsePage(const std::string& html, const std::string& url) {
    Page page;
    page.url = url;
    const HtmlReader& library = htmlReader();
    if (!library.error.empty()) {
        page.error = "the page cannot be read: " + library.error;
        return page;
    }
    // RECOVER lets the parser build a tree from ill-formed HTML, and NONET keeps it from fetching
    // anything the document refers to.
    htmlDocPtr doc = library.readMemory(html.data(), static_cast<int>(html.size()), url.c_str(), "utf-8",
                                        HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_RECOVER);
    if (!doc) {
        page.error = "the page is not HTML";
        return page;
    }
    // The root is null for a document without elements; both walks then do nothing and the page
    // stays empty, without an error.
    xmlNode* root = library.rootElement(doc);
    findTitle(root, page.title);
    Reader reader{page, -1, {}, {}};
    reader.walk(root);
    // Adds the text left after the last boundary. The page holds its own copies of the strings, so
    // the tree can be freed next, and the fragment is applied last because it needs the complete
    // list.
    reader.flush();
    library.freeDocument(doc);
    fillFromFragment(page, url);
    return page;
}

std::string pageItem(const Page& page) {
    auto parts = platform::UrlComponents::parse(page.url);
    std::string path = parts ? parts->percentEncodedPath() : std::string();
    if (path.empty())
        path = "/";
    return page.screen.empty() ? path : path + "#" + page.screen;
}

Page& BrowserPages::pageFor(const std::shared_ptr<platform::browser::InAppBrowser>& browser) {
    // The key is the browser's bare address, which a new browser may get after an old one is gone.
    // Comparing the locked weak pointer tells them apart and starts a fresh entry. A page that
    // failed to load stays in its entry with its error and is not loaded again by the next call.
    auto& entry = entries_[browser.get()];
    if (entry.browser.lock() != browser) {
        entry = Entry{browser, {}};
        load(browser, entry, browser->url().absoluteString(), "get", {});
    }
    return entry.page;
}

bool BrowserPages::setField(const std::shared_ptr<platform::browser::InAppBrowser>& browser, std::size_t index,
                            const std::string& value) {
    auto& page = pageFor(browser);
    if (index >= page.elements.size() || page.elements[index].kind != PageElement::Kind::field ||
        !page.elements[index].isShown())
        return false;
    // The value lives in the loaded page, where formBody() reads it on submit; loading another
    // page discards it.
    page.elements[index].value = value;
    return true;
}

std::optional<std::string> BrowserPages::activate(const std::shared_ptr<platform::browser::InAppBrowser>& browser,
                                                  std::size_t index) {
    // pageFor() must run before the entry is looked up, since it creates and loads the entry on
    // first use. Both references point into the same map entry.
    auto& page = pageFor(browser);
    auto& entry = entries_[browser.get()];
    if (index >= page.elements.size() || page.elements[index].otherScreen)
        return std::string("no such element on the page");
    // A copy, because load() may replace the page that holds the original.
    const PageElement element = page.elements[index];
    auto base = platform::Url::parse(page.url);
    auto resolve = [&](const std::string& href) -> std::string {
        if (!base)
            return href;
        auto url = platform::Url::parse(href, *base);
        return url ? url->absoluteUrl().absoluteString() : href;
    };
    if (element.kind == PageElement::Kind::link) {
        load(browser, entry, resolve(element.href), "get", {});
        return std::nullopt;
    }
    if (element.kind == PageElement::Kind::submit && element.type == "submit" && element.form >= 0) {
        const auto form = page.forms[static_cast<std::size_t>(element.form)];
        std::string body = formBody(page, element.form, &element);
        // A form without an action goes back to the page's own address, as in HTML.
        std::string target = resolve(form.action.empty() ? page.url : form.action);
        if (form.method == "post") {
            load(browser, entry, target, "post", body);
        } else {
            auto cut = target.find_first_of("?#");
            load(browser, entry, (cut == std::string::npos ? target : target.substr(0, cut)) + "?" + body, "get", {});
        }
        return std::nullopt;
    }
    if (element.kind == PageElement::Kind::field)
        return std::string("a field takes text: type ID TEXT");
    return std::string("this button does nothing without the page's script");
}

bool BrowserPages::isPasswordField(const std::shared_ptr<platform::browser::InAppBrowser>& browser,
                                   std::size_t index) const {
    // Uses find() and not the index operator, which would create an entry for a browser that has
    // none.
    auto found = entries_.find(browser.get());
    if (found == entries_.end() || found->second.browser.lock() != browser)
        return false;
    const auto& elements = found->second.page.elements;
    return index < elements.size() && elements[index].kind == PageElement::Kind::field &&
           elements[index].type == "password";
}

void BrowserPages::prune() {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.browser.expired() ? entries_.erase(it) : std::next(it);
}

void BrowserPages::load(const std::shared_ptr<platform::browser::InAppBrowser>& browser, Entry& entry,
                        std::string url, const std::string& method, const std::string& body) {
    // Must come before the item is set, which is worked out from the page fetch() leaves in the
    // entry. That holds for error pages too, whose url is set.
    fetch(browser, entry, std::move(url), method, body);
    // The engine names the page its browser shows: each page is a screen of its own.
    browser->setScreenItem(pageItem(entry.page));
}

void BrowserPages::fetch(const std::shared_ptr<platform::browser::InAppBrowser>& browser, Entry& entry,
                         std::string url, const std::string& method, const std::string& body) {
    std::string verb = method;
    std::string payload = body;
    // Each turn makes at most one request, so ten redirects in a row end in the error after the
    // loop.
    for (int hop = 0; hop < 10; ++hop) {
        auto parsed = platform::Url::parse(url);
        std::string scheme = parsed ? parsed->scheme().value_or("") : "";
        // Checked on each turn, so a redirect can lead to the app's own address as well as a link
        // can. In that case the entry keeps the page it had.
        if (scheme != "http" && scheme != "https") {
            if (parsed && !scheme.empty()) {
                // The app's own address: the platform hands it to the app.
                browser->pageOpens(*parsed);
                return;
            }
            entry.page = Page{};
            entry.page.url = url;
            entry.page.error = "not an address: " + url;
            return;
        }
        if (scheme == "https") {
            entry.page = Page{};
            entry.page.url = url;
            entry.page.error = "the shell's browser reaches http pages only";
            return;
        }
        auto parts = platform::UrlComponents::parse(url);
        std::string host = parsed->host().value_or("");
        int port = parsed->port().value_or(80);
        // Just the path and query are sent. The fragment stays in url, from which parsePage()
        // reads it.
        std::string path = parts ? parts->percentEncodedPath() : std::string();
        if (path.empty())
            path = "/";
        if (parts && parts->percentEncodedQuery())
            path += "?" + *parts->percentEncodedQuery();
        // A new client for each turn, since a redirect may lead to another host or port. The
        // request blocks the caller, with limits of 10 seconds to connect and 30 to read.
        httplib::Client client(host, port);
        client.set_connection_timeout(10);
        client.set_read_timeout(30);
        auto result = verb == "post" ? client.Post(path, payload, "application/x-www-form-urlencoded")
                                     : client.Get(path);
        // Means that no answer came. An answer with a status such as 404 is read as a page like
        // any other.
        if (!result) {
            entry.page = Page{};
            entry.page.url = url;
            entry.page.error = httplib::to_string(result.error());
            return;
        }
        if (result->status >= 300 && result->status < 400 && result->has_header("Location")) {
            auto next = platform::Url::parse(result->get_header_value("Location"), *parsed);
            url = next ? next->absoluteUrl().absoluteString() : result->get_header_value("Location");
            verb = "get";
            payload.clear();
            continue;
        }
        entry.page = parsePage(result->body, url);
        // Set after the assignment, which replaces the whole page, its status included.
        entry.page.status = result->status;
        return;
    }
    entry.page = Page{};
    entry.page.url = url;
    entry.page.error = "too many redirects";
}

} // namespace shell
