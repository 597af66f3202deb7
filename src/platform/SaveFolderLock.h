#pragma once
// One running game per save folder. Two instances on the same folder would
// each write from their own cached balances and undo the other's progress, so
// the game holds an exclusive lock on a file in the folder for as long as it
// runs. The lock belongs to the open file: closing it, the process ending or
// the process being killed all release it, so no stale lock is ever left.
#include <filesystem>
#include <string>
#include <string_view>

namespace bellhop {

class SaveFolderLock {
public:
    static constexpr std::string_view FileName = "save.lock";

    enum class Status {
        Held,         // this object holds the folder
        InUse,        // another open lock holds it (another game, or another object here)
        Unavailable,  // no lock can be taken there (no folder, read-only, no locking)
        Released      // held, then let go
    };

    // Creates the folder if missing and tries once, without waiting.
    explicit SaveFolderLock(std::filesystem::path folder);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    Status GetStatus() const { return status_; }
    bool Held() const { return status_ == Status::Held; }
    const std::filesystem::path& Folder() const { return folder_; }
    // Why the lock is not held, for the log: names the folder (and the
    // holder's process id when the lock file tells it).
    const std::string& Problem() const { return problem_; }

    // Lets go early; the destructor does it otherwise. The file stays: removing
    // it would let a later game lock a new file while another still holds the old one.
    void Release();

private:
    std::filesystem::path folder_;
    int fd_ = -1;
    Status status_ = Status::Unavailable;
    std::string problem_;
};

}  // namespace bellhop
