/*
 * Checks bundle lookup and resource reading against real folders built in a temporary directory.
 * The lookup fixture plants bundles whose marker file names their place, so a case can tell which
 * candidate won. The resource fixture builds one bundle with a file lying just outside it, and the
 * plain tests cover opening, the main bundle and its scopes. Module answers and the main folder
 * belong to the whole process, so cases use fresh names where an answer would be remembered, and
 * change the main folder within a scope.
 */
#include "platform/bundle/Bundle.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/core/Environment.hpp"
#include "platform/store/tests/StoreTestSupport.hpp"
#include "testing/ProcessWide.hpp"

namespace fs = std::filesystem;
using platform::bundle::Bundle;
using platform::bundle::MissingBundle;

namespace {

void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the caller reads it. An existing file is replaced.
    std::ofstream(p, std::ios::binary) << text;
}

// Four candidate folders, each able to hold "<name>.bundle" with a marker naming its place.
class BundleLookupTest : public ::testing::Test {
protected:
    fs::path dir(const char* place) { return tmp.path() / place; }
    void plant(const char* place, const std::string& name) {
        // The marker holds the place itself: plant("library", "Lib") writes "library" to
        // library/Lib.bundle/where.txt, which whereOf reads back for comparison.
        writeFile(dir(place) / (name + ".bundle") / "where.txt", place);
    }
    // A null bundle gives "none", while a bundle without a marker falls back to empty Data, so the
    // two failures can be told apart.
    std::string whereOf(const std::shared_ptr<Bundle>& b) {
        if (!b)
            return "none";
        return b->contents("where", "txt").value_or(platform::Data()).toString();
    }
    // Also creates the four folders, which is why some cases call it and drop the result: without
    // main/Resources on disk the main bundle would have no resource path.
    Bundle::Search search() {
        Bundle::Search s;
        s.override_ = dir("override");
        s.mainResources = dir("main/Resources");
        s.libraryResources = dir("library");
        s.mainBundle = dir("main");
        for (const char* p : {"override", "main/Resources", "library", "main"})
            fs::create_directories(dir(p));
        return s;
    }
    // Module bundles are looked up once per process: a case names one no earlier case (nor an
    // earlier pass of a repeated run) asked for, so it starts from no cached answer.
    static std::string unseen(const std::string& name) {
        // Counts across the whole process, so a repeated run asks for "Velk_Once_2" where an
        // earlier one asked for a lower number.
        static int runs = 0;
        return name + "_" + std::to_string(++runs);
    }
    // What a case sets of the main bundle goes back with the scope.
    void SetUp() override { mainBundle_.emplace(testing::scopedMainBundle(std::nullopt)); }
    void TearDown() override { mainBundle_.reset(); }
    // The environment of a case, put back when it ends.
    void useEnvironment(std::map<std::string, std::string> variables) {
        // A second call in one case changes the variables within the scope already held, rather
        // than opening another scope on top of it.
        if (environment_)
            environment_->set(std::make_shared<platform::FixedEnvironment>(std::move(variables)));
        else
            environment_.emplace(testing::scopedProcessEnvironment(std::move(variables)));
    }
    // Declared first and so destroyed last: the environment scope ends while the folders still
    // exist.
    platform::store::testsupport::TempFolder tmp;
    std::optional<testing::ScopedProcessEnvironment> environment_;
    std::optional<testing::ScopedMainBundle> mainBundle_;
};

