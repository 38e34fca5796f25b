/*
 * Turns bundle folders on disk into resource paths, bytes, info values and localized text.
 * resourcePath picks the folder at each call, path checks a name against it, and contents,
 * infoDictionary and localizedString read what path returns. Library bundles go another way:
 * module keeps a slot per name and runs find over the folders of Search::current a single time.
 * One mutex guards the main folder override and the slots, another the info files already read. An
 * override affects a library bundle only if set before the first module call for that name.
 */
#include "platform/bundle/Bundle.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/core/Environment.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/store/PropertyList.hpp"
#include "platform/store/StringTable.hpp"

namespace platform::bundle {

namespace fs = std::filesystem;

namespace {

// Held by shared_ptr so a caller can drop the state mutex and still wait on the flag. bundle is
// written inside call_once alone, so reading it afterwards needs no lock.
struct ModuleSlot {
    std::once_flag once;
    std::shared_ptr<Bundle> bundle; // null once the search found none
};

// The mutex covers both fields below and must not be held during a search: Search::current calls
// Bundle::main, which locks it again.
struct State {
    std::mutex mutex;
    std::optional<fs::path> mainOverride;
    std::map<std::string, std::shared_ptr<ModuleSlot>> modules;
};

State& state() {
    static State s;
    return s;
}

fs::path executableFolder() {
    // Read once: the main bundle is asked for at every named image and string table.
    static const std::optional<fs::path> folder = [] () -> std::optional<fs::path> {
        std::error_code ec;
        auto exe = fs::read_symlink("/proc/self/exe", ec);
        // An unreadable link leaves folder empty for good; each call then asks for the working
        // directory afresh, which may change.
        if (ec || exe.empty())
            return std::nullopt;
        return exe.parent_path();
    }();
    if (folder)
        return *folder;
    std::error_code ec;
    return fs::current_path(ec);
}

bool isDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// A relative path of plain components only: nothing that climbs out of the bundle.
bool isContained(const fs::path& p) {
    if (p.is_absolute() || p.has_root_name())
        return false;
    // Compares whole components, so "a..b" passes while "a/../b" is refused although it would stay
    // inside.
    for (const auto& part : p)
        if (part == "..")
            return false;
    return true;
}

} // namespace

std::shared_ptr<Bundle> Bundle::open(const fs::path& folder) {
    if (folder.empty() || !isDirectory(folder))
        return nullptr;
    return std::shared_ptr<Bundle>(new Bundle(folder, false));
}

std::shared_ptr<Bundle> Bundle::main() {
    std::optional<fs::path> override_;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        override_ = s.mainOverride;
    }
    // Builds a new object per call, so two results differ as pointers, and one already handed out
    // keeps its folder when the override changes. Unlike open, it does not check that the folder
    // exists.
    return std::shared_ptr<Bundle>(new Bundle(override_ ? *override_ : executableFolder(), true));
}

void Bundle::setMainBundlePath(std::optional<fs::path> folder) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.mainOverride = std::move(folder);
}

std::optional<fs::path> Bundle::resourcePath() const {
    fs::path r = isMain_ ? path_ / "Resources" : path_;
    if (!isDirectory(r))
        return std::nullopt;
    return r;
}

Bundle::Search Bundle::Search::current(std::optional<fs::path> libraryResources) {
    Search s;
    if (auto v = ProcessEnvironment::shared()->value(kResourceBundleOverrideVariable))
        s.override_ = fs::path(*v);
    auto mainBundle = Bundle::main();
    s.mainResources = mainBundle->resourcePath();
    // With no library folder given, the main resources appear twice among the candidates; the
    // second try repeats a miss.
    s.libraryResources = libraryResources ? libraryResources : s.mainResources;
    s.mainBundle = mainBundle->bundlePath();
    return s;
}

std::vector<fs::path> Bundle::Search::candidates() const {
    std::vector<fs::path> out;
    // The order of this list is the search order. Empty paths are dropped because joining one with
    // "Lib.bundle" would search the working directory.
    for (const auto* c : {&override_, &mainResources, &libraryResources, &mainBundle})
        if (*c && !(*c)->empty())
            out.push_back(**c);
    return out;
}

std::shared_ptr<Bundle> Bundle::find(const std::string& name, const Search& search) {
    // Checked before joining: an absolute name would replace the candidate folder altogether.
    if (name.empty() || !isContained(fs::path(name)))
        return nullptr;
    for (const auto& folder : search.candidates())
        if (auto b = open(folder / (name + ".bundle")))
            return b;
    return nullptr;
}

