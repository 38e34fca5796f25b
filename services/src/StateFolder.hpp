#pragma once
// Where the services and the app keep what a viewer did between runs when no folder is given:
// below the user's state folder ($XDG_STATE_HOME, else ~/.local/state), never a shared /tmp.
#include <filesystem>
#include <optional>
#include <string>

namespace services {

// <state home>/<name>; the system's temporary folder only when neither variable is set.
std::filesystem::path defaultStateFolder(const std::string& name);

// Replaces the file with text, readable and writable by its owner only (0600): written whole
// beside it and moved over it, so a stop mid-write leaves the last content. A folder it has to
// make is the owner's only (0700). False when it could not be written (the old file stays).
bool writeOwnerOnly(const std::filesystem::path& file, const std::string& text);

// Moves the file aside to "<file>.unreadable.<n>", the first n not taken, never over a copy put
// aside before. The name it now has, or none when it could not be moved.
std::optional<std::filesystem::path> putAside(const std::filesystem::path& file);

// The one owner of a state folder at a time: an advisory lock (flock) on the folder's
// "in-use.lock", held from take() until release() or the object's end, and never longer than
// the process (the kernel drops it when the process ends, a crash included). The lock belongs to
// this object, not to the process: a second owner in the same process is refused as one in
// another process is. The file holds the owner's process id, for the refusal's message.
class FolderLock {
public:
    enum class Taken {
        taken,
        // Another owner holds the folder.
        inUse,
        // The folder can be written but its lock file cannot be opened or locked (it is a
        // directory, another user's file, a loop of links): going on would let a second owner
        // in as well, so the caller refuses as for one in use; refusal() says why.
        refused,
        // The folder cannot be written at all (it cannot be made, is read-only): whatever the
        // caller writes there first fails and says why.
        unlockable,
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the folder, made owner-only (0700) when it is missing; on inUse, holder is the
    // owner's process id as it wrote it (empty when unknown).
    Taken take(const std::filesystem::path& folder, std::string* holder = nullptr);
    void release();
    bool held() const { return fd_ >= 0; }
    // After a take() that answered refused: "cannot lock <folder>/in-use.lock: <reason>".
    const std::string& refusal() const { return refusal_; }

private:
    int fd_ = -1;
    std::string refusal_;
};

} // namespace services
