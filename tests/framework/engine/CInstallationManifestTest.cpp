/*
 * Checks the list of installed files, and the hash it relies on, against a small game folder built
 * in a scratch directory. The fixture writes the files, then the list that describes them, then
 * points the shared data root at the folder, because the check is called without a folder. Damage
 * cases alter the folder or the list afterwards and compare the path and reason that come back;
 * the table tests built on this recreate the folder for each case. The remaining tests need no
 * folder: they feed hand-made texts to the parser and byte strings to the hash.
 */
#include "framework/engine/CInstallationManifest.h"

#include "platform/os/ContentHash.h"
#include "platform/os/PathResolver.h"
#include "support/FixtureManifest.h"
#include "support/HostileFiles.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace OrbinFramework;

namespace {

namespace fs = std::filesystem;

// A small installation: the settings, a few data files in folders, the
// starting island the map editor may write, and the bake's hidden record.
// Public: the damage table's steps work on it.
class ManifestTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // Parents are made along the way, and folders that already exist are accepted, which
        // matters because the table tests call SetUp again on a folder that is already there.
        fs::create_directories(m_folder.File("game/data/Map"));
        fs::create_directories(m_folder.File("game/data/Text"));
        m_folder.Write("game/app.ini", "[SYSTEM]\nWindowed=1\n");
        m_folder.Write("game/data/Text/English.txt", "Hello=\"Hello, newcomer\"\n");
        // The length is relied on further down: the damage table cuts the file to 1500 bytes,
        // changes byte 1234, and searches the list's text for " 3000 ".
        m_folder.Write("game/data/Map/map_hut.xml", std::string(3000, 'h'));
        m_folder.Write("game/data/Map/island_1.xml", "<Base/>");
        // Neither this hidden record nor the .bad copy below may reach the list: the first test
        // expects exactly four paths, without them.
        m_folder.Write("game/data/Map/.island_1.xml.baked", "<Base/>");
        m_folder.Write("game/data/Map/island_1.xml.bad", "kept aside by the editor");
        std::string why;
        // The list must be written after the files, since it records their sizes and hashes. A
        // test that adds a file later has to write the list again before it expects a clean check.
        ASSERT_TRUE(WriteFixtureManifest(Game(), &why)) << why;
        PathResolver::SetDataRoot(Game());
    }
    // The data root is static state that outlives the fixture object, so it is reset here rather
    // than left pointing at this test's folder.
    void TearDown() override { PathResolver::SetDataRoot(std::string()); }

    std::string Game() const { return m_folder.File("game"); }
    std::string In(const std::string& name) const { return Game() + "/" + name; }
    std::string Read(const std::string& name) const { return m_folder.Read("game/" + name); }
    // Removes the name before writing, so the content goes into a new file and not through a link
    // that stands there. A name that does not exist yet is fine too, as fs::remove then just
    // returns false.
    void Replace(const std::string& name, const std::string& content) const
    {
        fs::remove(In(name));
        m_folder.Write("game/" + name, content);
    }

    // The game lies one level down in this folder, so a case can place a file beside it, outside
    // the installation.
    ScratchFolder m_folder;
};

// Drops the parser's return value: callers tell a refused list by the text in why and by the
// entries being empty.
std::vector<CInstallationManifest::Entry> Parsed(const std::string& text, std::string* why)
{
    std::vector<CInstallationManifest::Entry> entries;
    CInstallationManifest::Parse(text, &entries, why);
    return entries;
}

}  // namespace

// The list holds what the build put there and nothing of the editor's
// copies or the build's own records; it reads back to the same entries.
TEST_F(ManifestTest, ListsEveryInstalledFileAndReadsBack)
{
    std::string why;
    const std::vector<CInstallationManifest::Entry> entries = Parsed(Read(CInstallationManifest::FileName), &why);
    ASSERT_EQ(why, "");
    std::vector<std::string> paths;
    for (const auto& e : entries)
        paths.push_back(e.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"app.ini", "data/Map/island_1.xml", "data/Map/map_hut.xml",
                                               "data/Text/English.txt"}));
    // The entries are in byte order of their paths, as the comparison above shows, so index 1 is
    // the island and index 2 is the 3000-byte hut.
    EXPECT_FALSE(entries[1].hashed) << "the editor writes the island";
    EXPECT_EQ(entries[2].size, 3000u);
    // Formatting the parsed entries must give back the very same text, including the closing line
    // with the file count and the list's own hash.
    EXPECT_EQ(CInstallationManifest::Format(entries), Read(CInstallationManifest::FileName));
    EXPECT_FALSE(CInstallationManifest::Check().Found());
}

