// Reads the resource script, remembers every declared resource by type and
// name and creates each one on first request or when its group is
// precached. Handed-out objects stay owned by the manager and are shared
// by all users of a name.
#pragma once

#include "framework/hge/ResDesc.h"
#include "platform/hge/hge.h"

#include <string>
#include <unordered_map>
#include <vector>

class hgeSprite;
class hgeAnimation;
class hgeFont;
class hgeParticleSystem;
class hgeDistortionMesh;
class hgeStringTable;
class RScriptParser;

class hgeResourceManager {
public:
    // A null name loads nothing.
    explicit hgeResourceManager(const char* scriptname = nullptr);
    ~hgeResourceManager();

    hgeResourceManager(const hgeResourceManager&) = delete;
    hgeResourceManager& operator=(const hgeResourceManager&) = delete;

    // Frees and forgets every resource, then loads the new script.
    void ChangeScript(const char* scriptname = nullptr);
    // Creates every resource of the group (0: all) until one fails.
    bool Precache(int groupid = 0);
    // Frees every resource of the group (0: all); they stay declared.
    void Purge(int groupid = 0);

    // An undeclared name is taken as a file name, loaded and registered.
    void* GetResource(const char* name, int resgroup = 0);
    HTEXTURE GetTexture(const char* name, int resgroup = 0);
    HEFFECT GetEffect(const char* name, int resgroup = 0);
    HMUSIC GetMusic(const char* name, int resgroup = 0);
    HSTREAM GetStream(const char* name, int resgroup = 0);
    hgeStringTable* GetStringTable(const char* name, int resgroup = 0);

    // Null (0) when no resource has that name.
    HTARGET GetTarget(const char* name);
    hgeSprite* GetSprite(const char* name);
    hgeAnimation* GetAnimation(const char* name);
    hgeFont* GetFont(const char* name);
    hgeParticleSystem* GetParticleSystem(const char* name);
    hgeDistortionMesh* GetDistortionMesh(const char* name);

    // Animations lent out by name, so that art only some users show at a
    // time is loaded only while one of them holds it: the first lease
    // loads the animation (and its texture), and when the last lease is
    // given back what the leases loaded is freed again, the texture only
    // when no other loaded sprite or animation draws from it. Null when no
    // animation has that name (nothing is held then).
    hgeAnimation* LeaseAnimation(const char* name);
    void ReturnAnimation(const char* name);
    int Leases(const char* name) const;

    // The first script of the last load found with an error (one that names
    // an include that is not there among them); empty when none was.
    const std::string& FirstFaultyScript() const { return faultyScript; }
    // The file named by each declared resource that names one, in the order
    // of declaration.
    std::vector<std::string> DeclaredFiles() const;

    // The declared entry of that type and name (the newest), or null.
    ResDesc* FindRes(int type, const char* name) const;
    // Puts the entry at the head of its list; the manager owns it.
    void AddRes(int type, ResDesc* resource);

private:
    void RemoveAll();
    void RemoveScripts();
    void LoadScript(const char* scriptname, const RScriptParser* includer);
    void ParseScript(RScriptParser& sp);
    void ParseResource(RScriptParser& sp, int restype);
    // Reads the parameters of a block; the current token is the one after "{".
    void ParseBlock(RScriptParser& sp, int restype, ResDesc* rc);
    ResHandle GetDeclared(int type, const char* name);
    bool TextureDrawnFrom(const char* texname) const;

    struct SLease {
        int users = 0;
        // What the first lease found unloaded, and so frees with the last.
        bool loadedAnimation = false;
        bool loadedTexture = false;
    };

    HGE* hge;
    std::string faultyScript;
    // Oldest first: the head of a list is its back.
    std::vector<ResDesc*> res[RESTYPES];
    std::unordered_map<std::string, ResDesc*> index[RESTYPES];
    std::unordered_map<std::string, SLease> leases;
};
