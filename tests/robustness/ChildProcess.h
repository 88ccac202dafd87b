#pragma once
// Faults that must not touch the test process itself (a file size limit, a
// user without rights) are set up in a forked child; it hands back one line
// of text, or the reason it failed.
#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

// Root reads and writes whatever the permissions say; a child that tests
// them runs as "nobody".
inline void loseRootRights()
{
    if (::geteuid() != 0) return;
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) throw std::runtime_error("cannot become nobody");
}

// Runs body() in a child process and returns what it returned. A child that
// throws, or dies by a signal, yields a text saying so, which no test expects.
template <class F>
std::string inChild(F&& body)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::string("pipe: ") + std::strerror(errno);
    const pid_t pid = ::fork();
    if (pid < 0) return std::string("fork: ") + std::strerror(errno);
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string result;
        try {
            result = body();
        } catch (const std::exception& e) {
            result = std::string("the child threw: ") + e.what();
        }
        const char* p = result.data();
        for (std::size_t left = result.size(); left > 0;) {
            const ssize_t n = ::write(pipeFds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        ::_exit(0);  // no atexit handlers, no second run of the parent's cleanup
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return text + "[the child died by signal " + std::to_string(WTERMSIG(status)) + "]";
    return text;
}
