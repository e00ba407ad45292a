/*
 * Turns script text into typed records and hands out engine objects from them on demand.
 * LoadScript feeds a token parser to ParseScript, which passes each declaration to ParseResource
 * and its body to ParseBlock. A finished record goes through AddRes into two structures of its
 * type: a list that owns it and a name index that points to it. The getters look a name up in the
 * index and let the record's Get produce the handle, and some fall back on loading the name as a
 * file. Leases count the users of an animation by name on top of these records.
 */
#include "framework/hge/hgeResourceManager.h"

#include "framework/hge/RAnimation.h"
#include "framework/hge/RDistort.h"
#include "framework/hge/REffect.h"
#include "framework/hge/RFont.h"
#include "framework/hge/RMusic.h"
#include "framework/hge/RParticle.h"
#include "framework/hge/RResource.h"
#include "framework/hge/RScript.h"
#include "framework/hge/RScriptParser.h"
#include "framework/hge/RSprite.h"
#include "framework/hge/RStream.h"
#include "framework/hge/RStringTable.h"
#include "framework/hge/RTarget.h"
#include "framework/hge/RTexture.h"
#include "framework/hge/hgeStringTable.h"

#include <cstring>
#include <string>

namespace {

// The caller owns the new record until AddRes takes it over. A type without a case here gives
// null.
ResDesc* NewResource(int restype) {
    switch (restype) {
        case RES_RESOURCE: return new RResource;
        case RES_TEXTURE: return new RTexture;
        case RES_EFFECT: return new REffect;
        case RES_MUSIC: return new RMusic;
        case RES_STREAM: return new RStream;
        case RES_TARGET: return new RTarget;
        case RES_SPRITE: return new RSprite;
        case RES_ANIMATION: return new RAnimation;
        case RES_FONT: return new RFont;
        case RES_PARTICLE: return new RParticle;
        case RES_DISTORT: return new RDistort;
        case RES_STRTABLE: return new RStringTable;
        default: return nullptr;
    }
}

// Bit of each resource type, for the table of accepted parameters.
constexpr unsigned Bit(int restype) { return 1u << restype; }

// Gives the set of types that may carry a parameter, one bit per type. ParseBlock tests it before
// its switch, and that test is what makes the casts there valid. TTPAR_MIPMAP, for example, yields
// the texture and font bits, so the branch for "not a texture" can cast to RFont.
unsigned AcceptedBy(int param) {
    const unsigned sprites = Bit(RES_SPRITE) | Bit(RES_ANIMATION);
    switch (param) {
        case TTPAR_FILENAME:
            return Bit(RES_RESOURCE) | Bit(RES_TEXTURE) | Bit(RES_EFFECT) | Bit(RES_MUSIC) | Bit(RES_STREAM) |
                   Bit(RES_FONT) | Bit(RES_PARTICLE) | Bit(RES_STRTABLE);
        // All bits are set because the group is stored in the ResDesc base, which each record has.
        case TTPAR_RESGROUP: return ~0u;
        case TTPAR_MIPMAP: return Bit(RES_TEXTURE) | Bit(RES_FONT);
        case TTPAR_AMPLIFY: return Bit(RES_MUSIC);
        case TTPAR_SIZE:
        case TTPAR_ZBUFFER: return Bit(RES_TARGET);
        case TTPAR_TEXTURE:
        case TTPAR_RECT: return sprites | Bit(RES_DISTORT);
        case TTPAR_HOTSPOT:
        case TTPAR_FLIP: return sprites;
        case TTPAR_BLENDMODE:
        case TTPAR_COLOR:
        case TTPAR_ZORDER: return sprites | Bit(RES_FONT) | Bit(RES_DISTORT);
        case TTPAR_SCALE:
        case TTPAR_PROPORTION:
        case TTPAR_ROTATION:
        case TTPAR_TRACKING:
        case TTPAR_SPACING: return Bit(RES_FONT);
        case TTPAR_FRAMES:
        case TTPAR_FPS:
        case TTPAR_MODE: return Bit(RES_ANIMATION);
        case TTPAR_SPRITE: return Bit(RES_PARTICLE);
        case TTPAR_MESH: return Bit(RES_DISTORT);
        default: return 0;
    }
}

// Returns the record's own buffer, so ParseBlock can write the name through it. The types listed
// are the same as those AcceptedBy admits for TTPAR_FILENAME; a type added there but not here
// would make ParseBlock copy into null.
char* FileNameOf(int restype, ResDesc* rc) {
    switch (restype) {
        case RES_RESOURCE: return static_cast<RResource*>(rc)->filename;
        case RES_TEXTURE: return static_cast<RTexture*>(rc)->filename;
        case RES_EFFECT: return static_cast<REffect*>(rc)->filename;
        case RES_MUSIC: return static_cast<RMusic*>(rc)->filename;
        case RES_STREAM: return static_cast<RStream*>(rc)->filename;
        case RES_FONT: return static_cast<RFont*>(rc)->filename;
        case RES_PARTICLE: return static_cast<RParticle*>(rc)->filename;
        case RES_STRTABLE: return static_cast<RStringTable*>(rc)->filename;
        default: return nullptr;
    }
}

// The parameter keyword is followed by one token that is not compared
// (normally "=") and the value; each further value by one more (",").
void NextValue(RScriptParser& sp) {
    sp.get_token();
    sp.get_token();
}

float NextFloat(RScriptParser& sp) {
    NextValue(sp);
    return sp.tkn_float();
}

int NextInt(RScriptParser& sp) {
    NextValue(sp);
    return sp.tkn_int();
}

bool NextBool(RScriptParser& sp) {
    NextValue(sp);
    return sp.tkn_bool();
}

// Each constant sets or clears one flag and leaves the others alone, so flags a script doesn't
// mention keep the value from the defaults or the base resource. Of two opposite constants in a
// list the later one wins.
bool ApplyBlendConstant(int token, int& blend) {
    switch (token) {
        case TTCON_COLORMUL: blend &= ~BLEND_COLORADD; return true;
        case TTCON_COLORADD: blend |= BLEND_COLORADD; return true;
        case TTCON_ALPHABLND: blend |= BLEND_ALPHABLEND; return true;
        case TTCON_ALPHAADD: blend &= ~BLEND_ALPHABLEND; return true;
        case TTCON_ZWRITE: blend |= BLEND_ZWRITE; return true;
        case TTCON_NOZWRITE: blend &= ~BLEND_ZWRITE; return true;
        default: return false;
    }
}

// Works on three independent bits: 1 for reverse, 2 for ping-pong, 4 for loop. Starting from 0, a
// list of REVERSE and LOOP gives 5; a following NOLOOP brings it back to 1.
bool ApplyModeConstant(int token, int& mode) {
    switch (token) {
        case TTCON_FORWARD: mode &= ~1; return true;
        case TTCON_REVERSE: mode |= 1; return true;
        case TTCON_PINGPONG: mode |= 2; return true;
        case TTCON_NOPINGPONG: mode &= ~2; return true;
        case TTCON_LOOP: mode |= 4; return true;
        case TTCON_NOLOOP: mode &= ~4; return true;
        default: return false;
    }
}

// Reads "= A, B, ..." and applies each constant; leaves the first token
// after the list as the current one.
template <typename Apply>
void ReadConstantList(RScriptParser& sp, int& value, Apply apply) {
    sp.get_token();
    // Each pass takes a separator, a constant and the token after it. That last token decides
    // whether the list goes on, which is why it has already been read when the loop ends.
    while (sp.tokentype() == TTEQUALS || sp.tokentype() == TTSEPARATOR) {
        sp.get_token();
        // A constant that doesn't fit is reported and passed over, and the rest of the list still
        // counts.
        if (!apply(sp.tokentype(), value)) sp.ScriptPostError("Unsupported value ", ".");
        sp.get_token();
    }
}

// Settings shared by sprites, animations, fonts and meshes.
struct DrawFields {
    // These point into the record they were taken from and stay null for types that lack the
    // settings.
    int* blend = nullptr;
    DWORD* color = nullptr;
    float* z = nullptr;
};

DrawFields DrawFieldsOf(int restype, ResDesc* rc) {
    DrawFields f;
    // Animations are handled through RSprite, so RAnimation has to remain derived from it.
    if (restype == RES_SPRITE || restype == RES_ANIMATION) {
        RSprite* r = static_cast<RSprite*>(rc);
        f = {&r->blend, &r->color, &r->z};
    } else if (restype == RES_FONT) {
        RFont* r = static_cast<RFont*>(rc);
        f = {&r->blend, &r->color, &r->z};
    } else if (restype == RES_DISTORT) {
        RDistort* r = static_cast<RDistort*>(rc);
        f = {&r->blend, &r->color, &r->z};
    }
    return f;
}

}  // namespace

