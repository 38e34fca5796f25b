#pragma once
// Messages to the viewer through one mix-in: an accessible alert presented by the given view
// controller or, without one, by the root view controller of the application delegate's
// window. Nothing to present from is reported by the result (and one console line), never
// by stopping. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Error.hpp"
#include "platform/core/ErrorCases.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/View.hpp"

namespace tovix {

// The one failure of presenting an alert; an error value of its own (domain, case index).
class VelkAlertDisplayableError final : public platform::CaseError<VelkAlertDisplayableError> {
public:
    enum class Case { noPresentingViewControllerFound };
    static constexpr std::string_view errorDomain = "tovix.VelkAlertDisplayableError";
    static const VelkAlertDisplayableError noPresentingViewControllerFound;

    Case value() const { return case_; }
    std::size_t caseIndex() const { return static_cast<std::size_t>(case_); }
    bool operator==(const VelkAlertDisplayableError& other) const { return case_ == other.case_; }

private:
    explicit VelkAlertDisplayableError(Case c) : case_(c) {}
    Case case_;
};

inline const VelkAlertDisplayableError VelkAlertDisplayableError::noPresentingViewControllerFound{
    VelkAlertDisplayableError::Case::noPresentingViewControllerFound};

class VelkAlertDisplayable {
public:
    using Actions = std::optional<std::vector<std::shared_ptr<platform::ui::AlertAction>>>;

    static constexpr const char* noPresenterMessage =
        "error - iOS no viewcontroller found to present alert vc";
    static constexpr const char* networkUnavailableTitle = "Network unavailable";
    static constexpr const char* networkUnavailableMessage =
        "Please check your internet connection and try again.";
    // A change the device could not keep because its storage is full.
    static constexpr const char* storageFullTitle = "Storage full";
    static constexpr const char* loginNotSavedMessage =
        "Your log-in could not be saved on this device. Free up some space and log in again.";
    // A log-in the identity service refused or could not finish (the account not read).
    static constexpr const char* loginFailedTitle = "Log-in failed";
    static constexpr const char* loginNotFinishedMessage =
        "Your log-in could not be finished. Please try again later.";
    // The URL-loading code of a device without an internet connection (any domain).
    static constexpr std::int64_t notConnectedToInternetCode = -1009;

    virtual ~VelkAlertDisplayable() = default;

    // Presents an accessible alert, animated, and answers absent; without a presenter writes
    // the console line and answers noPresentingViewControllerFound (completion not run).
    // The popover of an action sheet (on a tablet) is anchored to sourceView and buttonItem.
    // Without actions a single "OK" cancel action; an empty list adds none.
    std::optional<VelkAlertDisplayableError> displayAlertMessage(
        std::optional<std::string> title, std::optional<std::string> message,
        std::shared_ptr<platform::ui::ViewController> presenter = nullptr,
        std::shared_ptr<platform::ui::View> sourceView = nullptr,
        std::shared_ptr<platform::ui::BarButtonItem> buttonItem = nullptr,
        platform::ui::AlertControllerStyle preferredStyle = platform::ui::AlertControllerStyle::alert,
        Actions actions = std::nullopt, std::function<void()> completion = {}) const;

    // An alert for an error: "Network unavailable" for code -1009 of any domain, else
    // "Error" with the error's description; a preferred text replaces its default.
    void displayErrorMessage(const platform::Error& error,
                             std::optional<std::string> preferredTitle = std::nullopt,
                             std::optional<std::string> preferredMessage = std::nullopt,
                             std::shared_ptr<platform::ui::ViewController> presenter = nullptr,
                             Actions actions = std::nullopt) const;

private:
    struct ErrorFormat {
        std::string title;
        std::string message;
    };
    static ErrorFormat defaultFormatForError(const platform::Error& error);
};

} // namespace tovix

template <> struct std::hash<tovix::VelkAlertDisplayableError> {
    std::size_t operator()(const tovix::VelkAlertDisplayableError& e) const noexcept { return e.caseIndex(); }
};
