#include "Platform/SingleInstance.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Corvane::Platform {

namespace {

// The socket lives in the abstract namespace, so a copy that died leaves no file behind. Its name is
// taken from the folder, so that every folder (every user, every test) has a socket of its own.
sockaddr_un SocketAddress(const std::string& folder, const std::string& name, socklen_t& length)
{
    uint64_t hash = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : folder) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[80];
    const int written = std::snprintf(text, sizeof text, "%.40s-%016llx", name.c_str(),
                                      static_cast<unsigned long long>(hash));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, text, size_t(written));
    length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(written));
    return address;
}

void AskToRaise(const std::string& folder, const std::string& name)
{
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return;
    socklen_t length = 0;
    const sockaddr_un address = SocketAddress(folder, name, length);
    // A first copy that is still starting may not listen yet; its window comes up anyway.
    if (connect(s, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        const char request = 'r';
        [[maybe_unused]] ssize_t sent = send(s, &request, 1, MSG_NOSIGNAL);
    }
    close(s);
}

int Listen(const std::string& folder, const std::string& name)
{
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0)
        return -1;
    socklen_t length = 0;
    const sockaddr_un address = SocketAddress(folder, name, length);
    if (bind(s, reinterpret_cast<const sockaddr*>(&address), length) != 0 || listen(s, 4) != 0) {
        close(s);
        return -1;
    }
    return s;
}

} // namespace

SingleInstance::Claim SingleInstance::Acquire(const std::string& folder, const std::string& name,
                                              std::unique_ptr<SingleInstance>& out)
{
    out.reset();
    if (folder.empty())
        return Claim::Unavailable;
    const std::string path = folder + "/" + name + ".lock";
    const int lock = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        return Claim::Unavailable;
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        close(lock);
        if (!taken)
            return Claim::Unavailable;
        AskToRaise(folder, name);
        return Claim::Running;
    }
    out.reset(new SingleInstance(lock, Listen(folder, name)));
    return Claim::First;
}

SingleInstance::~SingleInstance()
{
    if (mListener >= 0)
        close(mListener);
    // Closing the file releases the lock.
    close(mLockFile);
}

bool SingleInstance::TakeRaiseRequest()
{
    if (mListener < 0)
        return false;
    bool asked = false;
    for (;;) {
        const int client = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            break;
        asked = true;
        close(client);
    }
    return asked;
}

} // namespace Corvane::Platform