TEST_F(BundleLookupTest, CandidatesAreTriedInOrder) {
    struct Case {
        const char* name;
        std::vector<const char*> holders;
        const char* expected;
    };
    // Each row takes away the winner of the row before, so the expected place is the first holder
    // left, down to no holder at all.
    const Case cases[] = {
        {"override wins over all", {"override", "main/Resources", "library", "main"}, "override"},
        {"then the main resources", {"main/Resources", "library", "main"}, "main/Resources"},
        {"then the library's resources", {"library", "main"}, "library"},
        {"then the main bundle folder", {"main"}, "main"},
        {"nowhere", {}, "none"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Folders planted for earlier rows stay on disk. With one shared name, the second row
        // would still find the override copy of the first.
        std::string name = "Lib_" + std::to_string(n++);
        auto s = search();
        for (const char* h : c.holders)
            plant(h, name);
        EXPECT_EQ(whereOf(Bundle::find(name, s)), c.expected);
    }
}

TEST_F(BundleLookupTest, AbsentAndMissingCandidatesAreSkipped) {
    auto s = search();
    plant("main", "Lib");
    s.override_ = tmp.path() / "does-not-exist";
    s.mainResources.reset();
    s.libraryResources.reset();
    // The override folder does not exist but still counts, since candidates drops unset and empty
    // paths without looking at the disk. With the main folder that makes two; find passes over the
    // first when open returns null.
    EXPECT_EQ(s.candidates().size(), 2u);
    EXPECT_EQ(whereOf(Bundle::find("Lib", s)), "main");
    // A file in place of the bundle folder does not open.
    writeFile(dir("override") / "File.bundle", "not a folder");
    s.override_ = dir("override");
    EXPECT_EQ(Bundle::find("File", s), nullptr);
    // A name that would leave the candidate folder is refused.
    plant("library", "x");
    // override/../library/x.bundle does exist on disk, so a null answer must come from the check
    // on the name and not from a missing folder.
    EXPECT_EQ(Bundle::find("../library/x", s), nullptr);
}

TEST_F(BundleLookupTest, TheCurrentSearchReadsTheEnvironmentAndTheMainBundle) {
    auto s = search();
    Bundle::setMainBundlePath(dir("main"));
    useEnvironment({{"PACKAGE_RESOURCE_BUNDLE_URL", dir("override").string()}});
    auto current = Bundle::Search::current(dir("library"));
    EXPECT_EQ(current.candidates(),
              (std::vector<fs::path>{dir("override"), dir("main/Resources"), dir("library"), dir("main")}));
    // Without the variable and a library folder of its own, the library's resources are the main ones.
    useEnvironment({});
    current = Bundle::Search::current();
    EXPECT_EQ(current.candidates(),
              (std::vector<fs::path>{dir("main/Resources"), dir("main/Resources"), dir("main")}));
}

TEST_F(BundleLookupTest, ModuleBundlesAreFoundOncePerProcess) {
    search();
    Bundle::setMainBundlePath(dir("main"));
    const auto name = unseen("Velk_Once");
    plant("main/Resources", name);
    std::vector<std::shared_ptr<Bundle>> seen(8);
    std::vector<std::thread> threads;
    // i is captured by value because the loop changes it while threads run. Each thread writes its
    // own element, and the joins come before any read, so seen needs no lock.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { seen[i] = Bundle::module(name, MissingBundle::fatal); });
    for (auto& t : threads)
        t.join();
    // Without this, eight null answers would equal one another and pass the loop below.
    ASSERT_TRUE(seen[0]);
    for (const auto& b : seen)
        EXPECT_EQ(b, seen[0]);
    // A later copy in the override folder does not change the answer.
    plant("override", name);
    useEnvironment({{"PACKAGE_RESOURCE_BUNDLE_URL", dir("override").string()}});
    // A fresh search would try the override folder first and return a new object, so the same
    // pointer shows the answer came from the slot.
    EXPECT_EQ(Bundle::module(name, MissingBundle::fatal), seen[0]);
}

TEST_F(BundleLookupTest, AMissingBundleGivesItsDiagnosticOnceAndNone) {
    search();
    Bundle::setMainBundlePath(dir("main"));
    // A name already missed in this process would print nothing, and the captured text would be
    // empty.
    const auto name = unseen("VelkAnalytics_Missing");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Bundle::module(name, MissingBundle::diagnostic), nullptr);
    // The message is written inside the one search, so this second call answers null silently.
    EXPECT_EQ(Bundle::module(name, MissingBundle::diagnostic), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "unable to find bundle named " + name + "\n");
}