hgeResourceManager::hgeResourceManager(const char* scriptname) {
    // The engine reference must be in place before ChangeScript, because loading a script goes
    // through it. The destructor gives it back.
    hge = hgeCreate(HGE_VERSION);
    ChangeScript(scriptname);
}

hgeResourceManager::~hgeResourceManager() {
    // The records are freed while the engine reference is still held.
    RemoveAll();
    hge->Release();
}

// Frees each handle before deleting the record that holds it, newest record first within a type.
// List and index are emptied together, since the index points at records the list has just
// deleted.
void hgeResourceManager::RemoveAll() {
    for (int i = 0; i < RESTYPES; ++i) {
        for (auto it = res[i].rbegin(); it != res[i].rend(); ++it) {
            (*it)->Free();
            delete *it;
        }
        res[i].clear();
        index[i].clear();
    }
    // With the counts gone, a ReturnAnimation that arrives late for an old lease finds no entry
    // and does nothing.
    leases.clear();
}

// Script records exist to recognise repeated includes during one load. The resources those scripts
// declared stay in their own lists.
void hgeResourceManager::RemoveScripts() {
    for (ResDesc* r : res[RES_SCRIPT]) delete r;
    res[RES_SCRIPT].clear();
    index[RES_SCRIPT].clear();
}

