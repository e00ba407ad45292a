/*
 * Crashes forked children on purpose and reads the reports they leave, then tests the zip writer,
 * dump writer, lock and text formatter in the test process itself. For the crash tests the fixture
 * puts the file paths into global buffers before the fork, so the child's handler and the waiting
 * parent use the same files without passing a message. The child installs the handlers and dies;
 * the parent checks how it ended, how often the handler ran and what the archive holds. The order
 * matters: paths first, then fork, then handlers in the child, and reading only after the wait.
 */
#include "platform/crash/DumpLock.h"
#include "platform/crash/MiniDumpWriter.h"
#include "platform/crash/SafeText.h"
#include "platform/crash/ZipWriter.h"
#include "platform/crash/bugtrap.h"

#include "TempFolder.h"
#include "ZipReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using ::testing::HasSubstr;

namespace {

// Runs `body` in a forked child (handlers are installed only there) and
// returns its wait status.
int RunInChild(const std::function<void()>& body) {
    // The child starts with a copy of the parent's memory, so lambdas may use locals by reference,
    // but nothing it changes there comes back. Its _exit runs no destructors, so the copied
    // fixture does not tear down the folder the parent still needs. A body that returns gives exit
    // status 0, which the crash tests reject because they expect a death by signal.
    pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    // Waits for the child to end, so its files have their final content when the parent reads
    // them.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// A store at address 16, where nothing is mapped: the fault the children
// cause. The address is read through a volatile pointer, so the optimiser
// neither knows it nor warns of a write outside any object.
void WriteToAddress16() {
    volatile int* volatile address = reinterpret_cast<volatile int*>(uintptr_t(16));
    *address = 1;
}

// Pre-error handler of the children: counts its calls, then saves.
char g_archive[512];
// SaveReport can run inside a signal handler, where building a std::string could allocate on a
// broken heap. Arrays filled before the fork need no allocation.
char g_callCounter[512];
bool SaveReport(intptr_t param) {
    // Appends one byte per call, so the file's content is the count: "x" for one call, "xx" for
    // two. A failed open loses the count but not the report.
    int fd = ::open(g_callCounter, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
        (void)!::write(fd, "x", 1);
        ::close(fd);
    }
    // 42 is the value handed to BT_SetPreErrHandler. If another value arrived, the && would skip
    // the save and the test would find no archive.
    return param == 42 && BT_SaveSnapshot(g_archive);
}

class CrashReportTest : public ::testing::Test {
protected:
    // The test framework makes a new fixture object for each test, so each has its own folder and
    // paths. Log.html is not written here, so a test that wants it in the archive must create it.
    void SetUp() override {
        snprintf(g_archive, sizeof g_archive, "%s", temp.File("memory.dmp0.zip").c_str());
        snprintf(g_callCounter, sizeof g_callCounter, "%s", temp.File("calls").c_str());
        appLog = temp.Write("app.log", "line one\nline two\n");
    }

    // Sets up the reporter as the game does, in the child only.
    void InstallReporter() {
        // The calls change settings of the whole process: the terminate handler and signal
        // handlers would outlive a test if this ran in the parent. The 42 must match the check in
        // SaveReport.
        BT_SetAppName("Tarvelo");
        BT_SetPreErrHandler(SaveReport, 42);
        BT_SetActivityType(2);
        BT_SetFlags(0x21);
        BT_SetLogFiles(appLog.c_str(), temp.File("Log.html").c_str());
        BT_InstallSehFilter();
        std::set_terminate(BT_CallCppFilter);
    }

    TempFolder temp;
    std::string appLog;
};

TEST_F(CrashReportTest, FatalSignalSavesOneReportAndEndsByThatSignal) {
    // The numbers in the texts are those of Linux on x86 and ARM; SIGBUS, for one, is 7 there but
    // 10 on some other systems. Only the first row causes a real memory fault, the others raise
    // their signal directly or through abort.
    struct Case {
        int signal;
        const char* text;
        std::function<void()> crash;
    } const cases[] = {
        {SIGSEGV, "11 (SIGSEGV)", [] { WriteToAddress16(); }},
        {SIGABRT, "6 (SIGABRT)", [] { std::abort(); }},
        {SIGFPE, "8 (SIGFPE)", [] { ::raise(SIGFPE); }},
        {SIGBUS, "7 (SIGBUS)", [] { ::raise(SIGBUS); }},
        {SIGILL, "4 (SIGILL)", [] { ::raise(SIGILL); }},
    };
    // Both files are removed before each case. The counter is opened for appending, so the second
    // case would otherwise read "xx", and an archive left by the case before could pass for a new
    // one.
    for (const Case& c : cases) {
        ::unlink(g_archive);
        ::unlink(g_callCounter);
        int status = RunInChild([&] {
            InstallReporter();
            c.crash();
        });
        // The process must die by the signal itself, not exit with a code after the report, so
        // that whoever waits for it still sees a crash.
        ASSERT_TRUE(WIFSIGNALED(status)) << c.text << ": status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
        EXPECT_EQ(ReadFile(g_callCounter), "x") << c.text << ": pre-error handler runs once";

        std::string report, log;
        ASSERT_TRUE(ReadZipEntry(g_archive, "report.txt", &report)) << c.text;
        EXPECT_THAT(report, HasSubstr("Application: Tarvelo\n"));
        EXPECT_THAT(report, HasSubstr("Reason: fatal signal\n"));
        EXPECT_THAT(report, HasSubstr(std::string("Signal: ") + c.text + "\n"));
        EXPECT_THAT(report, HasSubstr("Memory map:\n"));
        // The name Linux gives the main thread's stack in the process's memory map, so the map was
        // really copied, not just its heading.
        EXPECT_THAT(report, HasSubstr("[stack]"));
        // backtrace_symbols_fd writes one "module(symbol+offset)[address]" line per frame.
        const size_t from = report.find("Backtrace:\n"), to = report.find("Memory map:");
        // The frames are cut out between the two headings before brackets are counted. Counting
        // over the whole report would take in "[stack]" and other brackets of the memory map. Both
        // positions are checked first, since substr throws on a start of npos.
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to);
        const std::string frames = report.substr(from, to - from);
        // One '[' per frame, so this asks for at least three frames.
        EXPECT_GE(std::count(frames.begin(), frames.end(), '['), 3) << frames;
        ASSERT_TRUE(ReadZipEntry(g_archive, "app.log", &log));
        EXPECT_EQ(log, "line one\nline two\n");
        // Comparing the whole list also holds the order: the report first, then the log.
        EXPECT_EQ(ZipEntryNames(g_archive), (std::vector<std::string>{"report.txt", "app.log"}))
            << "a missing Log.html is left out";
        if (c.signal == SIGSEGV) {
            EXPECT_THAT(report, HasSubstr("Fault address: 0x0000000000000010\n"));
        }
    }
}

void ThrowThrough() noexcept(false) { throw std::runtime_error("boom"); }
// An exception that leaves a noexcept function makes the runtime call std::terminate, and so the
// BT_CallCppFilter set in the child. Without noexcept it could be caught further up the stack and
// the terminate handler would not run.
void CallWithoutCatching() noexcept { ThrowThrough(); }

TEST_F(CrashReportTest, UncaughtExceptionIsReportedOnceThenAborts) {
    // This time the second log exists, so it must be in the archive.
    temp.Write("Log.html", "<html>log</html>");
    int status = RunInChild([&] {
        InstallReporter();
        CallWithoutCatching();
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    EXPECT_EQ(ReadFile(g_callCounter), "x") << "the abort after the report must not report again";
    std::string report, html;
    ASSERT_TRUE(ReadZipEntry(g_archive, "report.txt", &report));
    EXPECT_THAT(report, HasSubstr("Reason: uncaught C++ exception: boom\n"));
    // The report is written from the terminate handler, before abort raises SIGABRT, so there is
    // no signal to name yet.
    EXPECT_THAT(report, HasSubstr("Signal: 0 (no signal)\n"));
    ASSERT_TRUE(ReadZipEntry(g_archive, "Log.html", &html));
    EXPECT_EQ(html, "<html>log</html>");
}

TEST_F(CrashReportTest, SnapshotOnRequestTakesBackslashPaths) {
    // Windows-style separators as the game builds its paths.
    std::string archive = temp.Path() + "\\sub\\memory.dmp0.zip";
    // The folder has to exist beforehand: saving does not create it, as the last check of this
    // test shows.
    ASSERT_EQ(::mkdir(temp.File("sub").c_str(), 0755), 0);
    BT_SetAppName("Tarvelo");
    // This runs in the test process, so these settings stay after the test. A null second log is
    // accepted and the snapshot still succeeds.
    BT_SetLogFiles((temp.Path() + "\\app.log").c_str(), nullptr);
    ASSERT_TRUE(BT_SaveSnapshot(archive.c_str()));
    std::string report, log;
    ASSERT_TRUE(ReadZipEntry(temp.File("sub/memory.dmp0.zip"), "report.txt", &report));
    EXPECT_THAT(report, HasSubstr("no crash"));
    ASSERT_TRUE(ReadZipEntry(temp.File("sub/memory.dmp0.zip"), "app.log", &log));
    EXPECT_EQ(log, "line one\nline two\n");

    EXPECT_FALSE(BT_SaveSnapshot(temp.File("no/such/folder/x.zip").c_str()));
}

TEST(ZipWriterTest, EntriesReadBackWithTheirContentAndCrc) {
    TempFolder temp;
    std::string big(40000, '\0');
    // i * 7 alone repeats every 256 bytes; i / 300 shifts the pattern as it goes on. Byte 0 is 0
    // but byte 512 is 1, so blocks copied in the wrong order show up.
    for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7 + i / 300);
    const std::string bigFile = temp.Write("big.bin", big);

    ZipWriter zip;
    const std::string path = temp.File("t.zip");
    ASSERT_TRUE(zip.Open(path.c_str(), 1700000000));
    ASSERT_TRUE(zip.BeginEntry("hello.txt"));
    ASSERT_TRUE(zip.Write("hello ", 6));
    // These five bytes go round ZipWriter::Write, straight to the descriptor. The entry must still
    // come out with all 11 bytes.
    ASSERT_TRUE(SafeText::WriteAll(zip.Fd(), "world", 5));  // a writer of the descriptor
    ASSERT_TRUE(zip.EndEntry());
    ASSERT_TRUE(zip.BeginEntry("empty"));
    ASSERT_TRUE(zip.EndEntry());
    ASSERT_TRUE(zip.BeginEntry("big.bin"));
    ASSERT_TRUE(zip.CopyFile(bigFile.c_str()));
    // A failed copy must leave the open entry as it was: it can still be ended, and it reads back
    // equal to the first file.
    EXPECT_FALSE(zip.CopyFile(temp.File("missing").c_str()));
    ASSERT_TRUE(zip.EndEntry());
    ASSERT_TRUE(zip.Close());

    std::string text, empty, copy;
    ASSERT_TRUE(ReadZipEntry(path, "hello.txt", &text));
    EXPECT_EQ(text, "hello world");
    ASSERT_TRUE(ReadZipEntry(path, "empty", &empty));
    EXPECT_EQ(empty, "");
    ASSERT_TRUE(ReadZipEntry(path, "big.bin", &copy));
    // Compared as a bool so that a failure does not print 40000 bytes.
    EXPECT_TRUE(copy == big);

    unz_file_info info;
    unzFile z = unzOpen(path.c_str());
    ASSERT_TRUE(z);
    ASSERT_EQ(unzLocateFile(z, "hello.txt", 1), UNZ_OK);
    ASSERT_EQ(unzGetCurrentFileInfo(z, &info, nullptr, 0, nullptr, 0, nullptr, 0), UNZ_OK);
    unzClose(z);
    EXPECT_EQ(info.compression_method, 0u);  // stored
    EXPECT_EQ(info.tmu_date.tm_year, 2023u);  // 1700000000 = 2023-11-14 22:13:20 UTC
    EXPECT_EQ(info.tmu_date.tm_mon, 10u);     // months from 0
    EXPECT_EQ(info.tmu_date.tm_mday, 14u);
    // The hour is the UTC one, so the stored time does not depend on the machine's time zone.
    EXPECT_EQ(info.tmu_date.tm_hour, 22u);
}

// A report stopped at any byte (by a full disk) is told from a finished one
// by its end alone: no cut of a finished archive passes, nor one with bytes
// after its end record; the archive itself does.
TEST(ZipWriterTest, OnlyAWholeArchiveIsFinished) {
    TempFolder temp;
    ZipWriter zip;
    const std::string path = temp.File("whole.zip");
    ASSERT_TRUE(zip.Open(path.c_str(), 1700000000));
    ASSERT_TRUE(zip.BeginEntry("report.txt"));
    ASSERT_TRUE(zip.Write("a report", 8));
    ASSERT_TRUE(zip.EndEntry());
    ASSERT_TRUE(zip.BeginEntry("app.log"));
    ASSERT_TRUE(zip.Write("a log\n", 6));
    // Close comes with app.log still open and must end that entry too, or the archive would not
    // count as finished below.
    ASSERT_TRUE(zip.Close());
    const std::string whole = ReadFile(path);
    // 22 bytes is the size of a zip end record without a comment, so more means that there are
    // entries before it.
    ASSERT_GT(whole.size(), 22u);

    auto finished = [&temp](const std::string& bytes) {
        const std::string file = temp.Write("cut.zip", bytes);
        const int fd = ::open(file.c_str(), O_RDONLY);
        const bool done = fd >= 0 && ZipWriter::IsFinished(fd);
        if (fd >= 0) ::close(fd);
        return done;
    };
    EXPECT_TRUE(finished(whole));
    // Starts at 0, so the empty file is tried too, and stops one byte short of the whole.
    for (size_t n = 0; n < whole.size(); ++n) EXPECT_FALSE(finished(whole.substr(0, n))) << n << " bytes";
    EXPECT_FALSE(finished(whole + "x")) << "a byte after the end record";
}

TEST(MiniDumpWriterTest, HandlerWritesSignalRegistersBacktraceAndMap) {
    TempFolder temp;
    // Static, so the signal handler's lambda can use it without a capture. A lambda with captures
    // does not convert to the plain function pointer sigaction needs.
    static char dumpPath[512];
    snprintf(dumpPath, sizeof dumpPath, "%s", temp.File("!mdmp.mdmp").c_str());
    int status = RunInChild([] {
        struct sigaction sa = {};
        sa.sa_flags = SA_SIGINFO;
        // The handler ends the child itself: 7 for a written dump, 8 for a failed one. Both differ
        // from the 0 of a body that returns, so a store that did not fault cannot pass.
        sa.sa_sigaction = [](int sig, siginfo_t* info, void* uc) {
            ::_exit(MiniDumpWriter::Write(dumpPath, sig, info, uc) ? 7 : 8);
        };
        ::sigaction(SIGSEGV, &sa, nullptr);
        WriteToAddress16();
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    std::string dump = ReadFile(dumpPath);
    for (const char* part : {"Signal: 11 (SIGSEGV)\n", "Fault address: 0x0000000000000010\n", "Registers:\n",
                             "Backtrace:\n", "Memory map:\n", "[stack]"})
        EXPECT_THAT(dump, HasSubstr(part));
#if defined(__x86_64__)
    EXPECT_THAT(dump, HasSubstr("  rip 0x"));
#elif defined(__aarch64__)
    EXPECT_THAT(dump, HasSubstr("  pc 0x"));
#endif

    // Cleared first, so ENOENT must come from this call: the error of the failed open has to reach
    // the caller.
    errno = 0;
    EXPECT_FALSE(MiniDumpWriter::Write(temp.File("missing/!mdmp.mdmp").c_str(), SIGSEGV, nullptr, nullptr));
    EXPECT_EQ(errno, ENOENT);
}

TEST(DumpLockTest, HeldLockKeepsOthersOutAndRefusesItsOwnThread) {
    DumpLock lock;
    ASSERT_TRUE(lock.Lock());
    EXPECT_FALSE(lock.Lock()) << "a crash inside the dump writer must not hang";
    EXPECT_FALSE(lock.TryLock());
    // Starts as true, so the false checked below can only come from the thread. join runs before
    // each read, so the two threads do not race on it.
    bool otherGot = true;
    std::thread([&] {
        otherGot = lock.TryLock();
        lock.Unlock();  // not the holder: no effect
    }).join();
    EXPECT_FALSE(otherGot);
    // Had the other thread's Unlock freed the lock, this call would succeed.
    EXPECT_FALSE(lock.TryLock());
    lock.Unlock();
    std::thread([&] {
        otherGot = lock.Lock();
        lock.Unlock();
    }).join();
    EXPECT_TRUE(otherGot);
}

TEST(SafeTextTest, FormatsWithoutTheCLibrary) {
    char buf[64];
    // LLONG_MIN has no positive counterpart in its type, so negating it before printing would
    // overflow. The second argument of AddHex is the least number of digits: 0x10 with 16 becomes
    // fourteen zeros and "10". A null text adds nothing and the chain goes on.
    struct Case {
        std::function<void(SafeText&)> build;
        const char* expect;
    } const cases[] = {
        {[](SafeText& t) { t.AddDec(0); }, "0"},
        {[](SafeText& t) { t.AddDec(-42); }, "-42"},
        {[](SafeText& t) { t.AddDec(LLONG_MIN); }, "-9223372036854775808"},
        {[](SafeText& t) { t.AddHex(0x21); }, "0x21"},
        {[](SafeText& t) { t.AddHex(0x10, 16); }, "0x0000000000000010"},
        {[](SafeText& t) { t.AddHex(UINT64_MAX); }, "0xffffffffffffffff"},
        {[](SafeText& t) { t.AddSignal(SIGFPE); }, "8 (SIGFPE)"},
        {[](SafeText& t) { t.Add("a").Add(nullptr).Add("b"); }, "ab"},
    };
    for (const Case& c : cases) {
        // A new SafeText starts at the front of the shared buffer, so no row sees the text of the
        // one before.
        SafeText t(buf, sizeof buf);
        c.build(t);
        EXPECT_STREQ(t.Text(), c.expect);
    }
    // Five bytes hold four characters and the terminator; the rest is dropped and Truncated tells
    // of it.
    char small[5];
    SafeText cut(small, sizeof small);
    cut.Add("abcdef");
    EXPECT_STREQ(cut.Text(), "abcd");
    EXPECT_TRUE(cut.Truncated());

    // Eight bytes hold seven characters and the terminator. "12345678" needs nine, and CopyPath
    // refuses it, since a shortened path would name another file.
    char path[8];
    EXPECT_TRUE(SafeText::CopyPath(path, sizeof path, "a\\b/c"));
    EXPECT_STREQ(path, "a/b/c");
    EXPECT_FALSE(SafeText::CopyPath(path, sizeof path, "12345678"));
}

}  // namespace
