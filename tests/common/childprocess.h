#ifndef JORVINT_TESTS_CHILDPROCESS_H
#define JORVINT_TESTS_CHILDPROCESS_H

#include <functional>

#include <sys/types.h>

/// Forked children for tests that need another process: a second writer, a
/// writer to kill, or a body that runs with fewer rights.
namespace ChildProcess {

/// Forks a child that runs @p body and _exit()s with its result (99 when
/// @p unprivileged and it could not drop to "nobody": root ignores permission
/// bits). A child that hangs is ended by an alarm after 30 seconds.
pid_t start(const std::function<int()> &body, bool unprivileged = false);

/// The child's exit status, or -1 when it did not exit normally.
int wait(pid_t pid);

/// start() and wait() in one.
int run(const std::function<int()> &body, bool unprivileged = false);

} // namespace ChildProcess

#endif
