#pragma once
// The in-app browser's page as the shell shows it: the device's browser engine stand-in.
// A page is read with libxml2's HTML reader into its title, text, links and form fields.
// Links and form submits load the next page; an answer that sends the browser to an address
// that is not http or https (the app's own hand-back address) goes to the platform's
// open-URL path (InAppBrowser::pageOpens), as on the device. Pages run no script, but what the
// hosted account pages' script does is done: a hidden field whose id is a key of the address's
// fragment ("#screen=logout&next=app-tovix") takes the key's value, and a section made for some
// page sets (data-screen="logout") shows only when the fragment's screen is one of them.
// Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::browser {
class InAppBrowser;
}

namespace shell {

struct PageElement {
    enum class Kind { heading, text, link, field, submit };
    Kind kind = Kind::text;
    std::string text;  // shown text (a field's label, a button's title)
    std::string name;  // a field's or button's name
    std::string type;  // a field's type ("text", "email", "password", "hidden" ...)
    std::string value; // a field's value
    std::string href;  // a link's address as written
    int form = -1;     // the form a field or button belongs to
    std::string id = {}; // a field's element id
    // The page sets of the section it is in (its data-screen words; empty outside one).
    std::string screens = {};
    // Its section is for another page set than the address's fragment names.
    bool otherScreen = false;
    bool isActionable() const { return kind == Kind::link || kind == Kind::field || kind == Kind::submit; }
    bool isShown() const { return !otherScreen && !(kind == Kind::field && type == "hidden"); }
};

struct PageForm {
    std::string action;
    std::string method = "get";
};

struct Page {
    std::string url;
    int status = 0;
    std::string title;
    std::vector<PageElement> elements;
    std::vector<PageForm> forms;
    // Why the page could not be loaded; empty when it was.
    std::string error;
    // The page set its sections show (the fragment's screen); empty for a page of no sets.
    std::string screen = {};
};

// What a browser's page shows, as its screen's item: the address's path and the page set it
// shows ("/accounts/login#logout"), without the host (the services' port changes each run), the
// query or the rest of the fragment (signed values, a return address).
std::string pageItem(const Page& page);

// Reads an HTML document (any well- or ill-formed text); the fragment of url fills the hidden
// fields its keys name by id and picks the sections of its screen (the first section's when it names none).
Page parsePage(const std::string& html, const std::string& url);

// A page's address as the address line shows it: the account's signed values left out of the
// query and the fragment (siteUID, UIDSig, UIDTimestamp: any item named for an id, a signature,
// a token, a secret or a password), the rest as it is.
std::string addressShown(const std::string& url);

class BrowserPages {
public:
    // The page the browser shows, loaded on first ask.
    Page& pageFor(const std::shared_ptr<platform::browser::InAppBrowser>& browser);
    // Sets a field's value; false when the element is not a shown field.
    bool setField(const std::shared_ptr<platform::browser::InAppBrowser>& browser, std::size_t index,
                  const std::string& value);
    // Follows a link or submits the element's form. An error text when nothing could be done.
    std::optional<std::string> activate(const std::shared_ptr<platform::browser::InAppBrowser>& browser,
                                        std::size_t index);
    // Whether the element of the shown page is a password field (read only: loads nothing).
    bool isPasswordField(const std::shared_ptr<platform::browser::InAppBrowser>& browser, std::size_t index) const;
    // Forgets the pages of browsers that are gone.
    void prune();

private:
    struct Entry {
        std::weak_ptr<platform::browser::InAppBrowser> browser;
        Page page;
    };
    // Loads url (GET, or POST with a form body) and follows http(s) redirects; an address of
    // another scheme is handed to the browser's page-opens path.
    void load(const std::shared_ptr<platform::browser::InAppBrowser>& browser, Entry& entry, std::string url,
              const std::string& method, const std::string& body);
    void fetch(const std::shared_ptr<platform::browser::InAppBrowser>& browser, Entry& entry, std::string url,
               const std::string& method, const std::string& body);
    std::map<const void*, Entry> entries_;
};

} // namespace shell
