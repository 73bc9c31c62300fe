// Start-up: from starting the program to its first frame on the screen, in a real window (run it
// under an X server, e.g. xvfb-run -a). Each run starts the desktop program afresh and times the
// moment its "First frame shown" line arrives; the first run only warms the file cache and the
// data folder. Usage: bench_startup [runs] [--against PROGRAM] [program options…] — min/median over
// the runs; with --against, runs of that program (an older build) alternate with this build's, so
// both see the same load. Never fails on time.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Figures.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double firstFrameMs = -1;  // -1: no first frame seen
    std::string inProcess;     // the program's own words on it
};

// Reads the child's standard error until the line arrives, the child ends or ten seconds pass.
Run Watch(int fd, Clock::time_point started) {
    Run run;
    std::string pending;
    const auto deadline = started + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (poll(&p, 1, std::max(left, 1)) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<size_t>(n));
        const size_t at = pending.find("First frame shown");
        if (at != std::string::npos) {
            run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            run.inProcess = pending.substr(at, pending.find('\n', at) - at);
            break;
        }
    }
    return run;
}

Run StartOnce(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const Clock::time_point started = Clock::now();
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (failed) {
        close(pipeFds[0]);
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        return {};
    }
    const Run run = Watch(pipeFds[0], started);
    kill(child, SIGTERM);  // SDL turns it into a quit: the program ends as if its window closed
    close(pipeFds[0]);
    waitpid(child, nullptr, 0);
    return run;
}

struct Program {
    std::string path;
    std::vector<double> times;
};

void Report(const Program& program) {
    if (program.times.empty()) return;
    const Figures figures = FiguresOf(program.times);
    std::printf("%s: start to first frame shown min %.1f ms, median %.1f ms over %zu runs\n", program.path.c_str(),
                figures.min, figures.median, program.times.size());
}

}  // namespace

int main(int argc, char** argv) {
    int argument = 1;
    const int runs = argc > argument && std::atoi(argv[argument]) > 0 ? std::atoi(argv[argument++]) : 15;
    std::vector<Program> programs{{PD_PROGRAM, {}}};
    if (argc > argument + 1 && std::string(argv[argument]) == "--against") {
        programs.push_back({argv[argument + 1], {}});
        argument += 2;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "bench_startup needs a display (run it under xvfb-run -a)\n");
        return 2;
    }
    char folder[] = "/tmp/pd-startup-XXXXXX";
    if (!mkdtemp(folder)) return 1;

    for (int i = 0; i <= runs; ++i) {
        for (Program& program : programs) {
            std::vector<std::string> args{program.path, "--data-dir", folder};
            args.insert(args.end(), argv + argument, argv + argc);
            const Run run = StartOnce(args);
            if (run.firstFrameMs < 0) {
                std::fprintf(stderr, "%s, run %d: no first frame within 10 s\n", program.path.c_str(), i);
                continue;
            }
            if (i == 0) continue;
            program.times.push_back(run.firstFrameMs);
            std::printf("run %2d: %6.1f ms (%s) %s\n", i, run.firstFrameMs, run.inProcess.c_str(), program.path.c_str());
        }
    }
    std::filesystem::remove_all(folder);
    for (const Program& program : programs) Report(program);
    return programs[0].times.empty() ? 1 : 0;
}
