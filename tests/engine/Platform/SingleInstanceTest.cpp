/*
 * Tests that SingleInstance::Acquire gives the first caller in a folder the lock and a
 * SingleInstance object. A later caller in another process gets Running with no object, and its
 * start shows once through TakeRaiseRequest on the holder. Releasing the holder frees the lock,
 * and an empty or missing folder gives Unavailable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "Platform/SingleInstance.h"

using namespace Corvane::Platform;

TEST(SingleInstance, TheFirstHoldsTheLockALaterStartAsksItToComeForwardAndTheLockEndsWithIt)
{
    std::filesystem::create_directories("instance");
    const std::string folder = std::filesystem::absolute("instance").string();
    std::unique_ptr<SingleInstance> first;
    ASSERT_EQ(SingleInstance::Acquire(folder, "game", first), SingleInstance::Claim::First);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->TakeRaiseRequest());

    // A second start in another process finds the lock taken and asks the first to come forward.
    const pid_t child = fork();
    // The child exits with 0 only when it was told Running and handed no object.
    if (child == 0) {
        std::unique_ptr<SingleInstance> second;
        const bool running = SingleInstance::Acquire(folder, "game", second) == SingleInstance::Claim::Running;
        _exit(running && !second ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(first->TakeRaiseRequest());
    // The request is consumed when taken, so a second call returns false.
    EXPECT_FALSE(first->TakeRaiseRequest()); // one request, heard once

    // Another folder is another game's lock.
    std::filesystem::create_directories("instance/other");
    std::unique_ptr<SingleInstance> other;
    // Locks are kept per folder, so a lock in a subfolder does not collide with the one already
    // held.
    EXPECT_EQ(SingleInstance::Acquire(folder + "/other", "game", other), SingleInstance::Claim::First);

    // Releasing the holder frees the lock, so the next Acquire in the same folder is First again.
    first.reset();
    std::unique_ptr<SingleInstance> again;
    EXPECT_EQ(SingleInstance::Acquire(folder, "game", again), SingleInstance::Claim::First);
    std::unique_ptr<SingleInstance> none;
    EXPECT_EQ(SingleInstance::Acquire("", "game", none), SingleInstance::Claim::Unavailable);
    EXPECT_EQ(SingleInstance::Acquire(folder + "/missing", "game", none), SingleInstance::Claim::Unavailable);
    EXPECT_EQ(none, nullptr);
}
