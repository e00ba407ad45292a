// The art description: one entry per line, with {a,b} and {0..6} groups
// expanded into every combination so that whole name families fit on a line;
// {~a,b} and {~N:a,b} follow another group instead of multiplying.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ArtEntry {
    std::string kind;   // sprite, anim, texture, font, psi
    std::string name;   // resource name (or font/psi file stem)
    std::string file;   // image path below data/Resource (sprite, anim, texture)
    int w = 0, h = 0;   // one frame
    std::map<std::string, std::string> args;
    int line = 0;
    // Set when the frame was cut from a larger one (FrameTrim.h): the painter
    // still draws the whole frame, shifted up-left by the cut.
    int cutX = 0, cutY = 0, paintW = 0, paintH = 0;
    std::string paintHot;

    std::string Arg(const std::string& key, const std::string& def = "") const;
    int IntArg(const std::string& key, int def) const;
    double NumArg(const std::string& key, double def) const;
    // A comma list of numbers ("1,0.5,2"); missing values take def.
    std::vector<double> ListArg(const std::string& key, size_t n, double def) const;
};

class Description {
public:
    // Reads the file; returns false and fills error on a syntax error.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, std::string& error);
    const std::vector<ArtEntry>& Entries() const { return entries_; }
    std::vector<ArtEntry>& Entries() { return entries_; }

    // Expands {..} groups of one line; $1..$9 stand for the chosen values.
    static std::vector<std::string> ExpandLine(const std::string& line);

private:
    std::vector<ArtEntry> entries_;
};
