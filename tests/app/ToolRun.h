#pragma once
// Runs one of the command-line tools as a user would, in a child process:
// arguments, working folder, environment, standard input and a file size
// limit as given; standard output, standard error and the exit status back.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

struct TToolRun {
    int status = -1;  // the exit status, or -1 when the tool died by a signal
    std::string out, err;
    bool timedOut = false;  // killed for taking longer than the call allowed
};

struct TToolCall {
    std::vector<std::string> args;  // the program first
    std::string folder;  // the working folder; empty keeps the test's
    std::map<std::string, std::optional<std::string>> env;  // set, or removed when empty
    std::string input;  // a file for standard input; empty gives /dev/null
    rlim_t fileSizeLimit = RLIM_INFINITY;  // the largest file the tool may write, in bytes
    int timeoutMs = -1;  // how long the tool may take before it is killed; -1: as long as it takes
};

inline TToolRun runTool(const TToolCall& call)
{
    int outPipe[2], errPipe[2];
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        const int in = ::open(call.input.empty() ? "/dev/null" : call.input.c_str(), O_RDONLY);
        ::dup2(in, 0);
        if (!call.folder.empty() && ::chdir(call.folder.c_str()) != 0) ::_exit(126);
        for (const auto& [name, value] : call.env) value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        // A write past the limit fails with EFBIG instead of killing the tool.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{call.fileSizeLimit, call.fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<char*> argv;
        for (const std::string& a : call.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    TToolRun run;
    pollfd fds[] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* texts[] = {&run.out, &run.err};
    for (int open = 2; open > 0;) {
        if (::poll(fds, 2, call.timeoutMs) == 0) {
            // A tool that hangs is killed, so that the test fails instead of hanging too.
            ::kill(pid, SIGKILL);
            run.timedOut = true;
            for (pollfd& fd : fds)
                if (fd.fd >= 0) ::close(fd.fd);
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            ::close(fds[i].fd);
            fds[i].fd = -1;
            --open;
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