void hgeResourceManager::ChangeScript(const char* scriptname) {
    RemoveAll();
    // Cleared for each load, because LoadScript records a name only while this is empty.
    faultyScript.clear();
    if (!scriptname) return;
    LoadScript(scriptname, nullptr);
    // Included scripts may be parsed again by a later load.
    RemoveScripts();
}

// The range check guards the arrays, which have one element per type. A null name is answered with
// null, so callers may look up first and test the name afterwards.
ResDesc* hgeResourceManager::FindRes(int type, const char* name) const {
    if (type < 0 || type >= RESTYPES || !name) return nullptr;
    auto it = index[type].find(name);
    return it == index[type].end() ? nullptr : it->second;
}

// If the name is already taken within the type, the index moves to the new record while the older
// one stays in the list, where RemoveAll still finds and deletes it.
void hgeResourceManager::AddRes(int type, ResDesc* resource) {
    res[type].push_back(resource);
    index[type][resource->name] = resource;
}

// Loads and parses one script, calling itself through ParseScript for includes. The includer is
// null for the top script; otherwise errors are posted through its parser, which is standing on
// the include's name.
void hgeResourceManager::LoadScript(const char* scriptname, const RScriptParser* includer) {
    // Also stops include cycles: if A includes B and B includes A, the second A is found here and
    // is not parsed again.
    if (FindRes(RES_SCRIPT, scriptname)) {
        if (includer)
            includer->ScriptPostError("Script ", " already has been parsed.");
        else
            hge->System_Log("Script '%s' already has been parsed.", scriptname);
        return;
    }

    DWORD size = 0;
    void* data = hge->Resource_Load(scriptname, &size);
    if (!data) {
        if (includer)
            includer->ScriptPostError("Script ", " not found.");
        else
            hge->System_Log("Script '%s' not found.", scriptname);
        // A missing top script is recorded here by its own name. A missing include is posted to
        // the includer's parser instead, so the fault is counted against the script that asked for
        // it.
        if (!includer && faultyScript.empty()) faultyScript = scriptname;
        return;
    }
    // The string ends in a zero, which the parser's text needs, and it lets the loaded buffer go
    // at once. It has to live until parsing is done.
    const std::string text(static_cast<const char*>(data), size);
    hge->Resource_Free(data);

    RScript* script = new RScript;
    script->SetName(scriptname);
    // Registered before parsing, so that an include of this same script further down is
    // recognised.
    AddRes(RES_SCRIPT, script);

    RScriptParser sp(script->name, text.c_str());
    ParseScript(sp);
    // An included script finishes before the one that includes it. If both contain errors, the
    // included one is therefore the name that is kept.
    if (sp.errors() > 0 && faultyScript.empty()) faultyScript = scriptname;
}