std::shared_ptr<Bundle> Bundle::module(const std::string& name, MissingBundle onMissing,
                                       std::optional<fs::path> libraryResources) {
    std::shared_ptr<ModuleSlot> slot;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        auto& entry = s.modules[name];
        if (!entry)
            entry = std::make_shared<ModuleSlot>();
        slot = entry;
    }
    // Concurrent first uses wait here for the one search.
    std::call_once(slot->once, [&] {
        // The first caller's libraryResources decide the search for this name; those of later
        // callers are ignored.
        slot->bundle = find(name, Search::current(std::move(libraryResources)));
        if (!slot->bundle && onMissing == MissingBundle::diagnostic)
            std::fprintf(stderr, "unable to find bundle named %s\n", name.c_str());
    });
    // Stands outside call_once so that it holds for each call: a name first missed with diagnostic
    // still stops the program when later asked for with fatal.
    if (!slot->bundle && onMissing == MissingBundle::fatal)
        fatal("unable to find bundle named " + name);
    return slot->bundle;
}

std::optional<fs::path> Bundle::path(const std::string& name, const std::string& ext,
                                     const std::string& subdirectory) const {
    auto resources = resourcePath();
    if (!resources || name.empty())
        return std::nullopt;
    std::string file = name;
    std::string_view e = ext;
    if (!e.empty() && e.front() == '.')
        e.remove_prefix(1);
    if (!e.empty()) {
        // Appended piecewise: gcc 12 at -O3 reports a false -Wrestrict overlap for `"." + std::string`.
        file.push_back('.');
        file.append(e);
    }
    // Joined first, checked as a whole: ".." is caught in either part, and an absolute name, which
    // replaces the subdirectory in the join, is caught too. An empty subdirectory adds nothing.
    fs::path rel = fs::path(subdirectory) / file;
    if (!isContained(rel))
        return std::nullopt;
    fs::path full = *resources / rel;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec))
        return std::nullopt;
    return full;
}

std::optional<Data> Bundle::contents(const std::string& name, const std::string& ext,
                                     const std::string& subdirectory) const {
    auto p = path(name, ext, subdirectory);
    if (!p)
        return std::nullopt;
    std::ifstream in(*p, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream ss;
    // An empty file sets the failbit of ss, which is not tested, so it gives an empty string
    // rather than none.
    ss << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return Data::fromString(ss.str());
}

std::shared_ptr<Bundle> Bundle::subBundle(const std::string& name) const {
    auto resources = resourcePath();
    if (!resources || name.empty() || !isContained(fs::path(name)))
        return nullptr;
    return open(*resources / (name + ".bundle"));
}

namespace {
// Info files as last read, by path: the app asks for their keys all through its launch, and a
// device reads a bundle's info once. A file written anew (another size or time) is read anew.
struct ReadInfo {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    AnyMap info;
};
std::mutex infoMutex;
std::map<std::filesystem::path, ReadInfo>& readInfos() {
    static auto* infos = new std::map<std::filesystem::path, ReadInfo>; // outlives every static reader
    return *infos;
}
} // namespace

AnyMap Bundle::infoDictionary() const {
    auto p = path("Info", "plist");
    if (!p)
        return {};
    // The stamp is taken before the file is read. If the file changes in between, the new content
    // is stored under the old stamp and the next call reads it again.
    std::error_code sizeError, timeError;
    const auto size = std::filesystem::file_size(*p, sizeError);
    const auto written = std::filesystem::last_write_time(*p, timeError);
    const bool stamped = !sizeError && !timeError;
    if (stamped) {
        std::lock_guard lock(infoMutex);
        if (auto it = readInfos().find(*p); it != readInfos().end() && it->second.size == size &&
                                            it->second.written == written)
            return it->second.info;
    }
    // Parsed without the lock, so two threads may both read the file and the later one stores its
    // result. Failures are not stored and are tried again at the next call.
    auto r = store::PropertyList::readFile(*p);
    if (!r || !r.value().isMap())
        return {};
    AnyMap info = *r.value().mapPtr();
    if (stamped) {
        std::lock_guard lock(infoMutex);
        readInfos()[*p] = {size, written, info};
    }
    return info;
}

std::optional<AnyValue> Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    auto info = infoDictionary();
    // Returns a copy, since v points into the local info.
    if (const AnyValue* v = info.find(key))
        return *v;
    return std::nullopt;
}

std::optional<std::string> Bundle::bundleIdentifier() const {
    auto v = objectForInfoDictionaryKey("CFBundleIdentifier");
    return v ? v->asString() : std::nullopt;
}

std::string Bundle::localizedString(const std::string& key, const std::string& value,
                                    const std::string& table) const {
    const std::string name = table.empty() ? "Localizable" : table;
    // A table that lacks the key does not end the search; the next folder is tried.
    for (const char* sub : {"", "en.lproj", "Base.lproj"}) {
        auto p = path(name, "strings", sub);
        if (!p)
            continue;
        auto t = store::StringTable::load(*p);
        if (t) {
            if (auto v = t.value().find(key))
                return *v;
        }
    }
    return value.empty() ? key : value;
}

} // namespace platform::bundle
