/*
 * Runs a function in a forked child and turns the way it ended into a number for the parent.
 */
#include "childprocess.h"

#include <cerrno>
#include <cstdio>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool dropPrivileges()
{
    if (geteuid() != 0)
        return true;
    const uid_t nobody = 65534;
    // The user id goes last: once it is given up, the process may no longer change its groups.
    return setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0;
}

} // namespace

namespace ChildProcess {

pid_t start(const std::function<int()> &body, bool unprivileged)
{
    // Unflushed output would be written twice, once by each process.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(30);
        // _exit() skips the exit handlers inherited from the parent.
        _exit(unprivileged && !dropPrivileges() ? 99 : body());
    }
    return pid;
}

int wait(pid_t pid)
{
    if (pid < 0)
        return -1;
    int status = 0;
    // A signal can interrupt the wait, which is then repeated.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int run(const std::function<int()> &body, bool unprivileged)
{
    return wait(start(body, unprivileged));
}

} // namespace ChildProcess
