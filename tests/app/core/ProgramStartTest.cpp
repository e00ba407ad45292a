// The built program as a player starts it: from any folder, without its
// data, without a display. Each run is a child process with a private
// storage folder; its exit status, its output and what it left behind are
// read back.
#include "support/FixtureManifest.h"
#include "support/HostileFiles.h"
#include "support/LockHolder.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(TARVELO_BUILD_DIR) + "/tarvelo";

struct ProgramRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

// Starts `program` from `folder` with the storage in the scratch folder's
// "xdg". `env` goes first to env(1): options, then assignments. The run
// lasts 12 s of engine time, on the test's clock at the game's 300 frames
// a second (`frameSeconds`), so it takes as many frames on any machine and
// no waiting.
ProgramRun Start(const ScratchFolder& scratch, const std::string& program, const std::string& folder,
          const std::string& env, const std::string& frameSeconds = "0.0033333")
{
    const std::string out = scratch.File("output.txt");
    const std::string command = "cd '" + folder + "' && env " + env + " XDG_DATA_HOME='" + scratch.File("xdg") +
                                "' TARVELO_AUDIO=null TARVELO_EXIT_AFTER_SECONDS=12 TARVELO_FRAME_SECONDS='" +
                                frameSeconds + "' '" + program + "' >'" + out + "' 2>&1";
    ProgramRun run;
    run.status = std::system(command.c_str());
    run.output = scratch.Read("output.txt");
    return run;
}

std::string Storage(const ScratchFolder& scratch)
{
    return scratch.File("xdg/Zeltworks/Tarvelo/");
}

std::set<std::string> FilesInStorage(const ScratchFolder& scratch)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Storage(scratch), ec))
        names.insert(e.path().filename().string());
    return names;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

// The data is found beside the program, not in the folder it is started
// from: every resource loads and the run ends cleanly.
TEST(ProgramStartTest, StartedFromAnotherFolderFindsEveryResource)
{
    ScratchFolder scratch;
    fs::create_directories(scratch.File("elsewhere"));
    const ProgramRun run = Start(scratch, kProgram, scratch.File("elsewhere"), "TARVELO_VIDEO=null");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;

    const std::string log = scratch.Read("xdg/Zeltworks/Tarvelo/app.log");
    EXPECT_NE(log.find("----HINT: Init resource group is loaded."), std::string::npos) << log;
    for (const std::string& line : Lines(log)) {
        for (const char* fault : {"not found", "ERROR", "ERORR", "Can't", "-WARNING"})
            EXPECT_EQ(line.find(fault), std::string::npos) << line;
    }
    // The storage copy of the settings was made from the shipped file.
    const std::string copy = scratch.Read("xdg/Zeltworks/Tarvelo/app.ini");
    for (const char* key : {"SysCursor=", "SoundVolume=", "MusicVolume=", "[LANGUAGES]"})
        EXPECT_NE(copy.find(key), std::string::npos) << key;
    EXPECT_TRUE(fs::is_empty(scratch.File("elsewhere"))) << "nothing is written where it was started";
}

