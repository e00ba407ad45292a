#include "framework/engine/CHtmlLog.h"

#include "framework/engine/SystemInfo.h"
#include "platform/os/PathResolver.h"
#include "platform/os/RegularFile.h"
#include "platform/os/StorageFiles.h"
#include "platform/os/SystemInfo.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace OrbinFramework {

namespace {

const char* const Head =
    "<html>\n<head>\n<title>Game log</title></head>\n<body>\n"
    "\t\t<P><FONT face=\"Arial\" color=\"#999999\">\n"
    "\t\t\t<TABLE id=\"Table1\" cellSpacing=\"0\" cellPadding=\"0\" border=\"0\">\n"
    "\t\t\t\t<TBODY>\n";

const char* const InfoLabel = "\t\t<STRONG><FONT color=\"black\">Info:</FONT>\n\t\t</STRONG></FONT>";
const char* const DebugLabel = "\t\t<STRONG><FONT color=\"green\">Debug:</FONT>\n\t\t</STRONG></FONT>";
const char* const ErrorLabel = "\t\t<STRONG><FONT color=\"red\">Error:</FONT>\n\t\t</STRONG></FONT>";
const char* const WarningLabel =
    "\t\t<STRONG><FONT color=\"blue\">Warning:</FONT>\n\t\t</STRONG></FONT>";

const char* const MachineLineStart = "\t\t\t\t\t<P><FONT color=\"black\" size=\"2\">";

// A run begins at its machine-name line, whose markup the file has always
// written this way. Outside text is escaped (no '<', no line break), so no
// row or machine fact can pass for one.
const std::string& RunMarker()
{
    static const std::string marker = std::string(MachineLineStart) + "Computername: ";
    return marker;
}
const int HeadLines = 7;
const int KeptRuns = 5;

std::string Dashes()
{
    return std::string(224, '-');
}

// Outside text (machine facts, row text) as HTML text on one line.
std::string Escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            out += ' ';
        else
            out += c;
    }
    return out;
}

std::string RunBlock()
{
    const std::string rowStart =
        std::string("\t\t\t<TR>\n\t\t\t\t<TD width=\"96\" colSpan=\"2\" height=\"1\">\n") + MachineLineStart;
    std::string s;
    s += "\t\t\t\t\t<TR>\n\t\t\t\t\t\t<TD colSpan=\"2\" height=\"19\"><FONT color=\"#999999\" size=\"2\">";
    s += Dashes();
    s += "</FONT>\n\t\t\t</TD></TR>\n"
         "\t\t\t<TR>\n\t\t\t\t<TD width=\"96\" colSpan=\"2\" height=\"1\">\n"
         "\t\t\t\t\t<P><STRONG><FONT color=\"black\" size=\"2\">";
    s += SystemInfo::DateText();
    s += "</FONT></STRONG></P>\n\t\t\t\t</TD>\n\t\t\t</TR>\n"
         "\t\t\t\t\t<TR>\n\t\t\t\t\t\t<TD colSpan=\"2\" height=\"19\"><FONT color=\"#999999\" size=\"2\">";
    s += Dashes();
    s += "</FONT>\n\t\t\t</TD></TR>\n" + rowStart + "Computername: ";
    s += Escaped(GetComputerNameText());
    s += "</FONT></P>\n\t\t\t\t</TD>\n\t\t\t</TR>\n" + rowStart + "OS: ";
    s += Escaped(GetOsText());
    s += "</FONT></P>\n\t\t\t\t</TD>\n\t\t\t</TR>\n" + rowStart + "Language: ";
    s += Escaped(GetLanguageText());
    s += "</FONT></P>\n\t\t\t\t</TD>\n</TR>\n" + rowStart + "Processor: ";
    s += Escaped(GetProcessorText());
    s += "</FONT></P>\n\t\t\t\t</TD>\n</TR>\n" + rowStart + "Video: ";
    s += Escaped(GetVideoText());
    s += "</FONT></P>\n\t\t\t\t</TD>\n\t\t\t</TR>\n"
         "\t\t\t<TR>\n\t\t\t\t<TD colSpan=\"2\" height=\"1\">\n"
         "\t\t\t\t\t<P><FONT color=\"black\" size=\"2\">Memory status: ";
    s += Escaped(GetMemoryText());
    s += "\t\t\t\t\t</FONT></P>\n\t\t\t\t</TD>\n\t\t\t</TR>\n"
         "\t\t\t<TR>\n\t\t\t\t<TD colSpan=\"2\" height=\"17\"><FONT color=\"#999999\" size=\"2\">";
    s += Dashes();
    s += "</FONT>\n\t\t\t\t</TD>\n\t\t\t</TR>\n";
    return s;
}

