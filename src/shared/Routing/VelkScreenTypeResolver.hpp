#pragma once
// The one place that turns a link into a screen type, and a screen type back into a link.
// Every coordinator, the root coordinator and VelkScreenType adopt it; it keeps no state.
//
// A link that needs the catalogue's remap answer is resolved once, asynchronously
// (resolveLinkToScreenTypeAsync): the request goes out, the main queue goes on, and the
// completion runs on main with the answer, or with none after 10 seconds of the clock port.
// The answer is kept for the later steps of the same opening, which resolve synchronously.
// Synchronous resolution reads a kept answer; without one it never waits on the main thread
// (the remap step gives none there), and elsewhere it waits at most those 10 seconds. The
// remapped link is resolved, on the REST kit's delivery queue, with remapping forbidden, so
// it never waits on that queue itself.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Url.hpp"
#include "restkit/src/Core/Context.hpp"
#include "src/shared/Core/VelkConfig.hpp"

namespace tovix {

class VelkScreenType;
struct VelkLink;

class VelkScreenTypeResolver {
public:
    virtual ~VelkScreenTypeResolver() = default;

    // The configuration read by resolution; VelkConfig::shared() unless the adopter has its own.
    virtual std::shared_ptr<const VelkConfig> velkConfig() const;
    // Where the remote fallback map comes from: the configuration's remote value, read on
    // every use. An adopter (a test) may supply its own.
    virtual StringMap fallbackDeepLinkPath() const;
    // The catalogue context of the remap request: a TovixAPIContext without a preferred time-out.
    virtual std::shared_ptr<const restkit::Context> remapContext() const;

    static constexpr double remapWaitSeconds = 10;

    struct ActionComponents {
        std::string action;
        std::vector<std::string> components;
        bool operator==(const ActionComponents&) const = default;
    };

    std::optional<VelkScreenType> resolveLinkToScreenType(const VelkLink& link, bool allowApiRemapping = true,
                                                          bool isExternalLink = false) const;
    // On the main thread. The completion runs at once when no remap answer is needed, else on
    // a later main turn; it then reads copies of the configuration, map and remap context taken
    // when the request went out.
    using Resolved = std::function<void(std::optional<VelkScreenType>)>;
    // Whether a remap answer already kept is asked for again: a new opening asks afresh, the
    // later steps of that opening (routing) read what it was answered.
    enum class KeptAnswers { askAgain, reuse };
    void resolveLinkToScreenTypeAsync(const VelkLink& link, bool allowApiRemapping, bool isExternalLink,
                                      Resolved completion, KeptAnswers kept = KeptAnswers::askAgain) const;
    std::optional<ActionComponents> actionWithComponentsFrom(const platform::Url& urlPath) const;
    // Whether a link's host is the product's own: the product host itself or a host ending in
    // "." and the product host, in any case ("watch.<host>.evil.example" is not).
    static bool isProductHost(const std::string& host, const std::string& productHost);
    static bool pathStartsWithProtocolScheme(const std::string& path,
                                             const std::vector<std::string>& protocolSchemes);
    // The action table, for link text that already carries a scheme.
    std::optional<VelkScreenType>
    _resolveLinkToScreenTypeMapping_iOS(const std::string& path, bool allowApiRemapping,
                                        const std::optional<platform::AnyValue>& userInfo,
                                        bool isExternalLink) const;
    // The remote fallback for an unrecognised action; the replacement is resolved with the
    // caller's remapping choice and without consulting the map again.
    std::optional<VelkScreenType> fallbackScreenType(const ActionComponents& item,
                                                     bool allowApiRemapping = true) const;
    std::optional<VelkScreenType> resolveToTovixApiEndpointOrWeb(const std::string& path,
                                                                 bool allowApiRemapping) const;
    std::optional<VelkScreenType> resolveFromUnknownTovixApiEndpoint(const platform::Url& url) const;
    std::optional<VelkScreenType> resolvePathToWebExternalScreen(const platform::Url& url) const;

    VelkLink generateLink(const VelkScreenType& screenType) const;

    // A test seam: told, on the resolving thread, of every resolution a resolver is asked for
    // (an asynchronous one once, however many walks its remap answer takes), with the resolver
    // and the link. None by default; an empty one stops the telling.
    using ResolutionObserver = std::function<void(const VelkScreenTypeResolver&, const VelkLink&)>;
    static void setResolutionObserver(ResolutionObserver observer);

private:
    std::optional<VelkScreenType> resolve(const VelkLink& link, bool allowApiRemapping, bool isExternalLink,
                                          bool useFallbackMap) const;
    std::optional<VelkScreenType> mapping(const std::string& path, bool allowApiRemapping,
                                          const std::optional<platform::AnyValue>& userInfo,
                                          bool isExternalLink, bool useFallbackMap) const;
};

// The text with the scheme in front: one leading "/" dropped, then name + "://" + the rest.
std::string insertScheme(const std::string& text, const std::string& name);

} // namespace tovix
