// Tokenizer of the resource script. Keywords are matched as prefixes, so an
// unquoted word that begins with a keyword is split after it.
#pragma once

#include "platform/hge/hge.h"

// Token types; the keyword tokens follow the keyword table's order.
enum {
    TTNONE,
    TTEND,
    TTNUMBER,
    TTSTRING,

    TTEQUALS,
    TTBASED,
    TTSEPARATOR,
    TTOPENBLOCK,
    TTCLOSEBLOCK,

    TTBOOL_TRUE,
    TTBOOL_FALSE,

    TTRES__FIRST,
    TTRES_INCLUDE = TTRES__FIRST,
    TTRES_RESOURCE,
    TTRES_TEXTURE,
    TTRES_SOUND,
    TTRES_MUSIC,
    TTRES_STREAM,
    TTRES_TARGET,
    TTRES_SPRITE,
    TTRES_ANIMATION,
    TTRES_FONT,
    TTRES_PARTICLE,
    TTRES_DISTORT,
    TTRES_STRTABLE,
    TTRES__LAST = TTRES_STRTABLE,

    TTPAR__FIRST,
    TTPAR_FILENAME = TTPAR__FIRST,
    TTPAR_RESGROUP,
    TTPAR_MIPMAP,
    TTPAR_AMPLIFY,
    TTPAR_SIZE,
    TTPAR_ZBUFFER,
    TTPAR_TEXTURE,
    TTPAR_RECT,
    TTPAR_HOTSPOT,
    TTPAR_BLENDMODE,
    TTPAR_COLOR,
    TTPAR_ZORDER,
    TTPAR_FLIP,
    TTPAR_SCALE,
    TTPAR_PROPORTION,
    TTPAR_ROTATION,
    TTPAR_FRAMES,
    TTPAR_FPS,
    TTPAR_MODE,
    TTPAR_TRACKING,
    TTPAR_SPACING,
    TTPAR_SPRITE,
    TTPAR_MESH,
    TTPAR__LAST = TTPAR_MESH,

    TTCON__FIRST,
    TTCON_COLORMUL = TTCON__FIRST,
    TTCON_COLORADD,
    TTCON_ALPHABLND,
    TTCON_ALPHAADD,
    TTCON_ZWRITE,
    TTCON_NOZWRITE,
    TTCON_FORWARD,
    TTCON_REVERSE,
    TTCON_PINGPONG,
    TTCON_NOPINGPONG,
    TTCON_LOOP,
    TTCON_NOLOOP,
    TTCON_CIRCLE,
    TTCON_RECT,
    TTCON_ALPHA,
    TTCON__LAST = TTCON_ALPHA
};

class RScriptParser {
public:
    static const int kTokenSize = 128;

    // The text must stay alive and NUL-terminated while tokens are read.
    RScriptParser(const char* name, const char* script);

    // Reads the next token and returns its type.
    int get_token();
    int tokentype() const { return tokentype_; }
    int line() const { return line_; }
    const char* name() const { return name_; }
    // The current token's text, "<EOF>" at the end.
    const char* tkn_string() const;
    int tkn_int() const;
    float tkn_float() const;
    bool tkn_bool() const;
    DWORD tkn_hex() const;

    bool IsResourceKeyword() const { return tokentype_ >= TTRES__FIRST && tokentype_ <= TTRES__LAST; }
    bool IsParameterKeyword() const { return tokentype_ >= TTPAR__FIRST && tokentype_ <= TTPAR__LAST; }

    // Logs "<script>, line <n>: <prefix>'<token>'<suffix>" and counts it.
    void ScriptPostError(const char* msg1, const char* msg2) const;
    // Errors posted so far.
    int errors() const { return errors_; }

private:
    void SetToken(const char* from, int len, int type);

    const char* name_;
    const char* script_;
    int line_;
    int tokentype_;
    char tokenvalue_[kTokenSize];
    mutable int errors_ = 0;
};