// The file keeps the CR LF line ends it always had; in memory lines end in LF.
std::string ToDisk(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string FromDisk(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        out += bytes[i];
    }
    return out;
}

// The runs kept are a few hundred kilobytes at most: a longer file (left by
// something else, or a sparse one) is read by its end only.
const size_t kLogTailBytes = 4 * 1024 * 1024;

// `cut` when only the end of the file was read.
bool ReadEnd(const std::string& path, std::string* bytes, bool* cut)
{
    std::string why;
    if (RegularFile::ReadTail(path, kLogTailBytes, bytes, &why) != RegularFile::Read)
        return false;
    *cut = bytes->size() >= kLogTailBytes;
    return true;
}

}  // namespace

const char* const CHtmlLog::Footer =
    "</TBODY></TABLE></FONT><FONT color=\"#999999\"></P></FONT></body></html>";

void CHtmlLog::SetFileName(const std::string& path)
{
    m_fileName = path;
}

void CHtmlLog::WriteHeader()
{
    std::string old;
    std::vector<std::string> lines;
    bool cut = false;
    if (!m_fileName.empty() && ReadEnd(m_fileName, &old, &cut)) {
        old = FromDisk(old);
        size_t start = 0;
        for (size_t i = 0; i < old.size(); ++i) {
            if (old[i] == '\n') {
                lines.push_back(old.substr(start, i + 1 - start));
                start = i + 1;
            }
        }
        lines.push_back(old.substr(start));
    }

    m_page = Head;
    if (old.find(RunMarker()) != std::string::npos) {
        // Keep the last four earlier runs whole and the tail of the fifth
        // (from two lines above its machine name); the old footer goes.
        const int last = static_cast<int>(lines.size()) - 2;
        int from = HeadLines;
        int found = 0;
        int earliest = -1;
        for (int i = last; i >= HeadLines; --i) {
            if (lines[i].find(RunMarker()) == std::string::npos)
                continue;
            earliest = i;
            if (++found == KeptRuns) {
                from = i - 2;
                break;
            }
        }
        // A log read by its end only begins inside a run: keep from the
        // first machine name on, as for the fifth run.
        if (cut && found < KeptRuns && earliest >= 2)
            from = earliest - 2;
        for (int i = from; i <= last; ++i)
            m_page += lines[i];
    }
    m_page += RunBlock();
    m_footer = Footer;

    if (m_fileName.empty())
        return;
    FILE* f = StorageFiles::OpenLog(m_fileName, "w");
    if (!f)
        return;
    std::string bytes = ToDisk(m_page + m_footer);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void CHtmlLog::Info(const std::string& text)
{
    WriteRow(InfoLabel + Escaped(PathResolver::MapSeparatorsInText(text)));
}

void CHtmlLog::Debug(const std::string& text)
{
    WriteRow(DebugLabel + Escaped(PathResolver::MapSeparatorsInText(text)));
}

void CHtmlLog::Error(const std::string& text)
{
    WriteRow(ErrorLabel + Escaped(PathResolver::MapSeparatorsInText(text)));
}

void CHtmlLog::Warning(const std::string& text)
{
    WriteRow(WarningLabel + Escaped(PathResolver::MapSeparatorsInText(text)));
}

void CHtmlLog::WriteRow(const std::string& text)
{
    if (m_fileName.empty())
        return;
    std::string row =
        "<TR>\n\t<TD width=\"12\" height=\"8\" valign=\"TOP\"><FONT color=\"#999999\" size=\"2\">\n";
    row += SystemInfo::TimeText();
    row += ":  \t\t</FONT></TD>\t<TD width=\"1800\" height=\"8\"><FONT size=\"2\">\n"
           "\t<FONT color=\"black\" size=\"2\">\n";
    row += text;
    row += "\t</FONT></TD>\n</TR>\n";

    // Opened per row: the file is whole on disk after every row.
    FILE* f = StorageFiles::OpenLog(m_fileName, "r+");
    if (!f)
        return;
    const long footerLength = static_cast<long>(std::strlen(Footer));
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    // Over the footer; a file too short to hold one is appended to.
    if (size >= footerLength)
        std::fseek(f, -footerLength, SEEK_END);
    std::string bytes = ToDisk(row) + Footer;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

CHtmlLog* GetHtmlLog()
{
    static CHtmlLog log;
    return &log;
}

}  // namespace OrbinFramework
