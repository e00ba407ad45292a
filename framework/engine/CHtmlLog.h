// The readable game log (Log.html in the storage folder): one HTML table that
// keeps the latest earlier runs, a machine description per run and
// time-stamped rows. Every row reopens the file and puts the closing footer
// back, so the file on disk is complete after each row, even after a crash.
#pragma once

#include <string>

namespace OrbinFramework {

class CHtmlLog {
public:
    void SetFileName(const std::string& path);
    const std::string& GetFileName() const { return m_fileName; }

    // Once per run, before any row: rewrites the file with the kept part of
    // the earlier runs and this run's machine block.
    void WriteHeader();

    void Info(const std::string& text);
    void Debug(const std::string& text);
    void Error(const std::string& text);
    void Warning(const std::string& text);

    static const char* const Footer;

private:
    // `text` is markup: the level's label and the escaped text.
    void WriteRow(const std::string& text);

    std::string m_fileName;
    std::string m_page;
    std::string m_footer;
};

// The one log, created on first use.
CHtmlLog* GetHtmlLog();

}  // namespace OrbinFramework
