/*
 * Cuts script text into tokens, one per get_token call, moving a single read pointer forward and
 * never back. Each call skips separators and ; comments, then tries a number, a quoted string, a
 * keyword and finally a bare word. The text and type of the current token are kept until the next
 * call, and the tkn_ methods convert that text on request, so a value must be read before moving
 * on.
 */
#include "framework/hge/RScriptParser.h"

#include "framework/hge/HexDigit.h"

#include <cstdlib>
#include <cstring>

namespace {

// Searched in this order; the first keyword that prefixes the text wins.
const char* const kKeywords[] = {
    "=", ":", ",", "{", "}",
    "true", "false",
    "Include", "Resource", "Texture", "Sound", "Music", "Stream", "Target", "Sprite", "Animation", "Font",
    "Particle", "Distortion", "StringTable",
    "filename", "resgroup", "mipmap", "amplify", "size", "zbuffer", "texture", "rect", "hotspot", "blendmode",
    "color", "zorder", "flip", "scale", "proportion", "rotation", "frames", "fps", "mode", "tracking", "spacing",
    "sprite", "mesh",
    "COLORMUL", "COLORADD", "ALPHABLEND", "ALPHAADD", "ZWRITE", "NOZWRITE", "FORWARD", "REVERSE", "PINGPONG",
    "NOPINGPONG", "LOOP", "NOLOOP", "CIRCLE", "RECT", "ALPHA",
};
const int kKeywordCount = sizeof(kKeywords) / sizeof(kKeywords[0]);
// Types are computed as TTEQUALS plus the table index, so both lists must change together;
// "Include" at index 7 gives TTRES_INCLUDE. This catches a differing count, not a differing order.
static_assert(sizeof(kKeywords) / sizeof(kKeywords[0]) == TTCON__LAST - TTEQUALS + 1, "keyword table");

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexLetter(char c) { return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

RScriptParser::RScriptParser(const char* name, const char* script)
    : name_(name), script_(script), line_(1), tokentype_(TTNONE) {
    tokenvalue_[0] = '\0';
}

void RScriptParser::SetToken(const char* from, int len, int type) {
    // Longer text is cut to 127 characters; the caller has already moved past all of it, so the
    // rest does not come back as a token.
    if (len > kTokenSize - 1) len = kTokenSize - 1;
    std::memcpy(tokenvalue_, from, len);
    tokenvalue_[len] = '\0';
    tokentype_ = type;
}

int RScriptParser::get_token() {
    for (;;) {
        while (IsSeparator(*script_)) {
            // Counting only \n makes a \r\n pair one line.
            if (*script_ == '\n') ++line_;
            ++script_;
        }
        // A comment ends before its line break, which the next pass skips and counts.
        if (*script_ != ';') break;
        while (*script_ && !IsLineEnd(*script_)) ++script_;
    }

    if (!*script_) {
        // The read pointer stays on the NUL, so further calls keep returning TTEND.
        tokenvalue_[0] = '\0';
        tokentype_ = TTEND;
        return tokentype_;
    }

    const char* start = script_;
    if (IsDigit(*script_) || *script_ == '.' || *script_ == '-') {
        int type = TTNUMBER;
        while (IsDigit(*script_) || *script_ == '.' || *script_ == '-') ++script_;
        // Hex letters after the digits turn the token into a string: 80FFFFFF becomes one
        // TTSTRING, ready for tkn_hex.
        if (IsHexLetter(*script_)) {
            type = TTSTRING;
            while (IsHexLetter(*script_)) ++script_;
        }
        SetToken(start, static_cast<int>(script_ - start), type);
        return tokentype_;
    }

    if (*script_ == '"') {
        ++script_;
        start = script_;
        while (*script_ && *script_ != '"' && !IsLineEnd(*script_)) ++script_;
        SetToken(start, static_cast<int>(script_ - start), TTSTRING);
        if (*script_ == '"') ++script_;
        return tokentype_;
    }

    for (int i = 0; i < kKeywordCount; ++i) {
        const size_t len = std::strlen(kKeywords[i]);
        // The longer ALPHABLEND and ALPHAADD must stay before ALPHA in the table, or ALPHA would
        // match first and leave BLEND behind.
        if (std::strncmp(script_, kKeywords[i], len) == 0) {
            script_ += len;
            SetToken(start, static_cast<int>(len), TTEQUALS + i);
            return tokentype_;
        }
    }

    while (*script_ && !std::strchr(" \t\r\n,:={}", *script_)) ++script_;
    SetToken(start, static_cast<int>(script_ - start), TTSTRING);
    return tokentype_;
}

const char* RScriptParser::tkn_string() const { return tokentype_ == TTEND ? "<EOF>" : tokenvalue_; }

int RScriptParser::tkn_int() const { return std::atoi(tokenvalue_); }

float RScriptParser::tkn_float() const { return static_cast<float>(std::atof(tokenvalue_)); }

bool RScriptParser::tkn_bool() const { return tokenvalue_[0] == 't' || tokenvalue_[0] == 'T'; }

DWORD RScriptParser::tkn_hex() const {
    DWORD value = 0;
    // Characters that are not hex digits are skipped.
    for (const char* p = tokenvalue_; *p; ++p) {
        const int digit = HexDigit(*p);
        // Each digit shifts the value by four bits, so "1F" goes to 1, then 31; beyond eight
        // digits the leading ones fall out.
        if (digit >= 0) value = (value << 4) | static_cast<DWORD>(digit);
    }
    return value;
}

void RScriptParser::ScriptPostError(const char* msg1, const char* msg2) const {
    ++errors_;
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Log("%s, line %d: %s'%s'%s", name_, line_, msg1, tkn_string(), msg2);
    hge->Release();
}
