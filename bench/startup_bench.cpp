// Start-up benchmark: the time from process start to the main window shown with all windows
// created, and to a clean exit, and the peak memory of the process, beside the same figures for
// a bare Qt window in the same run.
//   startup_bench [runs]
#include "platform/ui/QtUi.h"
#include "shell/ui/Forms.h"
#include "shell/ui/UTarvolineFirmWare.h"

#include "shell/ui/TVKForm.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The spawned children get this environment unchanged, including a QT_QPA_PLATFORM set by main.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Child: shows either the configurator or a bare window, reports when it is shown, then exits.
int child(int argc, char** argv, bool bare, const std::string& folder) {
    QApplication app(argc, argv);
    tvk::apply_program_style(app);
    tvk::QtUi ui;
    tvk::set_ui(&ui);
    QWidget* bareWindow = nullptr;
    if (bare) {
        bareWindow = new QWidget;
        bareWindow->resize(694, 528);
        (new QLabel("Tavrik", bareWindow))->move(16, 8);
        bareWindow->show();
    } else {
        TFTarvolineFirmWare::Exe_Dir_Override = folder;
        tvk::create_all_forms();
        tvk::forms().FTarvolineFirmWare->show();
    }
    // The timer fires once exec() runs the event loop, so quit() has a loop to end; called before
    // exec() it would do nothing.
    QTimer::singleShot(0, [] {
        std::printf("shown\n");
        // Stdout is a pipe here and therefore fully buffered: without the flush the line would
        // arrive at process exit, and the parent would take the exit time for the shown time.
        std::fflush(stdout);
        QApplication::quit();
    });
    int rc = app.exec();
    // The windows go before the locals ui and app are destroyed, because widgets must not outlive
    // the QApplication.
    if (bare) delete bareWindow;
    else tvk::destroy_all_forms();
    return rc;
}

struct Figures {
    double shownMs;
    double exitMs;
    double peakMb;   // the most memory the process held at once (resident)
};

// Starts this program again in the given mode and times it from outside: the first output on the
// pipe marks "shown", the end of the process marks "exit".
Figures run_child(const char* self, const char* mode, const std::string& folder) {
    int pipefd[2];
    if (pipe(pipefd) != 0) std::exit(1);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pipefd[1], 1);
    posix_spawn_file_actions_addclose(&fa, pipefd[0]);
    std::string m = mode;
    std::vector<char*> args = {const_cast<char*>(self), m.data(), const_cast<char*>(folder.c_str()), nullptr};
    auto start = Clock::now();
    pid_t pid;
    if (posix_spawn(&pid, self, &fa, nullptr, args.data(), environ) != 0) std::exit(1);
    // The parent gives up its own write end, so a child that ends without printing yields end of
    // file; with it open, read would block forever.
    close(pipefd[1]);
    char buf[64];
    ssize_t n = read(pipefd[0], buf, sizeof buf);
    auto shown = Clock::now();
    (void)n;
    int st = 0;
    rusage usage{};
    // wait4 reaps the child and gives the usage of that one process, so an earlier run's peak
    // cannot leak into this figure.
    wait4(pid, &st, 0, &usage);
    auto end = Clock::now();
    close(pipefd[0]);
    posix_spawn_file_actions_destroy(&fa);
    auto ms = [&](Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - start).count(); };
    // Linux gives ru_maxrss in kilobytes: 204800 becomes 200.0 MB.
    return {ms(shown), ms(end), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// Sorts its own copy and takes the upper middle: 7 values give index 3, 4 values give index 2. The
// list must not be empty, which main ensures with at least one run.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // The child modes are tested before the run count; otherwise a child would read its mode as a
    // number and spawn children itself.
    if (argc >= 2 && std::string(argv[1]) == "--child-app") return child(argc, argv, false, argc >= 3 ? argv[2] : "");
    if (argc >= 2 && std::string(argv[1]) == "--child-bare") return child(argc, argv, true, "");
    // Text that is no number becomes 0 in atoi and is raised to 1.
    int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 7;
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string folder = (std::filesystem::temp_directory_path() / "tvk-startup-bench").string();
    std::filesystem::create_directories(folder);
    char self[4096];
    // One byte is held back because readlink writes no terminator.
    ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0) return 1;
    self[len] = 0;
    std::vector<double> appShown, appExit, appPeak, bareShown, bareExit, barePeak;
    // The two modes alternate, so a slow change in machine load touches both sets of figures
    // alike.
    for (int i = 0; i < runs; ++i) {
        Figures b = run_child(self, "--child-bare", folder);
        Figures a = run_child(self, "--child-app", folder);
        bareShown.push_back(b.shownMs);
        bareExit.push_back(b.exitMs);
        barePeak.push_back(b.peakMb);
        appShown.push_back(a.shownMs);
        appExit.push_back(a.exitMs);
        appPeak.push_back(a.peakMb);
    }
    double as = median(appShown), ae = median(appExit), bs = median(bareShown), be = median(bareExit);
    double ap = median(appPeak), bp = median(barePeak);
    std::printf("start-up, median of %d runs\n", runs);
    std::printf("%-28s %10s %10s %16s\n", "", "shown (ms)", "exit (ms)", "peak memory (MB)");
    std::printf("%-28s %10.1f %10.1f %16.1f\n", "configurator (43 windows)", as, ae, ap);
    std::printf("%-28s %10.1f %10.1f %16.1f\n", "bare Qt window with a label", bs, be, bp);
    std::printf("%-28s %10.2f %10.2f %16.2f\n", "ratio", as / bs, ae / be, ap / bp);
    // A bare window of 40 MB gives a limit of 1.5 * 40 + 20 = 80 MB.
    std::printf("aim: shown and exit at most 1.5 times the bare window; peak memory at most %.1f MB "
                "(1.5 times the bare window plus 20 MB)\n",
                1.5 * bp + 20.0);
    std::filesystem::remove_all(folder);
    return 0;
}
