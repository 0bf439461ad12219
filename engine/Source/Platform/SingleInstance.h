#pragma once
// Lets one copy of a program run per user: the first start holds a lock on a file in its per-user folder
// and listens on a small local socket; a later start finds the lock taken, asks the first through the
// socket to bring its window forward, and ends.

#include <memory>
#include <string>

namespace Corvane::Platform {

class SingleInstance {
public:
    enum class Claim {
        First,       // this process holds the lock
        Running,     // another process holds it and has been asked to come forward
        Unavailable, // the lock cannot be used (no folder, no lock file): run without the guard
    };

    // Takes the lock "<folder>/<name>.lock". Only with First is out set; the lock lasts as long as it.
    static Claim Acquire(const std::string& folder, const std::string& name, std::unique_ptr<SingleInstance>& out);
    ~SingleInstance();

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when a later start asked since the last call; never waits.
    bool TakeRaiseRequest();

private:
    SingleInstance(int lockFile, int listener) : mLockFile(lockFile), mListener(listener) {}

    int mLockFile = -1;
    int mListener = -1; // -1 when the socket could not be opened: requests are then not heard
};

} // namespace Corvane::Platform