// Each way a file of the installation or its list is damaged stops the
// check at that file, with a reason a player can read. Nothing blocks: a
// FIFO is opened without waiting.
TEST_F(ManifestTest, EachDamageIsNamedWithItsFile)
{
    using Damage = std::function<bool(ManifestTest&)>;
    // The damage returns false when it could not be done, which fails the case instead of checking
    // a whole installation. The reason is only the beginning of the expected text.
    struct Case {
        const char* what;
        Damage damage;
        const char* file;
        const char* reason;
    };
    const std::string hut = "data/Map/map_hut.xml";
    const std::string list = CInstallationManifest::FileName;
    // Looks up a kind of hostile file by its name and puts it in place of the hut. A name that
    // matches no kind returns false, so a misspelt case fails at the assertion. The lambda keeps
    // the bare pointer, which is valid because the callers pass string literals.
    auto hostile = [](const char* kindName) {
        return Damage([kindName](ManifestTest& t) {
            for (const HostileFile& kind : HostileFiles())
                if (std::string(kind.what) == kindName) {
                    fs::remove(t.In("data/Map/map_hut.xml"));
                    return kind.make(t.In("data/Map/map_hut.xml"));
                }
            return false;
        });
    };
    // A list consistent with itself (its own hash right) that names a file
    // outside the game's folder.
    auto listNaming = [](const std::string& path) {
        // The file is written beside the game folder: from game/, "data/../../outside.txt" climbs
        // out of data and then out of game, and lands on it. Its size of 14 and its hash are right
        // and Format closes the list properly, so for that path nothing but the rule on paths can
        // refuse the list.
        return Damage([path](ManifestTest& t) {
            t.m_folder.Write("outside.txt", "not the game's");
            CInstallationManifest::Entry e;
            e.path = path;
            e.size = 14;
            ContentHash h;
            h.Add("not the game's", 14);
            e.hash = h.Value();
            t.Replace(CInstallationManifest::FileName, CInstallationManifest::Format({e}));
            return true;
        });
    };
    const Case cases[] = {
        {"missing", [](ManifestTest& t) { return fs::remove(t.In("data/Map/map_hut.xml")); }, "data/Map/map_hut.xml",
         "is missing"},
        {"cut to half",
         [](ManifestTest& t) {
             t.Replace("data/Map/map_hut.xml", std::string(1500, 'h'));
             return true;
         },
         "data/Map/map_hut.xml", "is 1500 bytes long instead of 3000 bytes"},
        {"emptied",
         [](ManifestTest& t) {
             t.Replace("data/Map/map_hut.xml", "");
             return true;
         },
         "data/Map/map_hut.xml", "is empty instead of 3000 bytes long"},
        {"one byte changed",
         [](ManifestTest& t) {
             std::string s = t.Read("data/Map/map_hut.xml");
             // The length stays 3000, so the size comparison passes and the hash has to find the
             // change.
             s[1234] = 'x';
             t.Replace("data/Map/map_hut.xml", s);
             return true;
         },
         "data/Map/map_hut.xml", "has been changed"},
        {"the settings changed",
         [](ManifestTest& t) {
             // One digit differs from the text SetUp wrote and the length is the same, so this too
             // is found by the hash.
             t.Replace("app.ini", "[SYSTEM]\nWindowed=0\n");
             return true;
         },
         "app.ini", "has been changed"},
        {"a folder", hostile("a folder"), "data/Map/map_hut.xml", "is a folder, not a regular file"},
        {"a FIFO", hostile("a FIFO"), "data/Map/map_hut.xml", "is a FIFO (named pipe), not a regular file"},
        {"a link to /dev/zero", hostile("a link to /dev/zero"), "data/Map/map_hut.xml",
         "is a character device, not a regular file"},
        {"a sparse file of 1 GiB (not read)", hostile("a sparse file of 1 GiB"), "data/Map/map_hut.xml",
         "is 1073741824 bytes long instead of 3000 bytes"},
        {"the editor's island missing", [](ManifestTest& t) { return fs::remove(t.In("data/Map/island_1.xml")); },
         "data/Map/island_1.xml", "is missing"},
        {"the editor's island a FIFO",
         [](ManifestTest& t) { return fs::remove(t.In("data/Map/island_1.xml")) && MakeFifo(t.In("data/Map/island_1.xml")); },
         "data/Map/island_1.xml", "is a FIFO (named pipe), not a regular file"},
        {"list missing", [](ManifestTest& t) { return fs::remove(t.In(CInstallationManifest::FileName)); },
         CInstallationManifest::FileName, "is missing"},
        {"list a FIFO",
         [](ManifestTest& t) {
             // The FIFO can only be made once the name is free. The result of both steps is
             // returned, so a failure in either stops the case.
             return fs::remove(t.In(CInstallationManifest::FileName)) && MakeFifo(t.In(CInstallationManifest::FileName));
         },
         CInstallationManifest::FileName, "is a FIFO (named pipe), not a regular file"},
        {"list cut to half",
         [](ManifestTest& t) {
             const std::string s = t.Read(CInstallationManifest::FileName);
             // The cut falls somewhere inside the entries, at a place that depends on the lengths
             // of the lines, so the expected reason ends before the line number.
             t.Replace(CInstallationManifest::FileName, s.substr(0, s.size() / 2));
             return true;
         },
         CInstallationManifest::FileName, "is damaged (line "},
        {"list without its last entry",
         [](ManifestTest& t) {
             std::string s = t.Read(CInstallationManifest::FileName);
             const size_t last = s.find("data/Text/English.txt\n");
             // Erases one whole line. The newline found backwards from the path ends the previous
             // line, so the erased part starts one past it, and the distance between the two
             // newlines is the line's length with its own newline. The header and three entries
             // remain, which makes the closing line number 5. Its hash no longer fits either, but
             // the count is what gets reported.
             s.erase(s.rfind('\n', last) + 1, s.find('\n', last) - s.rfind('\n', last));
             t.Replace(CInstallationManifest::FileName, s);
             return true;
         },
         CInstallationManifest::FileName, "is damaged (line 5: says 4 files, the list holds 3)"},
        {"list with a size edited to match a cut file",
         [](ManifestTest& t) {
             std::string s = t.Read(CInstallationManifest::FileName);
             s.replace(s.find(" 3000 "), 6, " 1500 ");
             t.Replace(CInstallationManifest::FileName, s);
             t.Replace("data/Map/map_hut.xml", std::string(1500, 'h'));
             return true;
         },
         CInstallationManifest::FileName, "is damaged (line 6: the list's own hash does not match"},
        {"list emptied",
         [](ManifestTest& t) {
             t.Replace(CInstallationManifest::FileName, "");
             return true;
         },
         CInstallationManifest::FileName, "is damaged (line 1: the list ends without its \"end\" line)"},
        {"list naming a file above the game's folder", listNaming("data/../../outside.txt"),
         CInstallationManifest::FileName, "is damaged (line 2: a path that leaves the game's folder)"},
        {"list naming an absolute path", listNaming("/etc/passwd"), CInstallationManifest::FileName,
         "is damaged (line 2: an absolute path)"},
        {"list naming the program beside data/", listNaming("tarvelo"), CInstallationManifest::FileName,
         "is damaged (line 2: a path outside app.ini and data/)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest has already run SetUp once before the body. This call builds the folder anew
        // for each case, so no damage carries over to the next.
        SetUp();
        ASSERT_TRUE(c.damage(*this));
        const SDataFileFault fault = CInstallationManifest::Check();
        EXPECT_EQ(fault.path, c.file);
        // Compares the beginning only, as long as the expected text, so a case may leave out
        // details that follow, such as a line number.
        EXPECT_EQ(fault.reason.compare(0, std::string(c.reason).size(), c.reason), 0) << fault.reason;
        TearDown();
        // Takes away whatever the case left behind; a folder or FIFO under a file's name would
        // otherwise stand in the way of the next SetUp.
        fs::remove_all(Game());
    }
}

// A file larger than a reading piece of the build's step (256 KiB) is
// hashed there in pieces and by the start's check in one call: both give
// one hash, and a change in its last byte is still found.
TEST_F(ManifestTest, AFileLargerThanAReadingPieceChecksAsTheBuildListedIt)
{
    // 716803 bytes: two full pieces of 262144 and a last one of 192515, so a partial piece at the
    // end is covered as well.
    std::string big(700 * 1024 + 3, '\0');
    // The first term repeats every 256 bytes; the second shifts the pattern by one for each
    // 4096-byte block. The file has fewer than 256 such blocks, so no two full blocks are alike,
    // and pieces read twice or in the wrong order would change the content being hashed.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 31 + i / 4096);
    Replace("data/Map/big.bin", big);
    std::string why;
    // SetUp's list does not know the new file, so it is written again here. After the change below
    // it is left as it is, so that file and list disagree.
    ASSERT_TRUE(WriteFixtureManifest(Game(), &why)) << why;
    EXPECT_FALSE(CInstallationManifest::Check().Found());

    // Flips the lowest bit of the last byte and leaves the size alone.
    big.back() ^= 1;
    Replace("data/Map/big.bin", big);
    const SDataFileFault fault = CInstallationManifest::Check();
    EXPECT_EQ(fault.path, "data/Map/big.bin");
    EXPECT_EQ(fault.reason, "has been changed");
}

// A file that holds more than its size said when it was opened (it grew
// while it was read; a file of /proc, which says 0 bytes and holds many,
// stands in for one) is never taken for the file the list describes: the
// check and the build's step both read one byte past the size and say so.
TEST_F(ManifestTest, AFileHoldingMoreThanItsSizeSaidIsChangedWhileItWasRead)
{
    std::error_code ec;
    fs::create_symlink("/proc/self/status", In("data/Map/growing.txt"), ec);
    ASSERT_FALSE(ec) << ec.message();
    // Describes an empty file, with the hash of no bytes, which agrees with the size /proc gives
    // for the link's target. A reader that stopped at that size would read nothing, get this very
    // hash and accept the file.
    CInstallationManifest::Entry empty;
    empty.path = "data/Map/growing.txt";
    empty.hash = ContentHash::Of("", 0);

    struct Case {
        const char* what;
        // Returns the reason as text, or some other text when no such fault was found, so that one
        // search below serves the three ways of reading.
        std::function<std::string(ManifestTest&)> run;
    };
    const Case cases[] = {
        {"one file checked against its entry",
         [&](ManifestTest& t) { return CInstallationManifest::CheckFile(empty, t.In(empty.path)); }},
        {"the start's check of the list",
         [&](ManifestTest& t) {
             std::string why;
             std::vector<CInstallationManifest::Entry> entries = Parsed(t.Read(CInstallationManifest::FileName), &why);
             entries.push_back(empty);
             // Puts the new entry where its path belongs: "data/Map/growing.txt" comes after
             // app.ini and before data/Map/island_1.xml.
             std::sort(entries.begin(), entries.end(),
                       [](const auto& a, const auto& b) { return a.path < b.path; });
             t.Replace(CInstallationManifest::FileName, CInstallationManifest::Format(entries));
             const SDataFileFault fault = CInstallationManifest::Check();
             // A fault at another file must not pass for the expected one, so its path is returned
             // instead of its reason.
             return fault.path == empty.path ? fault.reason : "the fault is at " + fault.path;
         }},
        {"the build's list of the folder",
         [](ManifestTest& t) {
             std::vector<CInstallationManifest::Entry> entries;
             std::string why;
             // Success gives "described", which lacks the words searched for and so fails the
             // case.
             return CInstallationManifest::Describe(t.Game(), &entries, &why) ? "described" : why;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string why = c.run(*this);
        EXPECT_NE(why.find("changed while it was read"), std::string::npos) << why;
    }
}

// A listed file is found as the game's readers find it: a folder or name
// under another letter case is that file.
TEST_F(ManifestTest, AListedFileUnderAnotherLetterCaseIsFound)
{
    // The folder is renamed first, so the second call has to use its new name. The list still says
    // data/Text/English.txt.
    fs::rename(In("data/Text"), In("data/text"));
    fs::rename(In("data/text/English.txt"), In("data/text/ENGLISH.txt"));
    EXPECT_FALSE(CInstallationManifest::Check().Found());
}

// The check records the identity of the list and of every listed file it
// finds, checked or not (the storage folder's writers spare them), but the
// islands the map editor writes; a damaged file stops the check, not the
// recording.
TEST_F(ManifestTest, RecordsTheIdentityOfEveryListedFileFoundButTheEditorsIslands)
{
    // Device and inode together tell one file from another, whatever its name. stat works on
    // folders too, which the case with a folder in a file's place needs.
    auto identity = [this](const std::string& name) {
        struct stat st;
        StorageFiles::FileIdentity id;
        if (::stat(In(name).c_str(), &st) == 0) {
            id.device = st.st_dev;
            id.inode = st.st_ino;
        }
        return id;
    };
    struct Case {
        const char* what;
        std::function<void(ManifestTest&)> damage;
        // The order counts, since whole vectors are compared: the list itself comes first, then
        // the files in the order of their paths. The island is in none of the cases.
        std::vector<std::string> recorded;
    };
    const std::string list = CInstallationManifest::FileName;
    const Case cases[] = {
        {"a whole installation", [](ManifestTest&) {},
         {list, "app.ini", "data/Map/map_hut.xml", "data/Text/English.txt"}},
        {"the first file changed: the rest are recorded unchecked",
         [](ManifestTest& t) { t.Replace("app.ini", "[SYSTEM]\nWindowed=0\n"); },
         {list, "app.ini", "data/Map/map_hut.xml", "data/Text/English.txt"}},
        {"a folder in place of a file is what stands there",
         [](ManifestTest& t) {
             fs::remove(t.In("data/Map/map_hut.xml"));
             fs::create_directory(t.In("data/Map/map_hut.xml"));
         },
         {list, "app.ini", "data/Map/map_hut.xml", "data/Text/English.txt"}},
        {"a missing file has none", [](ManifestTest& t) { fs::remove(t.In("data/Map/map_hut.xml")); },
         {list, "app.ini", "data/Text/English.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.damage(*this);
        // Taken after the damage, because a replaced file is a new one and its identity has to be
        // read from what stands there now.
        std::vector<StorageFiles::FileIdentity> expected;
        for (const std::string& name : c.recorded)
            expected.push_back(identity(name));
        // Starts with one entry already in it: the comparison holds only if the check discards old
        // content instead of adding to it.
        std::vector<StorageFiles::FileIdentity> recorded = {StorageFiles::FileIdentity()};
        // The returned fault is ignored, as the cases here differ in what is recorded.
        CInstallationManifest::Check(CInstallationManifest::FileName, &recorded);
        EXPECT_EQ(recorded, expected);
        TearDown();
        fs::remove_all(Game());
    }
}

// Lines that break the list's rules, each refused by the reader with its
// line number, whatever the rest holds.
TEST(ManifestReaderTest, RefusesLinesThatBreakTheRules)
{
    const std::string header = "Tarvelo installation 1\n";
    auto closed = [&](const std::string& body, size_t files) {
        ContentHash h;
        const std::string text = header + body;
        h.Add(text.data(), text.size());
        return text + "end " + std::to_string(files) + " " + ContentHash::Hex(h.Value()) + "\n";
    };
    const std::string good = "0123456789abcdef 12 data/a.txt\n";
    // An array and not a std::string made from the literal, which would end at the NUL. The table
    // passes sizeof minus one as the length, which keeps the NUL and drops just the terminator.
    static const char kNulLine[] = "0123456789abcdef 12 data/a\0.txt\n";
    struct Case {
        const char* what;
        std::string text;
        const char* why;  // "" when read
    };
    // The 20-digit size is above the largest 64-bit unsigned number, 18446744073709551615. For
    // text after the end, the reported line is that of the end line, here 3, not of the text that
    // follows.
    const Case cases[] = {
        {"a good list", closed(good, 1), ""},
        {"another header", "Tarvelo installation 2\n" + good, "line 1: not the header"},
        {"no file at all", closed("", 0), "line 2: the list holds no file"},
        {"a short hash", closed("0123 12 data/a.txt\n", 1), "line 2: a hash that is not 16"},
        {"a negative size", closed("0123456789abcdef -12 data/a.txt\n", 1), "line 2: a size that is not"},
        {"a size of 20 digits", closed("0123456789abcdef 99999999999999999999 data/a.txt\n", 1),
         "line 2: a size that is not"},
        {"a hash without a size", closed("0123456789abcdef - data/a.txt\n", 1), "line 2: a size without a hash"},
        {"no hash for a data file", closed("- - data/a.txt\n", 1), "line 2: no hash for a file the map editor"},
        {"a path with ..", closed("0123456789abcdef 12 data/../x\n", 1), "line 2: a path that leaves"},
        {"an absolute path", closed("0123456789abcdef 12 /data/x\n", 1), "line 2: an absolute path"},
        {"a backslash", closed("0123456789abcdef 12 data\\..\\x\n", 1), "line 2: a backslash"},
        {"an empty part", closed("0123456789abcdef 12 data//x\n", 1), "line 2: an empty part"},
        {"a carriage return", closed("0123456789abcdef 12 data/a.txt\r\n", 1), "line 2: a control character"},
        {"a path listed twice", closed(good + good, 2), "line 3: a path listed twice"},
        {"no end line", header + good, "line 3: the list ends without"},
        {"a line after the end", closed(good, 1) + "x\n", "line 3: something follows"},
        {"a NUL inside", closed(std::string(kNulLine, sizeof(kNulLine) - 1), 1), "line 2: a control character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        const auto entries = Parsed(c.text, &why);
        // For the good list the expected beginning is empty and matches any reason, so that case
        // is decided by the next line.
        EXPECT_EQ(why.compare(0, std::string(c.why).size(), c.why), 0) << why;
        // A refused list yields no entries, even when good lines came before the bad one, as with
        // the path listed twice.
        EXPECT_EQ(entries.empty(), std::string(c.why) != "");
    }
}

// Fed in pieces of any size, the hash is the hash of the whole; one byte
// changed anywhere, or one more zero byte, gives another.
TEST(ContentHashTest, PiecesMatchTheWholeAndEveryByteCounts)
{
    std::string bytes(1000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    ContentHash whole;
    whole.Add(bytes.data(), bytes.size());
    // Sizes below, at and above 8 bytes, and 999, which leaves a last piece of one byte. The
    // std::min below keeps that last piece inside the buffer: with 64, fifteen pieces cover 960
    // bytes and the last one holds 40.
    for (size_t piece : {1u, 3u, 7u, 8u, 9u, 64u, 999u}) {
        SCOPED_TRACE(piece);
        ContentHash pieces;
        for (size_t at = 0; at < bytes.size(); at += piece)
            pieces.Add(bytes.data() + at, std::min(piece, bytes.size() - at));
        EXPECT_EQ(pieces.Value(), whole.Value());
    }
    EXPECT_EQ(ContentHash::Of(bytes.data(), bytes.size()), whole.Value()) << "in one call";
    // The first and last byte, both sides of an 8-byte boundary, and one in the middle.
    for (size_t at : {0u, 7u, 8u, 500u, 999u}) {
        std::string changed = bytes;
        changed[at] ^= 1;
        ContentHash h;
        h.Add(changed.data(), changed.size());
        EXPECT_NE(h.Value(), whole.Value()) << at;
    }
    ContentHash longer;
    // The temporary string lives until the end of the statement, so the pointer is valid while Add
    // reads it.
    longer.Add((bytes + '\0').data(), bytes.size() + 1);
    EXPECT_NE(longer.Value(), whole.Value());
    uint64_t back = 0;
    ASSERT_TRUE(ContentHash::ParseHex(ContentHash::Hex(whole.Value()), &back));
    EXPECT_EQ(back, whole.Value());
}

// The list's hashes are XXH3-64 with seed 0, as xxHash publishes it: a list
// written by any XXH3 tool checks the same.
TEST(ContentHashTest, IsXxh3Of64Bits)
{
    ContentHash empty;
    // The published XXH3-64 value for empty input; it also shows that a hash can be read before
    // anything is added.
    EXPECT_EQ(ContentHash::Hex(empty.Value()), "2d06800538d394c2");
    EXPECT_EQ(ContentHash::Of("", 0), empty.Value());
    // If the copy shared its state with the source, both would take in the added byte and compare
    // equal below.
    ContentHash copied = empty;
    copied.Add("x", 1);
    EXPECT_NE(copied.Value(), empty.Value()) << "a copy goes on by itself";
}
