/*
 * Records a crash in two phases. In normal running the public calls fill State and copy what a
 * report needs into fixed global buffers; after a crash the handlers read only those buffers.
 * OnSignal and OnTerminate each build a reason, pass it to Emit and then raise the signal again
 * with its default action. Init must succeed before EnableExceptionHandler, while the folder and
 * debug mode may be set before or after it.
 */
#include "platform/crash/CrashAgent.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace crash {

namespace {

// The position in this list is also the index into State::oldActions. A signal added here needs a
// case in SignalName, or it is reported as plain "signal".
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
constexpr size_t kPathMax = 4096;

// For normal code only: the handlers stay away from it, since its strings and paths may be half
// changed when a signal arrives.
struct State {
    std::vector<std::string> calls;
    std::string appId;
    std::filesystem::path folder;
    bool debug = false;
    bool installed = false;
    std::terminate_handler oldTerminate = nullptr;
    struct sigaction oldActions[kSignalCount];
};

State& S() {
    static State state;
    return state;
}

// Everything the handlers read is prepared here beforehand, so that the signal path only
// copies bytes and makes async-signal-safe system calls.
char g_AppId[16];
char g_Dir[kPathMax];
char g_TmpPath[kPathMax];
char g_Path[kPathMax];
// volatile sig_atomic_t is the type that a handler may read and write while it interrupts other
// code.
volatile sig_atomic_t g_Debug = 0;
volatile sig_atomic_t g_Reporting = 0;
// Has to hold the whole reporting path: OnSignal and Emit each keep a Buffer of about 8 KiB on the
// stack, and EmitTo adds 64 frame pointers.
char g_AltStack[64 * 1024];

// Fixed-size text assembly without allocation.
struct Buffer {
    char data[8192];
    size_t size = 0;
    // Null adds nothing, and text beyond the capacity is cut. No terminator is written, so a
    // caller that needs a C string adds one itself.
    void Add(const char* s) {
        while (s && *s && size < sizeof data) data[size++] = *s++;
    }
    void AddNumber(int v) {
        char tmp[16];
        int n = 0;
        // Digits come out lowest first and are then copied backwards: 120 fills tmp with 0, 2, 1
        // and is added as "120".
        unsigned u = v < 0 ? unsigned(-v) : unsigned(v);
        do tmp[n++] = char('0' + u % 10);
        while ((u /= 10) != 0 && n < 15);
        if (v < 0) Add("-");
        while (n > 0 && size < sizeof data) data[size++] = tmp[--n];
    }
};

// write() may accept only part of the data, hence the loop. An error ends it, so a full disk
// cannot hang the crashing process.
void WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w <= 0) return;
        p += w;
        n -= size_t(w);
    }
}

const char* SignalName(int sig) {
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGBUS: return "SIGBUS";
    }
    return "signal";
}

void EmitTo(int fd, const Buffer& head) {
    WriteAll(fd, head.data, head.size);
    void* frames[64];
    int n = backtrace(frames, 64);
    // Writes straight to the descriptor; backtrace_symbols would allocate, and the heap may be
    // broken or locked at this point.
    backtrace_symbols_fd(frames, n, fd);
}

// Writes the report (temp file, then rename, so a reader never sees half of one).
void Emit(const char* reason) {
    Buffer head;
    head.Add("Crash report\nApp id: ");
    head.Add(g_AppId);
    head.Add("\nReason: ");
    head.Add(reason);
    head.Add("\nBacktrace:\n");
    if (g_Path[0]) {
        // The result is ignored because the folder usually exists already; if it is really
        // missing, open fails.
        mkdir(g_Dir, 0755);
        int fd = open(g_TmpPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            EmitTo(fd, head);
            // Flushed before the rename, so that the final name does not come to stand for data
            // still waiting to be written.
            fsync(fd);
            close(fd);
            rename(g_TmpPath, g_Path);
        }
    }
    if (g_Debug || !g_Path[0]) EmitTo(STDERR_FILENO, head);
}

// The order matters. The default action must be in place before the signal is unblocked and
// raised, or OnSignal would run again. Within its own handler a signal is blocked, so without the
// unblocking raise() would only leave it pending.
void DefaultAndRaise(int sig) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
}

void OnSignal(int sig) {
    // A second fault while reporting goes straight to the default action.
    if (!g_Reporting) {
        g_Reporting = 1;
        // Builds, for example, "signal 11 (SIGSEGV)" for a bad memory access on Linux.
        Buffer reason;
        reason.Add("signal ");
        reason.AddNumber(sig);
        reason.Add(" (");
        reason.Add(SignalName(sig));
        reason.Add(")");
        reason.data[reason.size < sizeof reason.data ? reason.size : sizeof reason.data - 1] = '\0';
        Emit(reason.data);
    }
    DefaultAndRaise(sig);
}

