/*
 * Turns a screen's description into the context sent with its screen-view event.
 * screenAnalyticsContext() builds a ScreenEventInfo, whose constructor reads the adopter's
 * answers, the configuration and the shared sub-profile manager's consent; from then on the
 * getters only hand out the stored values. A change in the description or the consent therefore
 * shows up in the next context, not in one already handed out. The two address helpers stand apart
 * and only put a scheme's prefix before a path.
 */
#include "src/shared/Protocols/AnalyticsGTM.hpp"

#include "analytics/src/Core/ContentType.hpp"
#include "analytics/src/Core/UserConsent.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

using analytics::ContentSource;
using analytics::ContentSourceType;
using analytics::ContentType;
using analytics::PredefinedContentType;

// The switch has no default, so a compiler can warn when a new scheme is not handled. The empty
// result after it is reached only by a value outside the enumeration.
std::string schemeValue(AnalyticsURISchemeType scheme) {
    switch (scheme) {
    case AnalyticsURISchemeType::app:
        return "app://screen/";
    case AnalyticsURISchemeType::tovix:
        return "tovix://";
    }
    return {};
}

std::optional<std::string> uriFormat(AnalyticsURISchemeType scheme, const std::optional<std::string>& path) {
    if (!path)
        return std::nullopt;
    return schemeValue(scheme) + *path;
}

std::optional<std::string> AnalyticsGTM::contentSource() const {
    return std::string(platform::rawValue(ContentSource::tovix));
}

namespace {

// A snapshot of one description; never changes after construction.
class ScreenEventInfo final : public analytics::ScreenEventContextProtocol {
public:
    // Precondition: velkConfig() must return a configuration, as it is dereferenced here. The
    // description itself is not kept, so the context may outlive it. Screen id and type both come
    // from screenType(). Texts that the context must always have become empty when absent, while
    // the optional ones stay absent. Members are initialised in the order of their declaration, so
    // the two lists have to stay in step.
    explicit ScreenEventInfo(const AnalyticsGTM& gtm)
        : contentID_(gtm.id()), screenID_(gtm.screenType().value_or("")), title_(gtm.gTitle().value_or("")),
          type_(gtm.screenType().value_or("")), uri_(gtm.uri().value_or("")),
          canonicalURLString_(gtm.canonicalUrl()),
          contentSource_(ContentSourceType::predefined(ContentSource::tovix)),
          appEnvironment_(gtm.velkConfig()->isProduction() ? "production" : "non production"),
          contentType_(contentTypeOf(gtm.contentType())),
          userConsent_(SubprofilesManager::shared()->userConsent()), linkReferrer_(gtm.linkReferrer()),
          renderContext_(renderContextOf(gtm)), programId_(gtm.programId()), programName_(gtm.programName()),
          audioDescriptionAvailable_(gtm.audioDescriptionAvailable()),
          audioDescriptionEnabled_(gtm.audioDescriptionEnabled()) {}

    // ScreenEventContextProtocol; canonicalURL, locations and subjects keep their defaults.
    std::string screenID() const override { return screenID_; }
    std::string title() const override { return title_; }
    std::string type() const override { return type_; }
    std::optional<analytics::LinkReferrer> linkReferrer() const override { return linkReferrer_; }
    std::optional<analytics::RenderContext> renderContext() const override { return renderContext_; }
    std::optional<std::string> audioDescriptionAvailable() const override {
        return audioDescriptionAvailable_;
    }
    std::optional<bool> audioDescriptionEnabled() const override { return audioDescriptionEnabled_; }

    // The common parameters. The canonical address travels as the description's text:
    // the core would derive it from the absent canonicalURL and lose it.
    std::optional<std::string> appEnvironment() const override { return appEnvironment_; }
    std::string uri() const override { return uri_; }
    std::optional<std::string> contentID() const override { return contentID_; }
    std::optional<std::string> canonicalURLString() const override { return canonicalURLString_; }
    std::optional<std::string> programId() const override { return programId_; }
    std::optional<std::string> programName() const override { return programName_; }
    std::optional<ContentType> contentType() const override { return contentType_; }
    std::optional<ContentSourceType> contentSource() const override { return contentSource_; }
    std::optional<analytics::UserConsent> userConsent() const override { return userConsent_; }

private:
    // An absent text counts as a plain screen. A text equal to the raw value of a predefined type
    // gives that type, and any other text is kept unchanged as a custom type.
    static ContentType contentTypeOf(const std::optional<std::string>& text) {
        if (!text)
            return ContentType::predefined(PredefinedContentType::screen);
        if (auto predefined = platform::fromRawValue<PredefinedContentType>(*text))
            return ContentType::predefined(*predefined);
        return ContentType::custom(*text);
    }
    // A render context needs both its type and its id; if either is missing there is none at all,
    // not a half-filled one. The id is not even asked for without a type.
    static std::optional<analytics::RenderContext> renderContextOf(const AnalyticsGTM& gtm) {
        const auto type = gtm.renderContextType();
        if (!type)
            return std::nullopt;
        const auto id = gtm.renderContextId();
        if (!id)
            return std::nullopt;
        return analytics::RenderContext(ContentSource::tovix, *type, *id,
                                        std::string(platform::rawValue(ContentSource::tovix)));
    }

    // Declared in the order the description is read.
    std::optional<std::string> contentID_;
    std::string screenID_;
    std::string title_;
    std::string type_;
    std::string uri_;
    std::optional<std::string> canonicalURLString_;
    std::optional<ContentSourceType> contentSource_;
    std::optional<std::string> appEnvironment_;
    std::optional<ContentType> contentType_;
    std::optional<analytics::UserConsent> userConsent_;
    std::optional<analytics::LinkReferrer> linkReferrer_;
    std::optional<analytics::RenderContext> renderContext_;
    std::optional<std::string> programId_;
    std::optional<std::string> programName_;
    std::optional<std::string> audioDescriptionAvailable_;
    std::optional<bool> audioDescriptionEnabled_;
};

} // namespace

// The description is read in full during this call, on the caller's thread; the result keeps no
// reference to this object.
std::shared_ptr<const analytics::ScreenEventContextProtocol> AnalyticsGTM::screenAnalyticsContext() const {
    return std::make_shared<ScreenEventInfo>(*this);
}

} // namespace tovix
