// islandbake: writes an island file from its authored description and the
// land classification the art generator made, through the game's own world,
// headless on the null backends. Run from the build by the island_bake target:
//   islandbake <description> <land classification> <island file>
// A failed bake says why, names the line, and leaves no island file. An
// island file that differs from what the bake last wrote there (saved by the
// editor) is kept aside first as <island file>.edited (.edited.1, ...).
//   islandbake --describe <island file> [<land classification>]
// prints the description of an island file on standard output and what it
// cannot hold on standard error; the classification defaults to the one
// beside the program. Exit 0: the description bakes; 1: it does not (the
// bake's reason follows it) or the file was refused.
#include "app/CGameData.h"
#include "app/KeepFileAside.h"
#include "editor/CIslandBake.h"
#include "editor/CIslandDescribe.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "platform/hge/hge.h"
#include "platform/os/PathResolver.h"
#include "world/CTerrainEntity.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

using namespace OrbinFramework;

namespace {

bool Slurp(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// The record of the last bake lives beside its island file, hidden.
std::string RecordOf(const std::string& out) {
    const std::filesystem::path p(out);
    return (p.parent_path() / ("." + p.filename().string() + ".baked")).string();
}

// An island file the bake did not write last (the editor saved over it) is
// kept aside before it is replaced or removed.
void KeepEditedIsland(const std::string& out, const std::string& next) {
    std::string present, record;
    if (!Slurp(out, present)) return;
    if (Slurp(RecordOf(out), record) ? present == record : present == next) return;
    const std::string aside = KeepFileAside(out, ".edited");
    if (aside.empty()) return;
    std::fprintf(stderr,
                 "islandbake: %s was changed since the last bake; kept aside as %s\n"
                 "islandbake: to carry it into the description: islandbake --describe %s\n",
                 out.c_str(), aside.c_str(), aside.c_str());
}

class Shell {
public:
    bool Start() {
        ::setenv("TARVELO_VIDEO", "null", 1);
        ::setenv("TARVELO_AUDIO", "null", 1);
        engine = std::make_unique<CEngine>();
        engine->hge = hgeCreate(HGE_VERSION);
        // The engine's lines (the members' art is not loaded here) go to a
        // log beside the program, not into the output.
        const std::string log = "islandbake.log";
        std::remove(log.c_str());
        engine->hge->System_SetState(HGE_LOGFILE, log.c_str());
        if (!engine->hge->System_Initiate()) {
            std::fprintf(stderr, "islandbake: the engine did not start\n");
            return false;
        }
        engine->entityManager = new CEntityManager;
        CGameData* data = GetGameData();
        for (const char* file : {"data\\Map\\map_hut.xml", "data\\Map\\map_tree.xml", "data\\Map\\map_totem.xml"})
            data->LoadObjectDescriptions(file);
        data->LoadDressCatalogue(true, "data\\Dress\\dress_man.xml");
        data->LoadDressCatalogue(false, "data\\Dress\\dress_woman.xml");
        return true;
    }
    ~Shell() {
        if (!engine) return;
        if (engine->entityManager) {
            engine->entityManager->Update(0.0f);
            engine->entityManager->Update(0.0f);
        }
        GetGameData()->ClearProfiles();
    }
    CTerrainEntity* NewWorld() {
        auto* world = new CTerrainEntity;
        engine->entityManager->Add(world);
        return world;
    }

private:
    std::unique_ptr<CEngine> engine;
};

int Bake(const std::string& descriptionPath, const std::string& landPath, const std::string& out) {
    std::string description;
    if (!Slurp(descriptionPath, description)) {
        std::fprintf(stderr, "islandbake: cannot read %s\n", descriptionPath.c_str());
        return 1;
    }
    Shell shell;
    if (!shell.Start()) return 1;
    CIslandBake bake;
    std::string error;
    CTerrainEntity* world = shell.NewWorld();
    const std::string next = out + ".next";
    bool ok = bake.LoadLand(landPath, error) && bake.Build(description, *world, error);
    if (ok && !world->Save(next)) {
        error = "cannot write " + out;
        ok = false;
    }
    std::string written;
    Slurp(next, written);
    KeepEditedIsland(out, ok ? written : std::string());
    if (ok && std::rename(next.c_str(), out.c_str()) != 0) {
        error = "cannot write " + out;
        ok = false;
    }
    std::remove(next.c_str());
    if (ok) {
        std::ofstream(RecordOf(out), std::ios::binary) << written;
    } else {
        std::fprintf(stderr, "islandbake: %s: %s\n", descriptionPath.c_str(), error.c_str());
        std::remove(out.c_str());
    }
    world->Kill();
    return ok ? 0 : 1;
}

int Describe(std::string island, std::string landPath) {
    // Paths given from where the command was typed; the game's data beside
    // the program.
    island = std::filesystem::absolute(island).string();
    landPath = std::filesystem::absolute(landPath).string();
    if (::chdir(PathResolver::ExeFolder().c_str()) != 0) {
        std::fprintf(stderr, "islandbake: cannot enter the program's folder\n");
        return 1;
    }
    Shell shell;
    if (!shell.Start()) return 1;
    CIslandDescribe describe;
    std::string error, text;
    CTerrainEntity* world = shell.NewWorld();
    if (!describe.LoadLand(landPath, error) || !world->Load(island) || !describe.Describe(*world, text, error)) {
        if (error.empty()) error = world->loadError;
        std::fprintf(stderr, "islandbake: %s: %s\n", island.c_str(), error.c_str());
        return 1;
    }
    std::vector<std::string> dropped;
    const bool bakes = describe.Verify(*world, text, dropped, error);
    std::printf("# Described from %s\n%s", std::filesystem::path(island).filename().c_str(), text.c_str());
    for (const std::string& d : dropped) std::fprintf(stderr, "islandbake: dropped: %s\n", d.c_str());
    if (!bakes) std::fprintf(stderr, "islandbake: the bake refuses this description: %s\n", error.c_str());
    return bakes ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && argc <= 4 && std::string(argv[1]) == "--describe")
        return Describe(argv[2], argc == 4 ? argv[3] : PathResolver::ExeFolder() + "island_land.txt");
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: islandbake <description> <land classification> <island file>\n"
                     "       islandbake --describe <island file> [<land classification>]\n");
        return 2;
    }
    return Bake(argv[1], argv[2], argv[3]);
}