// The result is grouped by type and follows the order of registration within a type. Records made
// by the getters from a bare file name are listed too, since NewLoaded fills in their file name.
std::vector<std::string> hgeResourceManager::DeclaredFiles() const {
    std::vector<std::string> files;
    for (int type = 0; type < RESTYPES; ++type)
        for (ResDesc* r : res[type]) {
            const char* file = type == RES_SCRIPT ? nullptr : FileNameOf(type, r);
            if (file && *file) files.push_back(file);
        }
    return files;
}

// Each branch leaves the first token after its construct as the current one, and the loop itself
// reads nothing. A new branch must keep to this, or tokens get skipped or handled twice.
void hgeResourceManager::ParseScript(RScriptParser& sp) {
    sp.get_token();
    for (;;) {
        const int t = sp.tokentype();
        if (t == TTEND) break;
        if (t == TTRES_INCLUDE) {
            if (sp.get_token() == TTEND) break;
            LoadScript(sp.tkn_string(), &sp);
            sp.get_token();
        } else if (sp.IsResourceKeyword()) {
            // The type is the keyword's distance from TTRES_INCLUDE, so the resource keywords must
            // stand in the same order as the RES_ types: a keyword four places after it means type
            // 4.
            ParseResource(sp, t - TTRES_INCLUDE);
        } else {
            sp.ScriptPostError("Unrecognized resource specificator ", ".");
            // Steps at least once, past the offending token, so the outer loop moves on even after
            // an error.
            do sp.get_token();
            while (!sp.IsResourceKeyword() && sp.tokentype() != TTEND);
        }
    }
}

// Entered on the type keyword. A duplicate name or a missing brace posts an error, skips to the
// next resource keyword and registers nothing.
void hgeResourceManager::ParseResource(RScriptParser& sp, int restype) {
    auto skipToNextResource = [&sp]() {
        do sp.get_token();
        while (!sp.IsResourceKeyword() && sp.tokentype() != TTEND);
    };

    sp.get_token();
    // Kept in a local buffer because the parser moves on to other tokens before the record exists
    // and can take the name.
    char name[ResDesc::kNameSize];
    CopyResName(name, sp.tkn_string());
    if (FindRes(restype, name)) {
        sp.ScriptPostError("Resource ", " of the same type already has been defined.");
        skipToNextResource();
        return;
    }

    ResDesc* rc = nullptr;
    sp.get_token();
    if (sp.tokentype() == TTBASED) {
        sp.get_token();
        // The base must have the same type and be registered already, so it has to come earlier in
        // the scripts. A resource can't be based on itself, as it is registered last.
        if (ResDesc* base = FindRes(restype, sp.tkn_string()))
            rc = base->CloneDefaults();
        else
            sp.ScriptPostError("Base resource ", " is not defined.");
        sp.get_token();
    }
    // Also reached when the named base is unknown: the error is posted, but the block is still
    // read into a record with plain defaults.
    if (!rc) rc = NewResource(restype);

    if (sp.tokentype() != TTOPENBLOCK) {
        sp.ScriptPostError("Illegal resource syntax, ", " found; '{' expected.");
        // The record isn't registered yet, so nobody else would delete it.
        delete rc;
        skipToNextResource();
        return;
    }

    // Done for fresh and cloned records alike, and before AddRes, which uses the name as its key.
    rc->SetName(name);
    sp.get_token();
    ParseBlock(sp, restype, rc);
    // Errors inside the block don't prevent this; the record then holds whatever could be read.
    AddRes(restype, rc);
}