// A copy of the program beside a small data folder; each case takes one of
// the shipped files away. The start stops with a message naming the file,
// and the storage folder gets nothing but the two logs and the lock file.
TEST(ProgramStartTest, WithoutItsDataItStopsAndSaysWhichFile)
{
    ScratchFolder scratch;
    const ScratchFolder place(TARVELO_BUILD_DIR);
    const std::string game = place.File("game/");
    fs::create_directories(game + "data/Resource");
    std::error_code ec;
    // A link, so the program's own folder is the copy's (checked, as the
    // build folder holds everything); beside the build's, on its file system.
    fs::create_hard_link(kProgram, game + "tarvelo", ec);
    if (ec)
        fs::copy_file(kProgram, game + "tarvelo");

    struct Case {
        const char* what;
        const char* removed;
    };
    const Case cases[] = {
        {"main script missing", "data/Resource/main.res"},
        {"included script missing", "data/Resource/art.res"},
        {"settings file missing", "app.ini"},
        {"list of the installation's files missing", "manifest.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(scratch.File("xdg"));
        place.Write("game/app.ini", "[SYSTEM]\nWindowed=1\n");
        place.Write("game/data/Resource/main.res", "Include \"data\\Resource\\art.res\"\n");
        place.Write("game/data/Resource/art.res", "; nothing declared\n");
        ASSERT_TRUE(WriteFixtureManifest(game));
        fs::remove(game + c.removed);

        const ProgramRun run = Start(scratch, game + "tarvelo", "/", "TARVELO_VIDEO=null");
        ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
        const std::string path = game + c.removed;
        EXPECT_NE(run.output.find(path + " is missing"), std::string::npos) << run.output;
        EXPECT_EQ(FilesInStorage(scratch), (std::set<std::string>{"app.lock", "app.log", "Log.html"}));
        EXPECT_NE(scratch.Read("xdg/Zeltworks/Tarvelo/app.log").find("ERROR: Tarvelo cannot start: the file " + path),
                  std::string::npos);
        EXPECT_NE(scratch.Read("xdg/Zeltworks/Tarvelo/Log.html").find(path), std::string::npos);
    }
}

// No display and no request for the headless backend: the window cannot be
// opened, which the program says before it ends; no invisible game.
TEST(ProgramStartTest, WithoutADisplayItStopsAndSaysSo)
{
    ScratchFolder scratch;
    // Leak checks stay off: the system's graphics libraries keep what they
    // allocate while probing for a display.
    const ProgramRun run = Start(scratch, kProgram, "/",
                          "-u DISPLAY -u WAYLAND_DISPLAY -u TARVELO_VIDEO -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
    EXPECT_NE(run.output.find("The game window could not be opened: no display"), std::string::npos) << run.output;
    const std::string log = scratch.Read("xdg/Zeltworks/Tarvelo/app.log");
    EXPECT_NE(log.find("ERROR: The game window could not be opened: no display"), std::string::npos) << log;
    EXPECT_NE(scratch.Read("xdg/Zeltworks/Tarvelo/Log.html").find("The game window could not be opened"),
              std::string::npos);
}

// A frame length the game would not go on with (none, or so short that
// the timed end never comes) is refused with one line in the log; the run
// goes on the headless engine's own clock of 300 frames a second and ends
// on time.
TEST(ProgramStartTest, AFrameLengthThatWouldStallTheRunIsRefusedInOneLogLine)
{
    for (const char* given : {"1e-7", "inf"}) {
        SCOPED_TRACE(given);
        ScratchFolder scratch;
        const ProgramRun run = Start(scratch, kProgram, "/", "TARVELO_VIDEO=null", given);
        ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
        EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
        std::vector<std::string> said;
        for (const std::string& line : Lines(scratch.Read("xdg/Zeltworks/Tarvelo/app.log")))
            if (line.find("TARVELO_FRAME_SECONDS") != std::string::npos) said.push_back(line);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(std::string("ERROR: TARVELO_FRAME_SECONDS=") + given + " is not used"),
                  std::string::npos)
            << said[0];
    }
}

// Two copies on one storage folder. While one holds the folder (a child
// process stands in for it, holding the game's lock), the program says so
// and ends with status 1, leaving the folder as it was: not even a log.
// Once the holder is killed outright, the next start runs as usual. Pipes
// order the steps: no sleeps.
TEST(ProgramStartTest, ASecondCopyStopsAndAKilledFirstLeavesTheFolderFree)
{
    ScratchFolder scratch;
    fs::create_directories(Storage(scratch));
    scratch.Write("xdg/Zeltworks/Tarvelo/users.xml", "the first copy's store");
    LockHolder holder(Storage(scratch));
    ASSERT_TRUE(holder.Taken());

    const ProgramRun refused = Start(scratch, kProgram, "/", "TARVELO_VIDEO=null");
    ASSERT_TRUE(WIFEXITED(refused.status)) << refused.output;
    EXPECT_EQ(WEXITSTATUS(refused.status), 1) << refused.output;
    EXPECT_NE(refused.output.find("Tarvelo is already running. "), std::string::npos) << refused.output;
    EXPECT_EQ(FilesInStorage(scratch), (std::set<std::string>{"app.lock", "users.xml"}));
    EXPECT_EQ(scratch.Read("xdg/Zeltworks/Tarvelo/users.xml"), "the first copy's store");
    EXPECT_EQ(scratch.Read("xdg/Zeltworks/Tarvelo/app.lock"), "");

    EXPECT_TRUE(WIFSIGNALED(holder.KillOutright()));
    const ProgramRun run = Start(scratch, kProgram, "/", "TARVELO_VIDEO=null");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
    EXPECT_NE(scratch.Read("xdg/Zeltworks/Tarvelo/app.log").find("----HINT: Init resource group is loaded."),
              std::string::npos);
}

namespace {

// A copy of the program beside a copy of the build's data, the files linked
// rather than copied (so in a folder of its own in the build folder, on the
// same file system, wherever the temporary folder lies); a damaged file
// replaces its link, so the build's own file stays whole.
struct GameCopy {
    GameCopy() : folder(place.File("game/"))
    {
        fs::create_directories(folder);
        std::error_code ec;
        fs::create_hard_link(kProgram, folder + "tarvelo", ec);
        if (ec)
            fs::copy_file(kProgram, folder + "tarvelo");
        fs::copy_file(std::string(TARVELO_BUILD_DIR) + "/app.ini", folder + "app.ini");
        fs::copy_file(std::string(TARVELO_BUILD_DIR) + "/manifest.txt", folder + "manifest.txt");
        fs::copy(std::string(TARVELO_BUILD_DIR) + "/data", folder + "data",
                 fs::copy_options::recursive | fs::copy_options::create_hard_links);
    }
    std::string Read(const std::string& file) const
    {
        std::ifstream in(folder + file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Puts the content in place of the file (its own inode, the link gone).
    void Replace(const std::string& file, const std::string& content) const
    {
        fs::remove(folder + file);
        std::ofstream(folder + file, std::ios::binary) << content;
    }
    // Puts a thing of another kind (HostileFiles) in place of the file.
    void ReplaceBy(const std::string& file, bool (*make)(const std::string&)) const
    {
        fs::remove(folder + file);
        make(folder + file);
    }
    std::string Program() const { return folder + "tarvelo"; }

    ScratchFolder place{TARVELO_BUILD_DIR};
    std::string folder;
};

// The first file a resource script declares.
std::string FirstDeclaredFile(const std::string& script)
{
    const size_t key = script.find("filename");
    const size_t open = script.find('"', key);
    const size_t close = script.find('"', open + 1);
    std::string name = script.substr(open + 1, close - open - 1);
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return name;
}

}  // namespace

// A damaged file of the game's data is an installation fault: the start
// stops with a message naming the file and a non-zero status before any
// player file is read or written, whichever file of the installation it is
// (the list of its files names them all, app.ini beside the program too)
// and whatever stands in its place: nothing waits on a FIFO. The starting
// island, which the map editor writes, is checked by its parse and checksum.
// The player's store and save stay as they were (the store holds no XML at
// all: read, it would be kept aside as damaged).
TEST(ProgramStartTest, DamagedGameDataStopsTheStartBeforeAnyPlayerFile)
{
    ScratchFolder scratch;
    using Damage = std::function<void(const GameCopy&, std::string& named)>;
    auto cutInHalf = [](const char* file) {
        return Damage([file](const GameCopy& g, std::string& named) {
            const std::string whole = g.Read(file);
            g.Replace(file, whole.substr(0, whole.size() / 2));
            named = file;
        });
    };
    auto edited = [](const char* file, std::function<std::string(std::string)> edit) {
        return Damage([file, edit](const GameCopy& g, std::string& named) {
            g.Replace(file, edit(g.Read(file)));
            named = file;
        });
    };
    auto removed = [](const char* file) {
        return Damage([file](const GameCopy& g, std::string& named) {
            fs::remove(g.folder + file);
            named = file;
        });
    };
    auto replacedBy = [](const char* file, bool (*make)(const std::string&)) {
        return Damage([file, make](const GameCopy& g, std::string& named) {
            g.ReplaceBy(file, make);
            named = file;
        });
    };
    auto emptied = [](std::string) { return std::string(); };
    auto oneByteChanged = [](std::string s) {
        s[s.size() / 2] ^= 0x20;
        return s;
    };
    struct Case {
        const char* what;
        Damage damage;
        const char* why;
    };
    const Case cases[] = {
        {"hut descriptions cut in half (the reproducer)", cutInHalf("data/Map/map_hut.xml"), "bytes long instead of"},
        {"tree descriptions empty", edited("data/Map/map_tree.xml", emptied), "is empty instead of"},
        {"totem descriptions with an entity only the game's own reader refuses",
         edited("data/Map/map_totem.xml",
                [](std::string s) { return s.insert(s.find("</texture>"), "&nbsp;"); }),
         "bytes long instead of"},
        {"dress catalogue cut in half", cutInHalf("data/Dress/dress_woman.xml"), "bytes long instead of"},
        {"name list without women's names",
         edited("data/Text/name.xml", [](std::string) { return std::string("<Name><man>Arok</man></Name>"); }),
         "bytes long instead of"},
        {"task list cut in half", cutInHalf("data/Task/locations_task.xml"), "bytes long instead of"},
        {"task file of a type the game does not know, same length",
         edited("data/Task/task_7.xml", [](std::string s) { return s.replace(s.find("type=\"") + 6, 1, "#"); }),
         "has been changed"},
        {"task file missing", removed("data/Task/task_13.xml"), "is missing"},
        {"level list missing", removed("data/Location/brick.xml"), "is missing"},
        {"level file cut in half", cutInHalf("data/Location/Brick/level_2.xml"), "bytes long instead of"},
        {"starting island changed by hand",
         edited("data/Map/island_1.xml",
                [](std::string s) {
                    const size_t at = s.find("<crc>") + 5;
                    const int crc = std::atoi(s.c_str() + at);
                    return s.replace(at, s.find("</crc>") - at, std::to_string(crc + 1));
                }),
         "fails its checksum"},
        {"starting island a FIFO", replacedBy("data/Map/island_1.xml", MakeFifo),
         "is a FIFO (named pipe), not a regular file"},
        {"string table cut inside a text",
         edited("data/Text/English.txt", [](std::string s) { return s.substr(0, s.find("=\"", s.size() / 2) + 4); }),
         "bytes long instead of"},
        {"font cut inside a letter line",
         edited("data/Font/small.fnt", [](std::string s) { return s.substr(0, s.find("Char", s.size() / 2) + 8); }),
         "bytes long instead of"},
        {"main font emptied", edited("data/Font/main.fnt", emptied), "is empty instead of"},
        {"main font a folder", replacedBy("data/Font/main.fnt", MakeFolder), "is a folder, not a regular file"},
        {"picture the resource script declares missing",
         [](const GameCopy& g, std::string& named) {
             named = FirstDeclaredFile(g.Read("data/Resource/art.res"));
             fs::remove(g.folder + named);
         },
         "is missing"},
        {"resource script cut inside a declaration",
         edited("data/Resource/art.res", [](std::string s) { return s.substr(0, s.find('{', s.size() / 2) + 3); }),
         "bytes long instead of"},
        {"main resource script emptied", edited("data/Resource/main.res", emptied), "is empty instead of"},
        {"art resource script with one byte changed", edited("data/Resource/art.res", oneByteChanged),
         "has been changed"},
        {"particle description cut short", edited("data/Particle/sleeping.psi", [](std::string s) { return s.substr(0, 60); }),
         "is 60 bytes long instead of 128 bytes"},
        {"particle description a folder", replacedBy("data/Particle/sleeping.psi", MakeFolder),
         "is a folder, not a regular file"},
        {"music a FIFO", replacedBy("data/Music/music_1.ogg", MakeFifo), "is a FIFO (named pipe), not a regular file"},
        {"settings beside the program a FIFO", replacedBy("app.ini", MakeFifo),
         "is a FIFO (named pipe), not a regular file"},
        {"settings beside the program with one byte changed", edited("app.ini", oneByteChanged), "has been changed"},
        {"list of the installation's files cut in half", cutInHalf("manifest.txt"), "is damaged (line "},
    };
    const std::string store = "users.xml: never to be read by a refused start";
    const std::string save = "1.xml: never to be read by a refused start";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameCopy fresh;
        std::string named;
        c.damage(fresh, named);
        fs::remove_all(scratch.File("xdg"));
        fs::create_directories(Storage(scratch));
        scratch.Write("xdg/Zeltworks/Tarvelo/users.xml", store);
        scratch.Write("xdg/Zeltworks/Tarvelo/1.xml", save);

        const ProgramRun run = Start(scratch, fresh.Program(), "/", "TARVELO_VIDEO=null");
        ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.output;
        const std::string said = "Tarvelo cannot start: the file " + fresh.folder + named + " ";
        const size_t at = run.output.find(said);
        ASSERT_NE(at, std::string::npos) << said << "\n" << run.output;
        EXPECT_NE(run.output.substr(at, run.output.find('\n', at) - at).find(c.why), std::string::npos)
            << c.why << "\n" << run.output;
        EXPECT_NE(run.output.find("Please install the game again."), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("[warning] Damaged game data:"), std::string::npos) << run.output;
        EXPECT_EQ(FilesInStorage(scratch), (std::set<std::string>{"app.lock", "app.log", "Log.html", "users.xml", "1.xml"}));
        EXPECT_EQ(scratch.Read("xdg/Zeltworks/Tarvelo/users.xml"), store);
        EXPECT_EQ(scratch.Read("xdg/Zeltworks/Tarvelo/1.xml"), save);
        EXPECT_NE(scratch.Read("xdg/Zeltworks/Tarvelo/app.log").find("ERROR: " + said), std::string::npos);
        EXPECT_NE(scratch.Read("xdg/Zeltworks/Tarvelo/Log.html").find(fresh.folder + named), std::string::npos);
    }
}

// With its storage folder impossible to make (a regular file where its
// parent folder should be, which stops root as well), the game runs from its
// own folder but never writes a file of its installation: app.ini stays the
// same file, byte for byte, and the box that names both folders says that
// settings changed this time last for the run. Once the folder can be made,
// the next start runs as usual.
TEST(ProgramStartTest, TheFallbackFolderNeverWritesAFileOfTheInstallation)
{
    ScratchFolder scratch;
    const GameCopy game;
    fs::create_directories(scratch.File("xdg"));
    scratch.Write("xdg/Zeltworks", "a file where the folder should be");
    const std::string shipped = game.Read("app.ini");
    struct stat before {};
    ASSERT_EQ(::stat((game.folder + "app.ini").c_str(), &before), 0);

    const ProgramRun run = Start(scratch, game.Program(), game.folder, "TARVELO_VIDEO=null");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
    EXPECT_NE(run.output.find("This time the game keeps its players and saved islands in this folder instead"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Settings you change this time (in Options, say) last only until you close the game"),
              std::string::npos)
        << run.output;
    struct stat after {};
    ASSERT_EQ(::stat((game.folder + "app.ini").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "app.ini was replaced";
    EXPECT_EQ(game.Read("app.ini"), shipped);

    fs::remove(scratch.File("xdg/Zeltworks"));
    const ProgramRun again = Start(scratch, game.Program(), game.folder, "TARVELO_VIDEO=null");
    ASSERT_TRUE(WIFEXITED(again.status)) << again.output;
    EXPECT_EQ(WEXITSTATUS(again.status), 0) << again.output;
    EXPECT_EQ(again.output.find("cannot start"), std::string::npos) << again.output;
    EXPECT_TRUE(fs::is_regular_file(Storage(scratch) + "app.ini"));
}
