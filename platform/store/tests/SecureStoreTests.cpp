/*
 * Exercises a store that keeps text and byte items in one private file, working on real files in a
 * temporary folder. Tests open it through openFile with a path of their own, or through
 * standard(), which takes its place from the folder given to UserDefaults::setDataFolder, so that
 * call has to come first. Results are checked through the store's readers and also on disk, by
 * mode, content and leftover files. A refused change returns false and must leave the earlier
 * items readable.
 */
#include "platform/store/SecureStore.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "platform/store/UserDefaults.hpp"
#include "platform/store/WriteFaults.hpp"
#include "platform/store/tests/StoreTestSupport.hpp"

using platform::Data;
using platform::store::SecureStore;

namespace {

// lstat looks at the entry itself and does not follow a symlink. The mask keeps the nine
// permission bits and drops the file type. If lstat fails, the expectation fails and the zeroed
// struct makes the result 0.
mode_t modeOf(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

// A file that cannot be opened reads as an empty string.
std::string contentsOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SecureStoreTest : public ::testing::Test {
protected:
    platform::store::testsupport::TempFolder folder;
};

TEST_F(SecureStoreTest, ItemsAreKeptInAnOwnerOnlyFileInAnOwnerOnlyFolder) {
    platform::store::UserDefaults::setDataFolder(folder.path());
    auto store = SecureStore::standard();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->path(), folder.path() / "secure" / "secrets");
    ASSERT_TRUE(store->set(std::string("s3cr3t-token"), "profileUserToken"));
    EXPECT_EQ(modeOf(store->path().parent_path()), 0700u);
    EXPECT_EQ(modeOf(store->path()), 0600u);
    EXPECT_EQ(store->string("profileUserToken"), "s3cr3t-token");
    // No temporary file is left beside it.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(store->path().parent_path()))
        files += e.path().filename().string().starts_with("secrets.tmp") ? 1 : 0;
    EXPECT_EQ(files, 0);
}

TEST_F(SecureStoreTest, LaxModesAreNarrowedToTheOwner) {
    auto dir = folder.path() / "lax";
    std::filesystem::create_directory(dir);
    ::chmod(dir.c_str(), 0755);
    // Opening alone has to narrow the folder from 0755 to 0700, before any item is written.
    auto store = SecureStore::openFile(dir / "secrets");
    ASSERT_TRUE(store);
    EXPECT_EQ(modeOf(dir), 0700u);
    ASSERT_TRUE(store->set(std::string("x"), "k"));
    ::chmod(store->path().c_str(), 0644);
    // The file mode was widened after the write, so it is this read that has to bring it back to
    // 0600.
    EXPECT_EQ(store->string("k"), "x");
    EXPECT_EQ(modeOf(store->path()), 0600u);
}

TEST_F(SecureStoreTest, ItemsSurviveAReopenAndKeepTheirKind) {
    auto file = folder.path() / "s" / "secrets";
    {
        // The first handle is released at the end of this block, before the file is opened again,
        // so the checks below rest on what was saved.
        auto store = SecureStore::openFile(file);
        ASSERT_TRUE(store);
        store->set(std::string("secret"), "text");
        store->set(Data(std::vector<std::uint8_t>{0, 1, 2}), "bytes");
        store->set(std::string("gone"), "removed");
        store->remove("removed");
        EXPECT_TRUE(store->remove("never-there"));
    }
    auto store = SecureStore::openFile(file);
    EXPECT_EQ(store->string("text"), "secret");
    // Kinds convert one way only: text can also be read as its bytes, but bytes give no string.
    EXPECT_EQ(store->data("text"), Data::fromString("secret"));
    EXPECT_EQ(store->data("bytes"), Data(std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_FALSE(store->string("bytes")) << "bytes do not read as text";
    EXPECT_FALSE(store->contains("removed"));
    EXPECT_EQ(store->keys().size(), 2u);
    EXPECT_TRUE(store->removeAll());
    EXPECT_TRUE(store->keys().empty());
}

TEST_F(SecureStoreTest, ReadsGoToTheFile) {
    auto file = folder.path() / "secrets";
    // Both stores are opened before the first write, so each can see the other's change only by
    // going back to the file. A copy kept by a from its own write would still give one where two
    // is expected.
    auto a = SecureStore::openFile(file);
    auto b = SecureStore::openFile(file);
    a->set(std::string("one"), "k");
    EXPECT_EQ(b->string("k"), "one");
    b->set(std::string("two"), "k");
    EXPECT_EQ(a->string("k"), "two");
}

TEST_F(SecureStoreTest, ADamagedFileReadsEmptyAndIsReplacedOnTheNextWrite) {
    auto file = folder.path() / "secrets";
    { std::ofstream(file) << "garbage"; }
    auto store = SecureStore::openFile(file);
    // Unreadable content does not make openFile fail; it shows as a store without items.
    EXPECT_FALSE(store->contains("k"));
    ASSERT_TRUE(store->set(std::string("v"), "k"));
    EXPECT_EQ(store->string("k"), "v");
    EXPECT_EQ(contentsOf(file).find("garbage"), std::string::npos);
}

TEST_F(SecureStoreTest, ASymlinkInPlaceOfTheFileIsNotFollowed) {
    auto target = folder.path() / "elsewhere";
    { std::ofstream(target) << "keep"; }
    auto file = folder.path() / "secrets";
    std::filesystem::create_symlink(target, file);
    // The link does not keep openFile from giving a store; the refusal shows in the read and the
    // write that follow.
    auto store = SecureStore::openFile(file);
    EXPECT_FALSE(store->string("k"));
    // A planted link is not ours: nothing is written through it.
    EXPECT_FALSE(store->set(std::string("v"), "k"));
    EXPECT_EQ(contentsOf(target), "keep");
}

// On a full disk every change is refused and the items stay; removing what is not there
// writes nothing, so it holds.
TEST_F(SecureStoreTest, ChangesOnAFullDiskAreRefusedAndTheItemsStay) {
    auto store = SecureStore::openFile(folder.path() / "secure" / "secrets");
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->set(std::string("old"), "token"));
    {
        // Writes fail until full is destroyed at the end of this block, and reads have to go on
        // working meanwhile.
        platform::store::ScopedWritesFail full;
        EXPECT_FALSE(store->set(std::string("new"), "token"));
        EXPECT_FALSE(store->set(Data::fromString("x"), "other"));
        EXPECT_FALSE(store->remove("token"));
        EXPECT_FALSE(store->removeAll());
        EXPECT_TRUE(store->remove("missing"));
        EXPECT_EQ(store->string("token"), "old");
    }
    EXPECT_EQ(store->keys(), std::vector<std::string>{"token"});
    // The folder must hold at least one entry, or the loop below would pass without looking at a
    // single name.
    EXPECT_TRUE(std::filesystem::directory_iterator(folder.path() / "secure") !=
                std::filesystem::directory_iterator());
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "secure"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << "a refused write leaves no part file: " << entry.path();
}

// The standard store over a folder it cannot make private holds nothing and refuses
// writes instead of being null.
TEST_F(SecureStoreTest, TheStandardStoreOverAFolderItCannotUseRefusesEverything) {
    platform::store::UserDefaults::setDataFolder(folder.path());
    { std::ofstream(folder.path() / "secure") << "not a folder"; }
    auto store = SecureStore::standard();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->set(std::string("x"), "token"));
    EXPECT_FALSE(store->contains("token"));
    // Once the obstacle is gone, the next call to standard() has to try the folder again and not
    // hand back a store that still refuses.
    std::filesystem::remove(folder.path() / "secure");
    EXPECT_TRUE(SecureStore::standard()->set(std::string("x"), "token")) << "tried again";
}

TEST_F(SecureStoreTest, AFolderThatIsNotADirectoryIsRefused) {
    auto notDir = folder.path() / "file";
    { std::ofstream(notDir) << "x"; }
    // Where standard() gives a store that refuses everything, openFile gives a null result.
    EXPECT_FALSE(SecureStore::openFile(notDir / "secrets"));
}

} // namespace
