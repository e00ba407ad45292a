// Reader of the [HGEFONT] description shared by the engine font and the
// game's bitmap font, so both read the same files the same way.
#pragma once

#include "platform/hge/hge.h"

#include <functional>
#include <string>

// One "Char" line: the letter's rectangle on the bitmap and its spacing.
struct hgeFontLetter {
    unsigned char code;
    HTEXTURE texture;  // the bitmap loaded when the line was read (0 before)
    int x, y, w, h;
    int pre, post;
};

class hgeFontReader {
public:
    using LetterHandler = std::function<void(const hgeFontLetter&)>;

    // Reads the description through the engine's resource loader. The bitmap
    // is loaded into texture; each well-formed letter goes to onLetter.
    // Problems are logged under the description's name; a bitmap that fails
    // to load ends the reading, keeping the letters read so far.
    static void Read(HGE* hge, const char* filename, bool mipmap, HTEXTURE& texture, const LetterHandler& onLetter);
    // Why Read would not get a whole font from the description ("" when it
    // would): it cannot be read, has no header, names no bitmap or one that
    // cannot be read, has no letter or a letter line that does not parse.
    // The bitmap is only read, not decoded, so no graphics are needed.
    static std::string Check(HGE* hge, const char* filename);

private:
    static bool ParseCharLine(HGE* hge, const char* filename, const char* line, hgeFontLetter& letter);
};