// At the top of each pass the current token should be a parameter keyword or the closing brace.
// Parameters may come in any order, and a repeated one overwrites the earlier value.
void hgeResourceManager::ParseBlock(RScriptParser& sp, int restype, ResDesc* rc) {
    for (;;) {
        const int t = sp.tokentype();
        if (t == TTCLOSEBLOCK) {
            sp.get_token();
            return;
        }
        // The keyword is not consumed, so ParseScript can start the next resource from it despite
        // the missing brace.
        if (t == TTEND || sp.IsResourceKeyword()) {
            sp.ScriptPostError("'}' missed, ", " encountered.");
            return;
        }
        // An fps setting in a sprite block, for instance, gets a mask with just the animation bit;
        // ANDed with the sprite bit it gives 0 and the setting is refused.
        if (!sp.IsParameterKeyword() || !(AcceptedBy(t) & Bit(restype))) {
            sp.ScriptPostError("Unsupported resource parameter ", ".");
            // Drops the refused parameter together with its values and stops at the next token the
            // loop can handle.
            do sp.get_token();
            while (!sp.IsParameterKeyword() && !sp.IsResourceKeyword() && sp.tokentype() != TTCLOSEBLOCK &&
                   sp.tokentype() != TTEND);
            continue;
        }

        // The cases for blend, colour and depth dereference these without a test. That holds
        // because AcceptedBy lets those parameters through for exactly the types DrawFieldsOf
        // fills in.
        const DrawFields draw = DrawFieldsOf(restype, rc);
        switch (t) {
            case TTPAR_FILENAME:
                NextValue(sp);
                CopyResName(FileNameOf(restype, rc), sp.tkn_string());
                break;
            case TTPAR_RESGROUP:
                rc->resgroup = NextInt(sp);
                break;
            case TTPAR_MIPMAP:
                if (restype == RES_TEXTURE)
                    static_cast<RTexture*>(rc)->mipmap = NextBool(sp);
                else
                    static_cast<RFont*>(rc)->mipmap = NextBool(sp);
                break;
            case TTPAR_AMPLIFY:
                static_cast<RMusic*>(rc)->amplify = NextInt(sp);
                break;
            case TTPAR_SIZE: {
                RTarget* r = static_cast<RTarget*>(rc);
                // In "= 640, 480" the first call passes over "=" and the second over ",", so the
                // order of the reads must match the script.
                r->width = NextInt(sp);
                r->height = NextInt(sp);
                break;
            }
            case TTPAR_ZBUFFER:
                static_cast<RTarget*>(rc)->zbuffer = NextBool(sp);
                break;
            case TTPAR_TEXTURE:
                NextValue(sp);
                if (restype == RES_DISTORT)
                    CopyResName(static_cast<RDistort*>(rc)->texname, sp.tkn_string());
                else
                    CopyResName(static_cast<RSprite*>(rc)->texname, sp.tkn_string());
                break;
            case TTPAR_RECT: {
                // Declarators in one statement are initialised from left to right, so the reads
                // follow the script. As arguments of a single function call their order would be
                // unspecified.
                float x = NextFloat(sp), y = NextFloat(sp), w = NextFloat(sp), h = NextFloat(sp);
                if (restype == RES_DISTORT) {
                    RDistort* r = static_cast<RDistort*>(rc);
                    r->tx = x, r->ty = y, r->w = w, r->h = h;
                } else {
                    RSprite* r = static_cast<RSprite*>(rc);
                    r->tx = x, r->ty = y, r->w = w, r->h = h;
                }
                break;
            }
            case TTPAR_HOTSPOT: {
                RSprite* r = static_cast<RSprite*>(rc);
                r->hotx = NextFloat(sp);
                r->hoty = NextFloat(sp);
                break;
            }
            case TTPAR_BLENDMODE:
                ReadConstantList(sp, *draw.blend, ApplyBlendConstant);
                continue;  // the list ends on the next token already read
            case TTPAR_COLOR:
                NextValue(sp);
                *draw.color = sp.tkn_hex();
                break;
            case TTPAR_ZORDER:
                *draw.z = NextFloat(sp);
                break;
            case TTPAR_FLIP: {
                RSprite* r = static_cast<RSprite*>(rc);
                r->bXFlip = NextBool(sp);
                r->bYFlip = NextBool(sp);
                break;
            }
            case TTPAR_SCALE:
                static_cast<RFont*>(rc)->scale = NextFloat(sp);
                break;
            case TTPAR_PROPORTION:
                static_cast<RFont*>(rc)->proportion = NextFloat(sp);
                break;
            case TTPAR_ROTATION:
                static_cast<RFont*>(rc)->rotation = NextFloat(sp);
                break;
            case TTPAR_TRACKING:
                static_cast<RFont*>(rc)->tracking = NextFloat(sp);
                break;
            case TTPAR_SPACING:
                static_cast<RFont*>(rc)->spacing = NextFloat(sp);
                break;
            case TTPAR_FRAMES:
                static_cast<RAnimation*>(rc)->frames = NextInt(sp);
                break;
            case TTPAR_FPS:
                static_cast<RAnimation*>(rc)->fps = NextFloat(sp);
                break;
            case TTPAR_MODE:
                ReadConstantList(sp, static_cast<RAnimation*>(rc)->mode, ApplyModeConstant);
                continue;
            case TTPAR_SPRITE:
                NextValue(sp);
                CopyResName(static_cast<RParticle*>(rc)->spritename, sp.tkn_string());
                break;
            case TTPAR_MESH: {
                RDistort* r = static_cast<RDistort*>(rc);
                r->cols = NextInt(sp);
                r->rows = NextInt(sp);
                break;
            }
        }
        // Moves off the last value, for the cases that end with break.
        sp.get_token();
    }
}