void OnTerminate() {
    // Set first, so that a fault while the exception is being described goes to the default action
    // and does not start a second report.
    g_Reporting = 1;
    Buffer reason;
    std::exception_ptr current = std::current_exception();
    if (current) {
        reason.Add("uncaught exception ");
        const std::type_info* type = abi::__cxa_current_exception_type();
        // Stays -1 when there is no type to demangle. Otherwise the reason reads, for example,
        // "uncaught exception std::runtime_error: disk full".
        int status = -1;
        char* name = type ? abi::__cxa_demangle(type->name(), nullptr, nullptr, &status) : nullptr;
        reason.Add(status == 0 && name ? name : (type ? type->name() : "unknown"));
        std::free(name);
        try {
            // An exception_ptr gives no direct access to its object; rethrowing is how what() is
            // reached.
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            reason.Add(": ");
            reason.Add(e.what());
        } catch (...) {
            // Not a std::exception: the type name is all there is. The process is ending,
            // so nothing can unwind through here.
        }
    } else {
        reason.Add("std::terminate called without an active exception");
    }
    reason.data[reason.size < sizeof reason.data ? reason.size : sizeof reason.data - 1] = '\0';
    Emit(reason.data);
    // abort() must not write a second report over this one.
    DefaultAndRaise(SIGABRT);
    // A terminate handler must not return, so this ends the process should raise() come back.
    std::_Exit(EXIT_FAILURE);
}

bool CopyPath(char (&dst)[kPathMax], const std::string& src) {
    // The terminator counts too: the longest path that fits has 4095 bytes.
    if (src.size() + 1 > kPathMax) return false;
    std::memcpy(dst, src.c_str(), src.size() + 1);
    return true;
}

// Leaves all three paths filled or all three empty; Emit takes an empty g_Path as "no folder" and
// uses stderr.
void PreparePaths() {
    g_Dir[0] = g_TmpPath[0] = g_Path[0] = '\0';
    const std::filesystem::path& folder = S().folder;
    if (folder.empty()) return;
    std::filesystem::path dir = folder / "crash";
    if (!CopyPath(g_Dir, dir.string()) || !CopyPath(g_TmpPath, (dir / "last.txt.tmp").string()) ||
        !CopyPath(g_Path, (dir / "last.txt").string())) {
        std::fprintf(stderr, "CrashAgent: report folder path too long: %s\n", folder.c_str());
        g_Dir[0] = g_TmpPath[0] = g_Path[0] = '\0';
    }
}

}  // namespace

void CrashAgent::SetDebugMode(bool on) {
    S().debug = on;
    g_Debug = on ? 1 : 0;
    S().calls.push_back(on ? "SetDebugMode(true)" : "SetDebugMode(false)");
}

void CrashAgent::SetReportFolder(const std::filesystem::path& folder) {
    S().folder = folder;
    PreparePaths();
}

bool CrashAgent::IsValidAppId(std::string_view appId) {
    if (appId.size() != 10) return false;
    for (char c : appId)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool CrashAgent::Init(std::string_view appId) {
    // Recorded before the check, so refused ids show up in Calls() too. A refused id leaves an
    // earlier accepted one in force.
    S().calls.push_back("Init(" + std::string(appId) + ")");
    if (!IsValidAppId(appId)) {
        std::fprintf(stderr, "CrashAgent: invalid app id '%.*s' (need 10 lowercase hex digits)\n",
                     int(appId.size()), appId.data());
        return false;
    }
    S().appId = appId;
    // The check above fixed the length at 10, so the id and its terminator take 11 of the 16
    // bytes.
    std::memcpy(g_AppId, appId.data(), appId.size());
    g_AppId[appId.size()] = '\0';
    return true;
}

bool CrashAgent::EnableExceptionHandler() {
    State& s = S();
    s.calls.push_back("EnableExceptionHandler");
    if (s.appId.empty()) {
        std::fprintf(stderr, "CrashAgent: EnableExceptionHandler needs a successful Init first\n");
        return false;
    }
    // Installing twice would save OnSignal itself as the old action, and ResetForTests could no
    // longer restore the real one.
    if (s.installed) return true;
    // backtrace() loads its unwinder on first use; do that now, not inside a signal handler.
    void* warm[4];
    backtrace(warm, 4);

    stack_t alt{};
    alt.ss_sp = g_AltStack;
    alt.ss_size = sizeof g_AltStack;
    sigaltstack(&alt, nullptr);  // so that a stack overflow can still be reported

    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    // Without SA_ONSTACK the handler would start on the exhausted stack after an overflow and
    // fault before writing anything.
    sa.sa_flags = SA_ONSTACK;
    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &sa, &s.oldActions[i]);
    s.oldTerminate = std::set_terminate(OnTerminate);
    s.installed = true;
    return true;
}

std::vector<std::string> CrashAgent::Calls() { return S().calls; }

bool CrashAgent::DebugMode() { return S().debug; }

const std::string& CrashAgent::AppId() { return S().appId; }

void CrashAgent::ResetForTests() {
    State& s = S();
    // Must come before the State is replaced, because the saved handlers live in it.
    if (s.installed) {
        for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &s.oldActions[i], nullptr);
        std::set_terminate(s.oldTerminate);
    }
    s = State{};
    g_AppId[0] = '\0';
    g_Debug = 0;
    g_Reporting = 0;
    // The folder is empty by now, so this just clears the three path buffers.
    PreparePaths();
}

}  // namespace crash
