// Programs a test starts beside the game: shell commands run to the end (the installer, the desktop's
// validators, the X tools), and children started in the background with an environment and, for a test
// run as root, another user of their own.
//
//   CommandResult r = RunCommand("desktop-file-validate 'x.desktop'");   // status and stdout+stderr
//   if (!HaveTool("xprop")) GTEST_SKIP() << "xprop is not installed";
//   ChildOptions o;
//   o.argv = {"/p/bin/velkaro", "--headless"};
//   o.env = {"HOME=/tmp/h"};
//   o.asNobody = true;
//   int status = StartChild(o).Wait();                                 // 128 + signal when killed
//
// A Child still running when it goes out of scope is ended (SIGTERM, then SIGKILL).
//
// A child runs with the parent's environment, `unset` taken out and `env` laid over it; its output goes
// to `out` and `err` (files; /dev/null when empty), it starts in `folder` when one is given, and it is
// killed by SIGALRM after its timeout. `asNobody` runs it as the unprivileged user nobody (65534) when the
// test runs as root, whose writes no file mode stops; otherwise as the test's own user.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

struct CommandResult {
    int status = -1;
    std::string output; // stdout and stderr together
};

inline CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// Quoted for the shell, whatever the path holds.
inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline bool HaveTool(const std::string& name) {
    return RunCommand("command -v " + ShellQuoted(name)).status == 0;
}

constexpr uid_t NOBODY = 65534;

inline bool RunningAsRoot() {
    return geteuid() == 0;
}

struct ChildOptions {
    std::vector<std::string> argv;
    std::vector<std::string> env;   // NAME=VALUE, laid over the parent's
    std::vector<std::string> unset; // names taken out of the parent's
    std::string folder;             // the working directory; empty: the parent's
    std::string out, err;           // files for stdout and stderr; empty: /dev/null
    bool asNobody = false;
    unsigned timeoutSeconds = 300;
};

class Child {
public:
    explicit Child(pid_t pid = -1) : pid_(pid) {}
    Child(Child&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
    Child& operator=(Child&& other) noexcept {
        std::swap(pid_, other.pid_);
        return *this;
    }
    // A child left running is asked to end (an X server then takes its lock file with it), and killed
    // when it does not within a few seconds.
    ~Child() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 60; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) != 0) return;
            usleep(50000);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    bool Started() const { return pid_ > 0; }
    // True once the child has ended, which it then is reaped for.
    bool Ended() {
        if (pid_ <= 0) return true;
        if (waitpid(pid_, nullptr, WNOHANG) == 0) return false;
        pid_ = -1;
        return true;
    }
    pid_t Pid() const { return pid_; }

    // The exit status, 128 + signal when killed, −1 when there was no child.
    int Wait() {
        if (pid_ <= 0) return -1;
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_;
};

inline bool NameIsOneOf(const std::string& entry, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (entry.compare(0, name.size() + 1, name + "=") == 0) return true;
    return false;
}

inline Child StartChild(const ChildOptions& o) {
    // Everything the child needs is made before fork: between fork and exec it only makes system calls.
    std::vector<std::string> names = o.unset;
    for (const std::string& e : o.env) names.push_back(e.substr(0, e.find('=')));
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (!NameIsOneOf(*e, names)) environment.push_back(*e);
    environment.insert(environment.end(), o.env.begin(), o.env.end());
    std::vector<char*> envp, argv;
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    for (const std::string& a : o.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string out = o.out.empty() ? "/dev/null" : o.out, err = o.err.empty() ? "/dev/null" : o.err;
    const bool dropToNobody = o.asNobody && RunningAsRoot();

    pid_t pid = fork();
    if (pid != 0) return Child(pid);
    int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (outFd < 0 || errFd < 0 || (!o.folder.empty() && chdir(o.folder.c_str()) != 0)) _exit(127);
    dup2(outFd, 1);
    dup2(errFd, 2);
    if (dropToNobody && (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) _exit(126);
    alarm(o.timeoutSeconds);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
}
