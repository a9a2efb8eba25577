/*
 * Runs other programs as children through posix_spawn and collects their exit codes with waitpid.
 * Spawn returns a process id that the caller passes to Reap, to poll, or to Wait, to block. A
 * child's status can be collected once, so asking again after a code was returned gives -1. Under
 * Emscripten the three calls just return -1.
 */
#include "platform/Process.h"

#include <filesystem>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

#include "platform/Log.h"

namespace Process {
std::string SelfPath() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

#ifdef __EMSCRIPTEN__
int Spawn(const std::vector<std::string>&, const std::string&) { return -1; }
std::optional<int> Reap(int) { return -1; }
int Wait(int) { return -1; }
#else
int Spawn(const std::vector<std::string>& argv, const std::string& outputFile) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.empty() ? "/dev/null" : outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Runs after descriptor 1 is opened, so errors share that file and its write position.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warning("process: cannot start " + argv[0]);
        return -1;
    }
    return int(pid);
}

namespace {
int Code(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
}  // namespace

std::optional<int> Reap(int pid) {
    int status = 0;
    const pid_t done = waitpid(pid_t(pid), &status, WNOHANG);
    // With WNOHANG, 0 means the child exists but has not ended.
    if (done == 0) return std::nullopt;
    if (done < 0) return -1;  // not our child (any more): nothing to wait for
    return Code(status);
}

int Wait(int pid) {
    int status = 0;
    if (waitpid(pid_t(pid), &status, 0) < 0) return -1;
    return Code(status);
}
#endif
}  // namespace Process