// Goes type by type, newest first. Records created before a failure stay loaded. Get must not
// register a record of the type being walked, since growing that list would invalidate the
// iterators.
bool hgeResourceManager::Precache(int groupid) {
    for (int i = 0; i < RESTYPES; ++i) {
        for (auto it = res[i].rbegin(); it != res[i].rend(); ++it) {
            ResDesc* r = *it;
            if (groupid && r->resgroup != groupid) continue;
            if (!r->Get(this)) return false;
        }
    }
    return true;
}

void hgeResourceManager::Purge(int groupid) {
    for (int i = 0; i < RESTYPES; ++i)
        for (auto it = res[i].rbegin(); it != res[i].rend(); ++it)
            if (!groupid || (*it)->resgroup == groupid) (*it)->Free();
}

// Shared by the getters that have no file to fall back on. The handle is a plain integer, so each
// caller must cast it to what the records of that type create.
ResHandle hgeResourceManager::GetDeclared(int type, const char* name) {
    ResDesc* r = FindRes(type, name);
    return r ? r->Get(this) : 0;
}

// Notes what is already loaded, then loads. For two users in a row, the first finds the animation
// unloaded and sets the flags, and the second just raises the count to 2.
hgeAnimation* hgeResourceManager::LeaseAnimation(const char* name) {
    auto* r = static_cast<RAnimation*>(FindRes(RES_ANIMATION, name));
    if (!r) return nullptr;
    // Must be read before Get, which loads the animation and would make it look as if it had been
    // there all along.
    const bool animationLoaded = r->handle != 0;
    const ResDesc* texture = FindRes(RES_TEXTURE, r->texname);
    // A texture without a record counts as not loaded.
    const bool textureLoaded = texture && texture->handle != 0;
    auto* animation = reinterpret_cast<hgeAnimation*>(r->Get(this));
    if (!animation) return nullptr;
    // Creates the entry with a count of 0 when there is none. This comes after the failure check,
    // so a failed load leaves no lease behind.
    SLease& lease = leases[name];
    // Later leases must not touch the flags: they would find everything loaded and clear them, and
    // the last return would then free nothing.
    if (lease.users++ == 0) {
        lease.loadedAnimation = !animationLoaded;
        lease.loadedTexture = !textureLoaded;
    }
    return animation;
}

// A null name or one without a lease is ignored. Until the last user returns, only the count
// drops.
void hgeResourceManager::ReturnAnimation(const char* name) {
    auto it = name ? leases.find(name) : leases.end();
    if (it == leases.end()) return;
    if (--it->second.users > 0) return;
    // Copied because erase destroys the entry, while the flags are needed below.
    const SLease lease = it->second;
    leases.erase(it);
    auto* r = static_cast<RAnimation*>(FindRes(RES_ANIMATION, name));
    // An animation that was loaded before the first lease belongs to other users, so it stays, and
    // its texture with it.
    if (!r || !lease.loadedAnimation) return;
    // Goes before the texture check, which counts records with a nonzero handle; this animation
    // must not be found there as a user of its own texture.
    r->Free();
    ResDesc* texture = FindRes(RES_TEXTURE, r->texname);
    if (texture && lease.loadedTexture && !TextureDrawnFrom(r->texname)) texture->Free();
}

// Uses find, since operator[] would add an empty entry for each name asked about.
int hgeResourceManager::Leases(const char* name) const {
    auto it = name ? leases.find(name) : leases.end();
    return it == leases.end() ? 0 : it->second.users;
}

// A record that is declared but has no handle doesn't keep the texture. Meshes get their own loop
// because their texture name sits in RDistort, not in RSprite.
bool hgeResourceManager::TextureDrawnFrom(const char* texname) const {
    for (int type : {RES_SPRITE, RES_ANIMATION})
        for (const ResDesc* r : res[type])
            if (r->handle && std::strcmp(static_cast<const RSprite*>(r)->texname, texname) == 0) return true;
    for (const ResDesc* r : res[RES_DISTORT])
        if (r->handle && std::strcmp(static_cast<const RDistort*>(r)->texname, texname) == 0) return true;
    return false;
}

