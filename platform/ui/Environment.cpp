/*
 * Holds the device state and carries changes of it to the windows, the notification centre and the
 * observers. A metrics change goes through change(), which records the old and new values, lets
 * the transition driver or the built-in sequence run commit(), and calls the observers last. Text
 * size, battery and accessibility changes take a shorter path: compare with the stored value,
 * store, then post. Values are stored before the matching notification goes out, so a handler that
 * reads back sees the new ones.
 */
#include "platform/ui/Environment.hpp"

#include <array>

#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"

namespace platform::ui {

namespace {

// One table serves both directions, name() and environmentPresetNamed(), so they can't disagree.
// The element count in the type has to grow when a preset is added.
constexpr std::array<std::pair<EnvironmentPreset, std::string_view>, 4> presetNames{{
    {EnvironmentPreset::phonePortrait, "phone portrait"},
    {EnvironmentPreset::phoneLandscape, "phone landscape"},
    {EnvironmentPreset::tablet, "tablet"},
    {EnvironmentPreset::tabletSplitView, "tablet split view"},
}};

// Returns the slot itself so that shared() and setShared() can replace the pointer in place. The
// slot is not deleted, so the environment in it isn't torn down during static destruction.
std::shared_ptr<Environment>& sharedEnvironmentSlot() {
    static auto* slot = new std::shared_ptr<Environment>();
    return *slot;
}

} // namespace

std::string_view name(EnvironmentPreset preset) {
    for (auto& [p, n] : presetNames)
        if (p == preset)
            return n;
    return {};
}

// The match is exact and case-sensitive: "tablet" is found, "Tablet" gives nullopt.
std::optional<EnvironmentPreset> environmentPresetNamed(std::string_view text) {
    for (auto& [p, n] : presetNames)
        if (n == text)
            return p;
    return std::nullopt;
}

EnvironmentMetrics EnvironmentMetrics::of(EnvironmentPreset preset) {
    using SC = UserInterfaceSizeClass;
    // Each case below assigns all the fields, so the member defaults survive only for a value
    // outside the enum.
    EnvironmentMetrics m;
    switch (preset) {
    case EnvironmentPreset::phonePortrait:
        // A 6.1-inch phone with a notch.
        m.screenBounds = {0, 0, 390, 844};
        m.scale = 3;
        m.windowFrame = m.screenBounds;
        m.safeAreaInsets = {47, 0, 34, 0};
        // The height of 47 equals the top safe area inset, so content inside the safe area starts
        // right below the status bar.
        m.statusBarFrame = {0, 0, 390, 47};
        m.orientation = InterfaceOrientation::portrait;
        m.idiom = UserInterfaceIdiom::phone;
        m.horizontalSizeClass = SC::compact;
        m.verticalSizeClass = SC::regular;
        break;
    case EnvironmentPreset::phoneLandscape:
        // The same phone turned: the status bar hides, the notch side is inset.
        m.screenBounds = {0, 0, 844, 390};
        m.scale = 3;
        m.windowFrame = m.screenBounds;
        m.safeAreaInsets = {0, 47, 21, 47};
        // The empty frame is what makes isStatusBarHidden() return true.
        m.statusBarFrame = {};
        m.orientation = InterfaceOrientation::landscapeRight;
        m.idiom = UserInterfaceIdiom::phone;
        m.horizontalSizeClass = SC::compact;
        m.verticalSizeClass = SC::compact;
        break;
    case EnvironmentPreset::tablet:
        // An 11-inch tablet in portrait, full screen.
        m.screenBounds = {0, 0, 834, 1194};
        m.scale = 2;
        m.windowFrame = m.screenBounds;
        m.safeAreaInsets = {24, 0, 20, 0};
        m.statusBarFrame = {0, 0, 834, 24};
        m.orientation = InterfaceOrientation::portrait;
        m.idiom = UserInterfaceIdiom::pad;
        m.horizontalSizeClass = SC::regular;
        m.verticalSizeClass = SC::regular;
        break;
    case EnvironmentPreset::tabletSplitView:
        // The same tablet with the app in the narrow side of a split: compact width.
        m.screenBounds = {0, 0, 834, 1194};
        m.scale = 2;
        // Only the window narrows, to 320 of the screen's 834, so code must not take the window's
        // size for the screen's.
        m.windowFrame = {0, 0, 320, 1194};
        m.safeAreaInsets = {24, 0, 20, 0};
        m.statusBarFrame = {0, 0, 320, 24};
        m.orientation = InterfaceOrientation::portrait;
        m.idiom = UserInterfaceIdiom::pad;
        m.horizontalSizeClass = SC::compact;
        m.verticalSizeClass = SC::regular;
        break;
    }
    return m;
}

std::shared_ptr<Environment> Environment::create(EnvironmentPreset preset) {
    return std::make_shared<Environment>(preset);
}

// The screen is built from metrics_, which works because metrics_ is declared before mainScreen_;
// members are initialised in the order of declaration.
Environment::Environment(EnvironmentPreset preset)
    : preset_(preset), metrics_(EnvironmentMetrics::of(preset)),
      mainScreen_(Screen::create(metrics_.screenBounds, metrics_.scale)) {
    const DeviceFacts facts = DeviceFacts::current();
    model_ = facts.model;
    systemName_ = facts.systemName;
    systemVersion_ = facts.systemVersion;
    // Each listed setting gets its default first, then the four lines below overwrite those that
    // the device facts supply. The reverse order would lose the facts.
    for (auto setting : allAccessibilitySettings)
        settings_[setting] = defaultValue(setting);
    settings_[AccessibilitySetting::voiceOverRunning] = facts.accessibility.voiceOverRunning;
    settings_[AccessibilitySetting::assistiveTouchRunning] = facts.accessibility.assistiveTouchRunning;
    settings_[AccessibilitySetting::boldTextEnabled] = facts.accessibility.boldTextEnabled;
    settings_[AccessibilitySetting::guidedAccessEnabled] = facts.accessibility.guidedAccessEnabled;
}

std::shared_ptr<Environment> Environment::shared() {
    auto& slot = sharedEnvironmentSlot();
    // Made on first use. The pointer is returned by value, so a caller's copy keeps its
    // environment alive after setShared() installs another.
    if (!slot)
        slot = create();
    return slot;
}

void Environment::setShared(std::shared_ptr<Environment> environment) {
    requireMainThread("Environment", "setShared");
    sharedEnvironmentSlot() = environment ? std::move(environment) : create();
}

std::shared_ptr<notifications::NotificationCenter> Environment::notificationCenter() const {
    return center_ ? center_ : notifications::NotificationCenter::defaultCenter();
}

void Environment::setNotificationCenter(std::shared_ptr<notifications::NotificationCenter> center) {
    requireMainThread("Environment", "setNotificationCenter");
    center_ = std::move(center);
}

// The environment itself is passed along with the notification through shared_from_this(), which
// throws std::bad_weak_ptr unless a shared_ptr already owns the object. Make environments with
// create().
void Environment::post(std::string_view name, AnyMap userInfo) {
    notificationCenter()->post(std::string(name), shared_from_this(), std::move(userInfo));
}

// ---- presets and width switches

void Environment::applyPreset(EnvironmentPreset preset) {
    requireMainThread("Environment", "applyPreset");
    change(EnvironmentMetrics::of(preset), preset);
}

void Environment::apply(const EnvironmentMetrics& metrics) {
    requireMainThread("Environment", "apply");
    // Metrics given directly belong to no preset, so preset() is empty afterwards, even if the
    // values equal those of one.
    change(metrics, std::nullopt);
}

// The record is filled in while metrics_ still holds the old values. There is no test for equal
// metrics: applying the current ones again still commits and calls the observers.
void Environment::change(const EnvironmentMetrics& metrics, std::optional<EnvironmentPreset> preset) {
    EnvironmentChange change;
    change.oldMetrics = metrics_;
    change.newMetrics = metrics;
    change.oldTraits = traitCollection();
    change.oldSize = metrics_.windowFrame.size;
    change.newSize = metrics.windowFrame.size;
    {
        // The new traits start from the old ones because the text size category is not part of the
        // metrics and has to carry over. traitCollection() can't supply them yet, since it reads
        // the uncommitted metrics_.
        TraitCollection t = change.oldTraits;
        t.horizontalSizeClass = metrics.horizontalSizeClass;
        t.verticalSizeClass = metrics.verticalSizeClass;
        t.displayScale = metrics.scale;
        t.userInterfaceIdiom = metrics.idiom;
        change.newTraits = t;
    }
    bool committed = false;
    // The flag makes repeated calls harmless, so a driver may commit at the point it chooses and
    // the call after the branch then does nothing. The flag lives in this stack frame, so a driver
    // must not keep the function and call it after returning.
    auto commitOnce = [this, &committed, metrics, preset] {
        if (committed)
            return;
        committed = true;
        commit(metrics, preset);
    };
    // An installed driver replaces the whole sequence in the else branch, so laying out the
    // windows and telling views of new traits become its job.
    if (driver_) {
        driver_(change, commitOnce);
    } else {
        // The order matters: views hear of the trait change once the new frames are set and laid
        // out, so they can measure themselves in the callback.
        commitOnce();
        for (auto& window : Application::shared()->windows())
            window->layoutIfNeeded();
        tellWindowsOfTraits(change.oldTraits);
    }
    // A driver that forgot to commit still leaves the environment consistent.
    commitOnce();
    // Iterates over a copy, so an observer may add or remove observers without invalidating the
    // loop. One removed during the round is still called in that round, and one added waits for
    // the next change.
    for (auto observers = observers_; auto& [id, observer] : observers)
        observer(change);
}

void Environment::commit(const EnvironmentMetrics& metrics, std::optional<EnvironmentPreset> preset) {
    // metrics_ must be stored before traitCollection() is called below, or the windows would be
    // given the old traits. Windows are only marked for layout here; the layout pass is left to
    // whoever runs the commit.
    metrics_ = metrics;
    preset_ = preset;
    mainScreen_->setBounds(metrics.screenBounds);
    mainScreen_->setScale(metrics.scale);
    const TraitCollection traits = traitCollection();
    for (auto& window : Application::shared()->windows()) {
        window->setTraitCollection(traits);
        window->setWindowSafeAreaInsets(metrics.safeAreaInsets);
        window->setFrame(metrics.windowFrame);
        window->setNeedsLayout();
    }
}

namespace {
// Walks the tree depth first: a view, then the controller found for it, then its subviews. The
// list of subviews is copied, so a callback may change the hierarchy during the walk.
void tellTree(View& view, const TraitCollection& previous) {
    view.traitCollectionDidChange(previous);
    if (auto controller = view.owningViewController())
        controller->traitCollectionDidChange(previous);
    for (auto subviews = view.subviews(); auto& sub : subviews)
        tellTree(*sub, previous);
}
} // namespace

void Environment::tellWindowsOfTraits(const TraitCollection& previous) {
    // Stays silent when the traits are equal. A change of insets alone tells nobody, while going
    // from phone portrait to landscape does, since the vertical size class turns from regular to
    // compact.
    if (previous == traitCollection())
        return;
    for (auto& window : Application::shared()->windows())
        tellTree(*window, previous);
}

void Environment::setTransitionDriver(TransitionDriver driver) {
    requireMainThread("Environment", "setTransitionDriver");
    driver_ = std::move(driver);
}

int Environment::addObserver(Observer observer) {
    requireMainThread("Environment", "addObserver");
    // Ids count up from 1 and are not reused on removal, so an old id can't remove a later
    // observer. Removing an unknown id does nothing.
    const int id = nextObserverId_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void Environment::removeObserver(int id) {
    requireMainThread("Environment", "removeObserver");
    std::erase_if(observers_, [id](const auto& e) { return e.first == id; });
}

void Environment::setScreenCount(std::size_t count) {
    requireMainThread("Environment", "setScreenCount");
    // There is at least one screen, so a count of 0 is stored as 1.
    screenCount_ = count == 0 ? 1 : count;
}

TraitCollection Environment::traitCollection() const {
    TraitCollection t;
    t.horizontalSizeClass = metrics_.horizontalSizeClass;
    t.verticalSizeClass = metrics_.verticalSizeClass;
    t.displayScale = metrics_.scale;
    t.userInterfaceIdiom = metrics_.idiom;
    t.preferredContentSizeCategory = contentSize_;
    return t;
}

// ---- text size

void Environment::setPreferredContentSizeCategory(ContentSizeCategory category) {
    requireMainThread("Environment", "setPreferredContentSizeCategory");
    if (category == contentSize_)
        return;
    // Taken before contentSize_ changes, because tellWindowsOfTraits() compares it with the
    // current traits; taken later, the two would be equal and no view would be told.
    const TraitCollection previous = traitCollection();
    contentSize_ = category;
    const TraitCollection traits = traitCollection();
    // The windows get the new traits before the notification is posted, so a handler that asks a
    // window doesn't depend on the tree walk that follows.
    for (auto& window : Application::shared()->windows())
        window->setTraitCollection(traits);
    post(contentSizeCategoryDidChangeNotification,
         AnyMap{{"newValue", AnyValue(std::string(name(category)))}});
    tellWindowsOfTraits(previous);
}

// ---- device

void Environment::setModel(std::string model) {
    requireMainThread("Environment", "setModel");
    model_ = std::move(model);
}

void Environment::setSystemName(std::string name) {
    requireMainThread("Environment", "setSystemName");
    systemName_ = std::move(name);
}

void Environment::setSystemVersion(std::string version) {
    requireMainThread("Environment", "setSystemVersion");
    systemVersion_ = std::move(version);
}

void Environment::setBatteryMonitoringEnabled(bool enabled) {
    requireMainThread("Environment", "setBatteryMonitoringEnabled");
    batteryMonitoring_ = enabled;
}

void Environment::setBattery(float level, BatteryState state) {
    requireMainThread("Environment", "setBattery");
    // Both comparisons come before the assignments, and both values are stored before either post,
    // so a handler for the level also reads the new state. With monitoring off the values are kept
    // silently: set 0.5, enable monitoring later, and batteryLevel() returns 0.5 without a
    // notification.
    const bool levelChanged = level != batteryLevel_;
    const bool stateChanged = state != batteryState_;
    batteryLevel_ = level;
    batteryState_ = state;
    if (!batteryMonitoring_)
        return;
    if (levelChanged)
        post(batteryLevelDidChangeNotification);
    if (stateChanged)
        post(batteryStateDidChangeNotification);
}

// ---- accessibility settings

bool Environment::isOn(AccessibilitySetting setting) const {
    auto it = settings_.find(setting);
    // A setting without an entry in the map reads as its default, so set() compares against that
    // too.
    return it != settings_.end() ? it->second : defaultValue(setting);
}

void Environment::set(AccessibilitySetting setting, bool on) {
    requireMainThread("Environment", "set");
    if (isOn(setting) == on)
        return;
    settings_[setting] = on;
    post(notificationName(setting));
}

} // namespace platform::ui
