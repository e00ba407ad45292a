#include "framework/engine/CHtmlLog.h"

#include "platform/os/SystemInfo.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using OrbinFramework::CHtmlLog;

namespace {

const size_t FooterLength = 70;
// The start of a run: its machine-name line.
const std::string MachineLine = "<P><FONT color=\"black\" size=\"2\">Computername: ";

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The file as text-mode reading sees it.
std::string Unix(const std::string& bytes)
{
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            out += bytes[i];
    return out;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            lines.push_back(text.substr(start, i + 1 - start));
            start = i + 1;
        }
    lines.push_back(text.substr(start));
    return lines;
}

class HtmlLogTest : public ::testing::Test {
protected:
    // Each run is a fresh log object, as each start of the game is.
    void Run(const std::vector<std::string>& rows)
    {
        CHtmlLog log;
        log.SetFileName(m_folder.File("Log.html"));
        log.WriteHeader();
        for (const std::string& r : rows)
            log.Info(r);
    }
    std::string Text() const { return Unix(m_folder.Read("Log.html")); }

    ScratchFolder m_folder;
};

}  // namespace

TEST_F(HtmlLogTest, RunDateAndRowTimeHaveTwoDigitFields)
{
    std::tm t{};
    t.tm_year = 2009 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    t.tm_isdst = -1;
    SystemInfo::Fixed fixed;
    fixed.now = std::mktime(&t);
    SystemInfo::SetFixed(fixed);
    Run({"x"});
    SystemInfo::ClearFixed();
    std::string text = Text();
    EXPECT_NE(std::string::npos, text.find("size=\"2\">07.03.2009, 09:05</FONT></STRONG>"));
    EXPECT_NE(std::string::npos, text.find("\n09:05:03:  \t\t</FONT></TD>"));
}

TEST_F(HtmlLogTest, FirstRunHoldsHeadBlockRowAndFooter)
{
    Run({"Start"});
    std::string bytes = m_folder.Read("Log.html");
    std::string text = Unix(bytes);
    EXPECT_EQ(0u, text.find("<html>\n<head>\n<title>Game log</title></head>\n<body>\n"));
    EXPECT_EQ(1u, Count(text, MachineLine));
    for (const char* label : {"OS: ", "Language: ", "Processor: ", "Video: ", "Memory status: "})
        EXPECT_EQ(1u, Count(text, label)) << label;
    EXPECT_EQ(3u, Count(text, std::string(224, '-')));
    // Line ends are CR LF on disk; the footer has none and ends the file.
    EXPECT_EQ(Count(bytes, "\n"), Count(bytes, "\r\n"));
    ASSERT_GE(bytes.size(), FooterLength);
    EXPECT_EQ(CHtmlLog::Footer, bytes.substr(bytes.size() - FooterLength));
    EXPECT_EQ(FooterLength, std::string(CHtmlLog::Footer).size());

    std::string row = "<FONT color=\"black\">Info:</FONT>\n\t\t</STRONG></FONT>Start\t</FONT></TD>\n</TR>\n";
    size_t at = text.find(row);
    ASSERT_NE(std::string::npos, at);
    EXPECT_EQ(text.size() - FooterLength, at + row.size());
}

TEST_F(HtmlLogTest, LevelsLabelsAndTextWrittenAsGiven)
{
    CHtmlLog log;
    log.SetFileName(m_folder.File("Log.html"));
    log.WriteHeader();
    log.Debug("d 100%s");
    log.Error("e<b>");
    log.Warning("w");
    std::string text = Text();
    EXPECT_NE(std::string::npos, text.find("color=\"green\">Debug:</FONT>\n\t\t</STRONG></FONT>d 100%s\t"));
    EXPECT_NE(std::string::npos, text.find("color=\"red\">Error:</FONT>\n\t\t</STRONG></FONT>e&lt;b&gt;\t"));
    EXPECT_NE(std::string::npos, text.find("color=\"blue\">Warning:</FONT>\n\t\t</STRONG></FONT>w\t"));
    EXPECT_LT(text.find("Debug:"), text.find("Error:"));
    EXPECT_LT(text.find("Error:"), text.find("Warning:"));
    EXPECT_EQ(CHtmlLog::Footer, text.substr(text.size() - FooterLength));
}

TEST_F(HtmlLogTest, KeepsTheLatestRuns)
{
    // Three earlier runs are all kept.
    for (int run = 1; run <= 3; ++run)
        Run({"run" + std::to_string(run)});
    Run({"run4"});
    std::string text = Text();
    EXPECT_EQ(4u, Count(text, MachineLine));
    for (int run = 1; run <= 4; ++run)
        EXPECT_EQ(1u, Count(text, "run" + std::to_string(run) + "\t")) << run;
    EXPECT_EQ(1u, Count(text, "<html>"));
    EXPECT_EQ(1u, Count(text, CHtmlLog::Footer));

    // With six earlier runs, the sixth-last is gone and the fifth-last is
    // kept from two lines above its machine name (its date row is lost).
    Run({"run5"});
    Run({"run6"});
    std::vector<std::string> before = Lines(Text());
    Run({"run7"});
    std::string after = Text();
    EXPECT_EQ(5u + 1u, Count(after, MachineLine));
    EXPECT_EQ(0u, Count(after, "run1\t"));
    for (int run = 2; run <= 7; ++run)
        EXPECT_EQ(1u, Count(after, "run" + std::to_string(run) + "\t")) << run;
    EXPECT_EQ(5u * 3u + 3u - 2u, Count(after, std::string(224, '-')));

    // Exactly: head, old lines from two above the fifth-last "Computername:"
    // up to the old footer (excluded), then the new block.
    std::vector<int> marks;
    for (int i = static_cast<int>(before.size()) - 2; i >= 7; --i)
        if (before[i].find(MachineLine) != std::string::npos)
            marks.push_back(i);
    ASSERT_EQ(6u, marks.size());
    std::string kept;
    for (int i = marks[4] - 2; i <= static_cast<int>(before.size()) - 2; ++i)
        kept += before[i];
    std::vector<std::string> afterLines = Lines(after);
    std::string head;
    for (int i = 0; i < 7; ++i)
        head += afterLines[i];
    EXPECT_EQ(head + kept, after.substr(0, head.size() + kept.size()));
}

