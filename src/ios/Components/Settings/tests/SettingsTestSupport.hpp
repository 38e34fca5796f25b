#pragma once
// What the settings suites share: settings bundles written from a few specifiers into a
// temporary folder (the reader pointed at them while the fixture lives), defaults stores of
// their own that count the writes made through the rows, and a hosting controller over a view.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/declarative/HostingController.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Components/Settings/SettingsBundleHelper/SettingsBundleHelper.hpp"
#include "src/shared/AlgoliaSearch/VelkUserDefaultsProtocol.hpp"
#include "testing/TempFolder.hpp"
#include "testing/ScopedValue.hpp"

namespace settingstest {

// One specifier of a root list, as XML.
inline std::string entry(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key>" + value;
}
inline std::string text(const std::string& value) {
    return "<string>" + value + "</string>";
}
inline std::string specifier(const std::string& type, std::optional<std::string> title, std::optional<std::string> key,
                             std::optional<std::string> defaultValue = std::nullopt) {
    std::string out = "<dict>" + entry("Type", text(type));
    if (title)
        out += entry("Title", text(*title));
    if (key)
        out += entry("Key", text(*key));
    if (defaultValue)
        out += entry("DefaultValue", *defaultValue);
    return out + "</dict>";
}
inline std::string group(std::optional<std::string> title) {
    return specifier("PSGroupSpecifier", std::move(title), std::nullopt);
}
inline std::string toggle(std::optional<std::string> title, std::optional<std::string> key,
                          std::optional<std::string> defaultValue = std::nullopt) {
    return specifier("PSToggleSwitchSpecifier", std::move(title), std::move(key), std::move(defaultValue));
}
inline std::string titleValue(const std::string& title, const std::string& key) {
    return specifier("PSTitleValueSpecifier", title, key);
}

using TempFolder = ::testing::TempFolder;

// A settings bundle of its own for the reader while it lives; the one read before (the
// package's, or another scope's) again afterwards.
class ScopedSettingsBundle {
public:
    // A root list whose specifier array holds these elements.
    void write(const std::vector<std::string>& elements) const {
        writeRaw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
                 entry("PreferenceSpecifiers", "<array>" + join(elements) + "</array>") + "</dict></plist>\n");
    }
    void writeRaw(const std::string& document) const {
        std::filesystem::create_directories(folder_.path() / "Settings.bundle");
        std::ofstream(folder_.path() / "Settings.bundle" / "Root.plist") << document;
    }

private:
    static std::string join(const std::vector<std::string>& parts) {
        std::string out;
        for (const auto& p : parts)
            out += p;
        return out;
    }
    TempFolder folder_;
    ::testing::ScopedValue<std::optional<std::filesystem::path>> override_{
        tovix::SettingsBundleHelper::settingsBundleOverride, tovix::SettingsBundleHelper::setSettingsBundleOverride,
        folder_.path() / "Settings.bundle"};
};

// A defaults store over a file of its own that counts the writes made through it.
class CountingDefaults final : public tovix::VelkUserDefaultsProtocol {
public:
    explicit CountingDefaults(const std::filesystem::path& file)
        : store(platform::store::UserDefaults::openFile(file)), standard_(store) {}
    void set(const std::optional<platform::AnyValue>& value, const std::string& key) override {
        writes.push_back({key, value});
        standard_.set(value, key);
    }
    std::optional<std::string> string(const std::string& key) const override { return standard_.string(key); }
    bool bool_(const std::string& key) const override { return standard_.bool_(key); }

    struct Write {
        std::string key;
        std::optional<platform::AnyValue> value;
        bool operator==(const Write&) const = default;
    };
    std::shared_ptr<platform::store::UserDefaults> store;
    std::vector<Write> writes;

private:
    tovix::VelkStandardUserDefaults standard_;
};

class SettingsTest : public platform::ui::tests::UiTest {
protected:
    template <platform::declarative::DeclarativeView V>
    std::shared_ptr<platform::declarative::HostingController> host(V root) {
        auto controller = platform::declarative::HostingController::of(std::move(root));
        controller->loadViewIfNeeded();
        return controller;
    }
    std::shared_ptr<CountingDefaults> defaults(const std::string& name = "defaults") {
        return std::make_shared<CountingDefaults>(folder.path() / (name + ".sqlite"));
    }
    TempFolder folder;
};

} // namespace settingstest