TEST_F(BundleLookupTest, AMissingBundleStopsTheProgramWhereItMustExist) {
    search();
    Bundle::setMainBundlePath(dir("main"));
    // This style runs the test program anew for the child instead of going on from a fork, which
    // matters in a process that also starts threads. The lookup happens in the child, so the
    // parent keeps no slot and a fixed name can be used again.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Bundle::module("PlumeComponents_Missing", MissingBundle::fatal),
                 "unable to find bundle named PlumeComponents_Missing");
}

// ---- resources ----

class BundleResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = tmp.path() / "Pkg.bundle";
        writeFile(root / "Assets" / "FontTable.json", "[]");
        writeFile(root / "Play_tovix.json", "{}");
        // The length is given because the text starts with a zero byte; taken as a plain C string
        // it would be empty.
        writeFile(root / "Assets" / "Fonts" / "velkserif-bold.otf", std::string("\0OTF", 4));
        // A folder with a file's name, to show that path accepts regular files and nothing else.
        fs::create_directories(root / "Folder.json");
        writeFile(tmp.path() / "secret.txt", "outside");
        bundle = Bundle::open(root);
        // A fatal failure in SetUp keeps the test body from running, so the cases may use bundle
        // without checking it.
        ASSERT_TRUE(bundle);
    }
    platform::store::testsupport::TempFolder tmp;
    fs::path root;
    std::shared_ptr<Bundle> bundle;
};

TEST_F(BundleResourceTest, ResourcesAreFoundByNameExtensionAndSubfolder) {
    struct Case {
        const char* name;
        const char* ext;
        const char* sub;
        std::optional<std::string> expected; // relative to the bundle
    };
    // The first five rows find a file. The others miss for different reasons: path does not look
    // into subfolders by itself, Folder.json is a folder, and the "../secret" and ".." rows point
    // at a file that exists, so they fail on the name check alone.
    const Case cases[] = {
        {"FontTable.json", "", "Assets", "Assets/FontTable.json"},
        {"FontTable", "json", "Assets", "Assets/FontTable.json"},
        {"Play_tovix", ".json", "", "Play_tovix.json"},
        {"Play_tovix", "json", "", "Play_tovix.json"},
        {"velkserif-bold.otf", "", "Assets/Fonts", "Assets/Fonts/velkserif-bold.otf"},
        {"FontTable.json", "", "", std::nullopt},
        {"Missing", "json", "", std::nullopt},
        {"Folder", "json", "", std::nullopt},
        {"", "", "", std::nullopt},
        {"../secret", "txt", "", std::nullopt},
        {"secret.txt", "", "..", std::nullopt},
        {"secret.txt", "", "Assets/../..", std::nullopt},
        {"/etc/hostname", "", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "|" + c.ext + "|" + c.sub);
        auto p = bundle->path(c.name, c.ext, c.sub);
        if (c.expected) {
            // Stops the test before the next line would read an empty optional.
            ASSERT_TRUE(p);
            EXPECT_EQ(*p, root / *c.expected);
        } else {
            EXPECT_FALSE(p);
        }
    }
}

TEST_F(BundleResourceTest, ContentsAreTheFilesBytes) {
    EXPECT_EQ(bundle->contents("velkserif-bold.otf", "", "Assets/Fonts"),
              platform::Data::fromString(std::string("\0OTF", 4)));
    EXPECT_FALSE(bundle->contents("nothing.otf", "", "Assets/Fonts"));
}

TEST(BundleTest, OpenNeedsAFolder) {
    EXPECT_EQ(Bundle::open("/nonexistent/x.bundle"), nullptr);
    EXPECT_EQ(Bundle::open(""), nullptr);
}

