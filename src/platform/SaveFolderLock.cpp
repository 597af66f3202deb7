#include "platform/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace bellhop {
namespace {

// The holder writes its process id into the file; a refused game names it.
std::string HolderOf(int fd) {
    char buffer[32] = {};
    const ssize_t got = pread(fd, buffer, sizeof buffer - 1, 0);
    if (got <= 0) return {};
    std::string text(buffer, static_cast<size_t>(got));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    for (char c : text) {
        if (c < '0' || c > '9') return {};
    }
    return text;
}

}  // namespace

SaveFolderLock::SaveFolderLock(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path file = folder_ / std::string(FileName);
    // Close-on-exec: a child the game starts must not keep the save locked after the game ends.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
        problem_ = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return;
    }
    // flock belongs to this open file, not to the process: a second lock in
    // the same process is refused too, and the kernel drops it with the file.
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            status_ = Status::InUse;
            const std::string holder = HolderOf(fd_);
            problem_ = "the save folder " + folder_.string() + " is in use by another running game" +
                       (holder.empty() ? std::string() : " (process " + holder + ")");
        } else {
            problem_ = "cannot lock " + file.string() + ": " + std::strerror(error);
        }
        ::close(fd_);
        fd_ = -1;
        return;
    }
    status_ = Status::Held;
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Only a hint for the next game's message; the lock works without it.
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
    }
}

SaveFolderLock::~SaveFolderLock() { Release(); }

void SaveFolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor of the file releases its lock
    fd_ = -1;
    status_ = Status::Released;
}

}  // namespace bellhop