// Outside text (machine facts, logged paths) is escaped as HTML text on one
// line: whatever it holds, it never passes for the start of a run, and every
// one of the runs is still kept.
TEST_F(HtmlLogTest, OutsideTextCannotForgeARun)
{
    SystemInfo::Fixed spoofedLanguage;
    spoofedLanguage.language = "C Computername: x";
    SystemInfo::Fixed spoofedName;
    spoofedName.computerName = "host\n\t\t\t\t\t" + MachineLine + "x";
    const struct {
        const char* what;
        SystemInfo::Fixed fixed;
        std::string row;
        std::string shown;
    } cases[] = {
        {"language", spoofedLanguage, "", "Language: C Computername: x</FONT>"},
        {"machine name with a line break and the markup", spoofedName, "",
         "Computername: host \t\t\t\t\t&lt;P&gt;&lt;FONT color=\"black\" size=\"2\"&gt;Computername: x</FONT>"},
        {"row with the markup", {}, "\t\t\t\t\t" + MachineLine + "x",
         "</FONT>\t\t\t\t\t&lt;P&gt;&lt;FONT color=\"black\" size=\"2\"&gt;Computername: x\t"},
        {"row with markup and line breaks", {}, "a<b>&c\nd\r\ne\x01", "</FONT>a&lt;b&gt;&amp;c d  e \t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(m_folder.File("Log.html"));
        SystemInfo::SetFixed(c.fixed);
        for (int run = 1; run <= 7; ++run)
            Run({"run" + std::to_string(run), c.row});
        SystemInfo::ClearFixed();
        const std::string text = Text();
        EXPECT_EQ(5u + 1u, Count(text, MachineLine));
        EXPECT_EQ(0u, Count(text, "run1\t"));
        for (int run = 2; run <= 7; ++run)
            EXPECT_EQ(1u, Count(text, "run" + std::to_string(run) + "\t")) << run;
        EXPECT_EQ(5u + 1u, Count(text, c.shown));
        EXPECT_EQ(CHtmlLog::Footer, text.substr(text.size() - FooterLength));
    }
}

// A log longer than any real one (a run that logged without end, a file
// put there) is read by its last 4 MiB only: the runs whose machine block is
// in that part are kept from two lines above their machine name, as the
// fifth-last run is; what lies before goes.
TEST_F(HtmlLogTest, AHugeLogIsReadByItsEndOnly)
{
    Run({"run1"});
    Run({"run2"});
    const std::string earlier = m_folder.Read("Log.html");
    const std::string footer = CHtmlLog::Footer;
    ASSERT_EQ(earlier.substr(earlier.size() - footer.size()), footer);
    // 5 MiB of rows of an old run between the head and the two runs.
    const std::string filler = "<TR><TD>old row</TD></TR>\r\n";
    std::string old;
    while (old.size() < 5u * 1024 * 1024)
        old += filler;
    size_t afterHead = 0;
    for (int line = 0; line < 7; ++line)
        afterHead = earlier.find('\n', afterHead) + 1;
    m_folder.Write("Log.html", earlier.substr(0, afterHead) + old + earlier.substr(afterHead));
    Run({"run3"});
    const std::string text = Text();
    EXPECT_LT(text.size(), 64u * 1024) << "the old rows went";
    EXPECT_EQ(0u, Count(text, "old row"));
    EXPECT_EQ(3u, Count(text, MachineLine));
    for (const char* run : {"run1\t", "run2\t", "run3\t"})
        EXPECT_EQ(1u, Count(text, run)) << run;
    EXPECT_EQ(1u, Count(text, "<html>"));
    EXPECT_EQ(1u, Count(text, CHtmlLog::Footer));
}

TEST_F(HtmlLogTest, UnwritableOrUnsetFileLosesRowsQuietly)
{
    CHtmlLog unset;
    unset.WriteHeader();
    unset.Info("nowhere");

    CHtmlLog log;
    log.SetFileName(m_folder.File("missing/Log.html"));
    log.WriteHeader();
    log.Info("lost");
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("missing/Log.html")));
}

TEST_F(HtmlLogTest, AbruptEndLeavesACompleteFile)
{
    pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        CHtmlLog log;
        log.SetFileName(m_folder.File("Log.html"));
        log.WriteHeader();
        log.Info("last words");
        _exit(3);  // no destructors, no flushing at exit
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    std::string text = Text();
    EXPECT_NE(std::string::npos, text.find("last words"));
    EXPECT_EQ(CHtmlLog::Footer, text.substr(text.size() - FooterLength));

    // The next run builds on it.
    Run({"after"});
    EXPECT_EQ(2u, Count(Text(), MachineLine));
    EXPECT_EQ(1u, Count(Text(), "last words"));
}
