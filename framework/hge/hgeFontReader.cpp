/*
 * Turns a font description into letters for a callback, or reports why it would not yield a whole
 * font. Read and Check share the same path: ReadFontText copies the resource, FontLines splits it,
 * and ParseCharLine decodes each letter line. Read loads the bitmap and skips letter lines that
 * fail to parse, while Check stops at the first problem and only tests that the bitmap can be
 * read.
 */
#include "framework/hge/hgeFontReader.h"

#include "framework/hge/HexDigit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The first line must equal this header exactly; the two tags below are matched only as line
// prefixes.
const char kFontHeader[] = "[HGEFONT]";
const char kBitmapTag[] = "Bitmap";
const char kCharTag[] = "Char";

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// The bitmap's name takes the place of the description's own file name,
// after its last backslash or, without one, its last slash.
std::string BitmapPath(const char* filename, const char* name) {
    std::string path(filename);
    // A backslash wins even if a slash comes later. "fonts\a.fnt" with "b.png" gives
    // "fonts\b.png"; without a separator the name is used alone.
    std::string::size_type cut = path.find_last_of('\\');
    if (cut == std::string::npos) cut = path.find_last_of('/');
    return cut == std::string::npos ? std::string(name) : path.substr(0, cut + 1) + name;
}

// The description's lines in order: runs of CR and LF separate them, and a
// line holds at most 255 characters.
std::vector<std::string> FontLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n')) ++pos;
        if (pos >= text.size()) break;
        size_t end = pos;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        // The part of a line beyond 255 characters is dropped, not carried into the next line,
        // since pos moves on to the real end.
        lines.push_back(text.substr(pos, std::min<size_t>(end - pos, 255)));
        pos = end;
    }
    return lines;
}

bool ReadFontText(HGE* hge, const char* filename, std::string& text) {
    DWORD size = 0;
    void* data = hge->Resource_Load(filename, &size);
    if (!data) return false;
    // The size is passed explicitly, so the copy does not rely on a terminator in the data, which
    // can then be freed.
    text.assign(static_cast<const char*>(data), size);
    hge->Resource_Free(data);
    return true;
}

}  // namespace

void hgeFontReader::Read(HGE* hge, const char* filename, bool mipmap, HTEXTURE& texture,
                         const LetterHandler& onLetter) {
    std::string text;
    if (!ReadFontText(hge, filename, text)) return;

    bool first = true;
    for (const std::string& line : FontLines(text)) {
        if (first) {
            first = false;
            if (line != kFontHeader) {
                hge->System_Log("Font %s has incorrect format.", filename);
                return;
            }
            continue;
        }

        if (StartsWith(line.c_str(), kBitmapTag)) {
            char name[256];
            // The name ends at the first white space, and 255 characters plus the terminator fill
            // the array. A line without a name is skipped.
            if (std::sscanf(line.c_str(), "Bitmap = %255s", name) != 1) continue;
            texture = hge->Texture_Load(BitmapPath(filename, name).c_str(), 0, mipmap);
            if (!texture) return;
        } else if (StartsWith(line.c_str(), kCharTag)) {
            hgeFontLetter letter{};
            // Each letter takes the texture loaded so far, so the Bitmap line has to come before
            // the letters that use it.
            letter.texture = texture;
            if (ParseCharLine(hge, filename, line.c_str(), letter)) onLetter(letter);
        }
    }
}

std::string hgeFontReader::Check(HGE* hge, const char* filename) {
    std::string text;
    if (!ReadFontText(hge, filename, text)) return "cannot be read";
    const std::vector<std::string> lines = FontLines(text);
    // The emptiness test comes first because lines[0] does not exist for an empty description.
    if (lines.empty() || lines[0] != kFontHeader) return std::string("does not start with ") + kFontHeader;
    bool bitmap = false;
    int letters = 0;
    for (size_t k = 1; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (StartsWith(line.c_str(), kBitmapTag)) {
            char name[256];
            if (std::sscanf(line.c_str(), "Bitmap = %255s", name) != 1) continue;
            const std::string path = BitmapPath(filename, name);
            DWORD size = 0;
            void* data = hge->Resource_Load(path.c_str(), &size);
            if (!data) return "names the bitmap " + path + ", which cannot be read";
            hge->Resource_Free(data);
            bitmap = true;
        } else if (StartsWith(line.c_str(), kCharTag)) {
            hgeFontLetter letter{};
            if (!ParseCharLine(hge, filename, line.c_str(), letter)) return "has a letter line that does not parse: " + line;
            ++letters;
        }
    }
    if (!bitmap) return "names no bitmap";
    if (letters == 0) return "has no letter";
    return std::string();
}

// Accepts a quoted character or a hexadecimal code, then six integers: Char="A",0,0,10,12,0,1 and
// Char=41,0,0,10,12,0,1 describe the same letter. On failure letter may be partly filled, so
// callers use it only after true.
bool hgeFontReader::ParseCharLine(HGE* hge, const char* filename, const char* line, hgeFontLetter& letter) {
    const char* p = std::strchr(line, '=');
    if (!p) return false;
    ++p;
    while (*p == ' ' || *p == '\t') ++p;

    int chr = 0;
    if (*p == '"') {
        // Testing p[1] for the terminator first keeps p[2] within the string. Exactly one
        // character may stand between the quotes, even a quote itself.
        if (p[1] == '\0' || p[2] != '"') {
            hge->System_Log("Font %s: bad letter in \"%s\".", filename, line);
            return false;
        }
        chr = static_cast<unsigned char>(p[1]);
        p += 3;
    } else {
        int digit;
        bool any = false;
        while ((digit = HexDigit(*p)) >= 0) {
            // Each digit shifts the earlier ones up four bits: "41" gives 4, then 65. The limit is
            // checked per digit, so "100" is refused at 256 and long codes cannot overflow.
            chr = (chr << 4) | digit;
            if (chr > 255) return false;
            any = true;
            ++p;
        }
        if (!any) {
            hge->System_Log("Font %s: bad letter in \"%s\".", filename, line);
            return false;
        }
    }

    // A comma must follow the code, and all six numbers must be present; blanks around the commas
    // are allowed.
    if (std::sscanf(p, " , %d , %d , %d , %d , %d , %d", &letter.x, &letter.y, &letter.w, &letter.h, &letter.pre,
                    &letter.post) != 6) {
        hge->System_Log("Font %s: incomplete letter line \"%s\".", filename, line);
        return false;
    }
    letter.code = static_cast<unsigned char>(chr);
    return true;
}