namespace {

// Wraps an object that is already loaded. The name requested serves as both the record's name and
// its file name.
template <typename Record>
Record* NewLoaded(const char* name, int resgroup, ResHandle handle) {
    Record* r = new Record;
    r->SetName(name);
    CopyResName(r->filename, name);
    r->resgroup = resgroup;
    r->handle = handle;
    return r;
}

}  // namespace

// A registered record wins over a file of that name, and resgroup then has no effect. A failed
// load registers nothing, so the next request tries the file again.
void* hgeResourceManager::GetResource(const char* name, int resgroup) {
    if (ResDesc* r = FindRes(RES_RESOURCE, name)) return reinterpret_cast<void*>(r->Get(this));
    if (!name) return nullptr;
    void* data = hge->Resource_Load(name);
    if (data) AddRes(RES_RESOURCE, NewLoaded<RResource>(name, resgroup, reinterpret_cast<ResHandle>(data)));
    return data;
}

HTEXTURE hgeResourceManager::GetTexture(const char* name, int resgroup) {
    if (ResDesc* r = FindRes(RES_TEXTURE, name)) return static_cast<HTEXTURE>(r->Get(this));
    // An empty name is turned away like a null one, without trying to load it.
    if (!name || !*name) return 0;
    const HTEXTURE tex = hge->Texture_Load(name);
    if (tex) AddRes(RES_TEXTURE, NewLoaded<RTexture>(name, resgroup, tex));
    return tex;
}

HEFFECT hgeResourceManager::GetEffect(const char* name, int resgroup) {
    if (ResDesc* r = FindRes(RES_EFFECT, name)) return static_cast<HEFFECT>(r->Get(this));
    if (!name) return 0;
    const HEFFECT eff = hge->Effect_Load(name);
    if (eff) AddRes(RES_EFFECT, NewLoaded<REffect>(name, resgroup, eff));
    return eff;
}

HMUSIC hgeResourceManager::GetMusic(const char* name, int resgroup) {
    if (ResDesc* r = FindRes(RES_MUSIC, name)) return static_cast<HMUSIC>(r->Get(this));
    if (!name) return 0;
    const HMUSIC mus = hge->Music_Load(name);
    if (mus) AddRes(RES_MUSIC, NewLoaded<RMusic>(name, resgroup, mus));
    return mus;
}

HSTREAM hgeResourceManager::GetStream(const char* name, int resgroup) {
    if (ResDesc* r = FindRes(RES_STREAM, name)) return static_cast<HSTREAM>(r->Get(this));
    if (!name) return 0;
    const HSTREAM str = hge->Stream_Load(name);
    if (str) AddRes(RES_STREAM, NewLoaded<RStream>(name, resgroup, str));
    return str;
}

hgeStringTable* hgeResourceManager::GetStringTable(const char* name, int resgroup) {
    if (ResDesc* r = FindRes(RES_STRTABLE, name)) return reinterpret_cast<hgeStringTable*>(r->Get(this));
    if (!name) return nullptr;
    // The table object exists whatever its constructor found in the file, so it is registered
    // without the check the other loaders make.
    hgeStringTable* table = new hgeStringTable(name);
    AddRes(RES_STRTABLE, NewLoaded<RStringTable>(name, resgroup, reinterpret_cast<ResHandle>(table)));
    return table;
}

HTARGET hgeResourceManager::GetTarget(const char* name) {
    return static_cast<HTARGET>(GetDeclared(RES_TARGET, name));
}

hgeSprite* hgeResourceManager::GetSprite(const char* name) {
    return reinterpret_cast<hgeSprite*>(GetDeclared(RES_SPRITE, name));
}

hgeAnimation* hgeResourceManager::GetAnimation(const char* name) {
    return reinterpret_cast<hgeAnimation*>(GetDeclared(RES_ANIMATION, name));
}

hgeFont* hgeResourceManager::GetFont(const char* name) {
    return reinterpret_cast<hgeFont*>(GetDeclared(RES_FONT, name));
}

hgeParticleSystem* hgeResourceManager::GetParticleSystem(const char* name) {
    return reinterpret_cast<hgeParticleSystem*>(GetDeclared(RES_PARTICLE, name));
}

hgeDistortionMesh* hgeResourceManager::GetDistortionMesh(const char* name) {
    return reinterpret_cast<hgeDistortionMesh*>(GetDeclared(RES_DISTORT, name));
}
