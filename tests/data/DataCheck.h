// Checks the game's data folder with the game's own readers: the names the
// sources look up exist, the resource script loads cleanly and everything it
// names can be made, and every data file parses and keeps the rules the game
// depends on. Each check returns one readable line per problem.
//
// Needs an HGE instance (the null backend is enough); the data root is set
// to the given folder for the checker's lifetime.
#pragma once

#include "SourceLookups.h"

#include <string>
#include <vector>

class DataCheck;

// (type, name, parameter text, script) of every declaration in the scripts.
struct ResourceDeclaration {
    std::string type, name, body, script;
};
std::vector<ResourceDeclaration> ResourceDeclarations(const DataCheck& check);
// A quoted parameter of a declaration's text, or "".
std::string ResourceParam(const std::string& body, const std::string& key);

class DataCheck {
public:
    // root: the folder that holds data/ and app.ini (the build folder).
    explicit DataCheck(const std::string& root);
    ~DataCheck();

    std::vector<std::string> Lookups(const SourceLookups& sources) const;
    std::vector<std::string> ResourceScript() const;
    std::vector<std::string> DataFiles() const;
    // The member body layers and portraits the looks in the dress catalogues
    // need (also part of DataFiles).
    std::vector<std::string> BodyArt() const;
    // The task list and files and the task window's resource group (also
    // part of DataFiles).
    std::vector<std::string> TaskFiles() const;
    // The names held in the tables of the member windows, the object panel
    // and the hint chain (also part of DataFiles).
    std::vector<std::string> MemberWindows() const;
    // The bar, status line, badges, build menu and precious stones: table
    // keys, their particle files, the menu's group, first stages, the chain's
    // depots and skins, the shipped island's stones (also part of DataFiles).
    std::vector<std::string> Buildings() const;
    // The work effects' particle file and animation, the starting island's
    // depots and the task goals its capacity must hold (also part of DataFiles).
    std::vector<std::string> WorkFiles() const;
    // The curtains on their huts, the camp's fire cell, the swing child's
    // layers and a swing's place on the play cells (also part of DataFiles).
    std::vector<std::string> LifeArt() const;
    // The map editor's palette captions and the names its lists offer (also
    // part of DataFiles).
    std::vector<std::string> EditorTables() const;
    // The wildlife's art, the stable's footprint and the chain's end (also
    // part of DataFiles).
    std::vector<std::string> Wildlife() const;
    // The gophers' animations: declared, played once, one frame size, the
    // hot spot at the horizontal centre (also part of DataFiles).
    std::vector<std::string> GopherArt() const;
    // The tool windows' table and the stories' slides: every icon a texture
    // and a sprite, every picture a sprite, every text key a string (also
    // part of DataFiles).
    std::vector<std::string> WindowTables() const;
    // Every mini-game that opens by itself on the island is named in the
    // task texts and site panels a player reads (also part of DataFiles).
    std::vector<std::string> MiniGameAnnouncements() const;
    // Every text calls each good by one name (also part of DataFiles).
    std::vector<std::string> OneNamePerGood() const;

    // A game path ("data\\x\\y.png") relative to the root exists as a file.
    bool Exists(const std::string& gamePath) const;

    static constexpr const char* kScript = "data\\Resource\\main.res";
    static constexpr const char* kStrings = "data\\Text\\English.txt";

private:
    std::string previousRoot_;
};