TEST(BundleTest, TheMainBundleKeepsItsResourcesBesideTheExecutable) {
    platform::store::testsupport::TempFolder tmp;
    auto realMain = Bundle::main();
    // Holds while no override is in force, so tests that set one must put it back.
    EXPECT_EQ(realMain->bundlePath(), fs::read_symlink("/proc/self/exe").parent_path());

    auto scope = testing::scopedMainBundle(tmp.path());
    auto main = Bundle::main();
    // This object is kept for the checks that follow. It sees Resources once the folder appears
    // because resourcePath asks the disk at each call.
    EXPECT_FALSE(main->resourcePath()) << "no Resources folder yet";
    EXPECT_FALSE(main->bundleIdentifier());
    writeFile(tmp.path() / "Resources" / "Info.plist",
              "<plist><dict><key>CFBundleIdentifier</key><string>org.velk.tovix</string>"
              "<key>CFBundleShortVersionString</key><string>1.2</string></dict></plist>");
    writeFile(tmp.path() / "Resources" / "Settings.bundle" / "Root.plist", "<plist><dict/></plist>");
    // "hello" stands in en.lproj alone and "bye" in the top table alone, so finding "hello" means
    // the search went on past a table that lacks it.
    writeFile(tmp.path() / "Resources" / "en.lproj" / "Localizable.strings", "\"hello\" = \"Hello\";");
    writeFile(tmp.path() / "Resources" / "Localizable.strings", "\"bye\" = \"Goodbye\";");
    EXPECT_EQ(main->resourcePath(), tmp.path() / "Resources");
    EXPECT_EQ(main->bundleIdentifier(), "org.velk.tovix");
    EXPECT_EQ(main->objectForInfoDictionaryKey("CFBundleShortVersionString"), platform::AnyValue("1.2"));
    EXPECT_FALSE(main->objectForInfoDictionaryKey("CFBundleVersion"));
    // The info is kept between calls; a file written anew is read anew.
    writeFile(tmp.path() / "Resources" / "Info.plist",
              "<plist><dict><key>CFBundleIdentifier</key><string>org.velk.other</string></dict></plist>");
    EXPECT_EQ(main->bundleIdentifier(), "org.velk.other");
    EXPECT_FALSE(main->objectForInfoDictionaryKey("CFBundleShortVersionString"));

    auto settings = main->subBundle("Settings");
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->path("Root", "plist"));
    EXPECT_FALSE(main->subBundle("Nope"));

    EXPECT_EQ(main->localizedString("bye"), "Goodbye");
    EXPECT_EQ(main->localizedString("hello"), "Hello");
    EXPECT_EQ(main->localizedString("missing.key"), "missing.key");
    EXPECT_EQ(main->localizedString("missing.key", "Shown"), "Shown");
    // There is no "Other" table and the given value is empty, so the key itself comes back.
    EXPECT_EQ(main->localizedString("hello", "", "Other"), "hello");
}

// Fixtures hold the main bundle in a scope; the one that ends gives back the folder it found,
// a test's as well as the executable's.
TEST(BundleTest, AScopedMainBundleGivesBackTheFolderItFound) {
    platform::store::testsupport::TempFolder tmp;
    const auto executableFolder = fs::read_symlink("/proc/self/exe").parent_path();
    {
        auto outer = testing::scopedMainBundle(tmp.path() / "outer");
        {
            auto inner = testing::scopedMainBundle(tmp.path() / "inner");
            EXPECT_EQ(Bundle::main()->bundlePath(), tmp.path() / "inner");
            // None means the executable's folder, not the outer scope's: clearing the override
            // does not step back one level.
            inner.set(std::nullopt);
            EXPECT_EQ(Bundle::main()->bundlePath(), executableFolder);
        }
        // The inner scope puts back the folder it found at its start, although it was set to none
        // in the meantime.
        EXPECT_EQ(Bundle::main()->bundlePath(), tmp.path() / "outer");
    }
    EXPECT_EQ(Bundle::main()->bundlePath(), executableFolder);
}

} // namespace
