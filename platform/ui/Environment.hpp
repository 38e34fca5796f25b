#pragma once
// The device the app runs on, as one injectable object: screens, the app window's
// frame, safe area and traits, orientation and status bar, the text size, the device's
// idiom, model, system and battery, and the accessibility settings. Tests and the shell
// install their own (setShared) and switch it between presets; nothing reads the
// machine behind their back once it is made.
//
// Width switch: applyPreset() (or apply()) builds the change and hands it to the
// transition driver with a commit function. The default driver commits (new screen,
// window frames, insets and traits), lays the windows out, tells their views
// traitCollectionDidChange, then calls the observers. The controller layer installs
// its own driver to run its callbacks around the commit.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Environment.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/AccessibilitySettings.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/TraitCollection.hpp"

namespace platform::notifications {
class NotificationCenter;
}

namespace platform::ui {

enum class EnvironmentPreset { phonePortrait, phoneLandscape, tablet, tabletSplitView };
// "phone portrait", "phone landscape", "tablet", "tablet split view".
std::string_view name(EnvironmentPreset preset);
std::optional<EnvironmentPreset> environmentPresetNamed(std::string_view name);

// Everything a preset fixes, consistently.
struct EnvironmentMetrics {
    Rect screenBounds;
    double scale = 2;
    Rect windowFrame;
    EdgeInsets safeAreaInsets;
    Rect statusBarFrame;
    InterfaceOrientation orientation = InterfaceOrientation::portrait;
    UserInterfaceIdiom idiom = UserInterfaceIdiom::phone;
    UserInterfaceSizeClass horizontalSizeClass = UserInterfaceSizeClass::compact;
    UserInterfaceSizeClass verticalSizeClass = UserInterfaceSizeClass::regular;

    static EnvironmentMetrics of(EnvironmentPreset preset);
    bool operator==(const EnvironmentMetrics&) const = default;
};

struct EnvironmentChange {
    TraitCollection oldTraits, newTraits;
    Size oldSize, newSize; // the app window's size
    EnvironmentMetrics oldMetrics, newMetrics;
};

class Environment : public std::enable_shared_from_this<Environment> {
public:
    static std::shared_ptr<Environment> create(EnvironmentPreset preset = EnvironmentPreset::phonePortrait);
    explicit Environment(EnvironmentPreset preset);

    // The installed environment (made on first use with the phone portrait preset).
    static std::shared_ptr<Environment> shared();
    // Null installs a fresh default one.
    static void setShared(std::shared_ptr<Environment> environment);

    // Notifications go to the default centre unless another is set.
    std::shared_ptr<notifications::NotificationCenter> notificationCenter() const;
    void setNotificationCenter(std::shared_ptr<notifications::NotificationCenter> center);

    // ---- presets and width switches
    std::optional<EnvironmentPreset> preset() const { return preset_; }
    const EnvironmentMetrics& metrics() const { return metrics_; }
    void applyPreset(EnvironmentPreset preset);
    void apply(const EnvironmentMetrics& metrics);

    using Commit = std::function<void()>;
    using TransitionDriver = std::function<void(const EnvironmentChange&, const Commit&)>;
    // Null restores the default driver.
    void setTransitionDriver(TransitionDriver driver);
    using Observer = std::function<void(const EnvironmentChange&)>;
    // Called after every committed change, in order of registration. Returns an id.
    int addObserver(Observer observer);
    void removeObserver(int id);

    // ---- screens and window
    const std::shared_ptr<Screen>& mainScreen() const { return mainScreen_; }
    std::size_t screenCount() const { return screenCount_; }
    void setScreenCount(std::size_t count);
    Rect windowFrame() const { return metrics_.windowFrame; }
    EdgeInsets safeAreaInsets() const { return metrics_.safeAreaInsets; }
    Rect statusBarFrame() const { return metrics_.statusBarFrame; }
    InterfaceOrientation interfaceOrientation() const { return metrics_.orientation; }
    bool isStatusBarHidden() const { return metrics_.statusBarFrame.isEmpty(); }

    // The app window's traits.
    TraitCollection traitCollection() const;

    // ---- text size: the app's preferred category; a change posts
    // contentSizeCategoryDidChangeNotification with the new category's name under
    // "newValue" in the user info, then tells every window's views of the new traits.
    ContentSizeCategory preferredContentSizeCategory() const { return contentSize_; }
    void setPreferredContentSizeCategory(ContentSizeCategory category);
    static constexpr std::string_view contentSizeCategoryDidChangeNotification =
        "ContentSizeCategoryDidChange";

    // ---- device
    UserInterfaceIdiom userInterfaceIdiom() const { return metrics_.idiom; }
    const std::string& model() const { return model_; }
    void setModel(std::string model);
    const std::string& systemName() const { return systemName_; }
    void setSystemName(std::string name);
    const std::string& systemVersion() const { return systemVersion_; }
    void setSystemVersion(std::string version);
    bool isBatteryMonitoringEnabled() const { return batteryMonitoring_; }
    void setBatteryMonitoringEnabled(bool enabled);
    // -1 and unknown while monitoring is off.
    float batteryLevel() const { return batteryMonitoring_ ? batteryLevel_ : -1.0f; }
    BatteryState batteryState() const { return batteryMonitoring_ ? batteryState_ : BatteryState::unknown; }
    // Changes post batteryLevelDidChange / batteryStateDidChange while monitoring is on.
    void setBattery(float level, BatteryState state);
    static constexpr std::string_view batteryLevelDidChangeNotification = "BatteryLevelDidChange";
    static constexpr std::string_view batteryStateDidChangeNotification = "BatteryStateDidChange";

    // ---- accessibility settings; a change posts the setting's notification.
    bool isOn(AccessibilitySetting setting) const;
    void set(AccessibilitySetting setting, bool on);
    bool isVoiceOverRunning() const { return isOn(AccessibilitySetting::voiceOverRunning); }
    bool isReduceMotionEnabled() const { return isOn(AccessibilitySetting::reduceMotionEnabled); }
    bool isVideoAutoplayEnabled() const { return isOn(AccessibilitySetting::videoAutoplayEnabled); }

    // What the app posted to the assistive technology.
    AccessibilityBus& accessibilityBus() { return bus_; }

    // The software keyboard and the hardware keyboard's status.
    Keyboard& keyboard() { return keyboard_; }

private:
    void change(const EnvironmentMetrics& metrics, std::optional<EnvironmentPreset> preset);
    void commit(const EnvironmentMetrics& metrics, std::optional<EnvironmentPreset> preset);
    void post(std::string_view name, AnyMap userInfo = {});
    void tellWindowsOfTraits(const TraitCollection& previous);

    std::optional<EnvironmentPreset> preset_;
    EnvironmentMetrics metrics_;
    std::shared_ptr<Screen> mainScreen_;
    std::size_t screenCount_ = 1;
    ContentSizeCategory contentSize_ = ContentSizeCategory::large;
    std::string model_, systemName_, systemVersion_;
    bool batteryMonitoring_ = false;
    float batteryLevel_ = 1.0f;
    BatteryState batteryState_ = BatteryState::unplugged;
    std::map<AccessibilitySetting, bool> settings_;
    std::shared_ptr<notifications::NotificationCenter> center_;
    AccessibilityBus bus_;
    Keyboard keyboard_{*this};
    TransitionDriver driver_;
    std::vector<std::pair<int, Observer>> observers_;
    int nextObserverId_ = 1;
};

} // namespace platform::ui
