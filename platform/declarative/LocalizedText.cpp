/*
 * Resolves a text to the string shown. The format comes from the main bundle and is walked once,
 * placeholders taking the arguments in order; verbatim text skips both steps. Inserted arguments
 * are not scanned again, so a percent sign in one stays as it is.
 */
#include "platform/declarative/LocalizedText.hpp"

#include "platform/bundle/Bundle.hpp"

namespace platform::declarative {

LocalizedText LocalizedText::verbatim(std::string text) {
    LocalizedText out{std::move(text), {}};
    out.isVerbatim = true;
    return out;
}

std::string LocalizedText::resolved() const {
    std::string format = isVerbatim ? key : bundle::Bundle::main()->localizedString(key);
    if (isVerbatim) {
        return format;
    }
    std::string out;
    std::size_t next = 0;
    // An argument is used up only when its type fits. With the single argument "x", "%d %@" gives
    // "%d x": the number placeholder stays and leaves the text for the next.
    auto take = [&](bool wantText, std::string& into) {
        if (next < arguments.size()) {
            const auto& argument = arguments[next];
            if (wantText && std::holds_alternative<std::string>(argument)) {
                into += std::get<std::string>(argument);
                ++next;
                return true;
            }
            if (!wantText && std::holds_alternative<long long>(argument)) {
                into += std::to_string(std::get<long long>(argument));
                ++next;
                return true;
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        auto rest = std::string_view(format).substr(i);
        if (rest.starts_with("%%")) {
            out += '%';
            i += 1;
        } else if (rest.starts_with("%@")) {
            if (!take(true, out)) {
                out += "%@";
            }
            i += 1;
        } else if (rest.starts_with("%lld")) {
            if (!take(false, out)) {
                out += "%lld";
            }
            // Three here and one from the loop skip the four characters of "%lld".
            i += 3;
        } else if (rest.starts_with("%d")) {
            if (!take(false, out)) {
                out += "%d";
            }
            i += 1;
        } else {
            // Any other percent sign is kept, so "50% off" comes out unchanged.
            out += '%';
        }
    }
    return out;
}

} // namespace platform::declarative
