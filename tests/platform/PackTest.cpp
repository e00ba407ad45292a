/*
 * Builds real zip archives in a scratch folder, attaches them to the engine and checks what
 * Resource_Load finds in packs and on disk. MakeZip and LoadText carry most tests: one writes the
 * archive, the other turns a load into a string that can be compared. An attached pack stays in
 * use until it is removed, so the order of attaching, loading and removing matters. For damaged
 * archives, ClaimSize changes the size fields of a finished zip, and Noise supplies content that
 * stays large when packed.
 */
#include "HgeFixture.h"
#include "TempFolder.h"

#include <minizip/zip.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

class PackTest : public HgeFixture {
protected:
    // Each pair is an entry name and its content. The ASSERTs leave only this helper, not the test
    // that called it.
    void MakeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
        zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
        ASSERT_NE(zip, nullptr);
        for (const auto& e : entries) {
            zip_fileinfo info{};
            ASSERT_EQ(zipOpenNewFileInZip(zip, e.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                          Z_DEFAULT_COMPRESSION),
                      ZIP_OK);
            ASSERT_EQ(zipWriteInFileInZip(zip, e.second.data(), static_cast<unsigned>(e.second.size())), ZIP_OK);
            zipCloseFileInZip(zip);
        }
        zipClose(zip, nullptr);
    }

    std::string LoadText(const char* name) {
        DWORD size = 0;
        void* data = hge->Resource_Load(name, &size);
        if (!data) return "<none>";
        std::string text(static_cast<const char*>(data), size);
        hge->Resource_Free(data);
        return text;
    }

    TempFolder dir;
};

TEST_F(PackTest, PacksComeBeforeTheDiskAndMatchNamesLoosely) {
    MakeZip(dir.File("pack.zip"), {{"data/Font/Main.fnt", "from pack"}, {"Data/Text/a.txt", "packed text"}});
    dir.Write("data/Font/Main.fnt", "from disk");
    dir.Write("data/only_disk.txt", "disk only");
    ASSERT_TRUE(hge->Resource_AttachPack(dir.File("pack.zip").c_str()));

    // Files on disk are asked for by their full path in the scratch folder; the names without root
    // are those that the pack should answer.
    const std::string root = dir.Path() + "/";
    const struct {
        std::string name, want;
    } cases[] = {
        {"data\\Font\\Main.fnt", "from pack"},
        {"DATA\\FONT\\MAIN.FNT", "from pack"},
        {"data/text/A.TXT", "packed text"},
        {root + "data\\only_disk.txt", "disk only"},
        {"data\\nothing.txt", "<none>"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadText(c.name.c_str()), c.want) << c.name;

    hge->Resource_RemoveAllPacks();
    EXPECT_EQ(LoadText((root + "data\\Font\\Main.fnt").c_str()), "from disk");
}

TEST_F(PackTest, RemovedAndDamagedPacksGiveNothing) {
    MakeZip(dir.File("plain.zip"), {{"a.txt", "packed"}});
    // A password does not stop plain entries from being read.
    ASSERT_TRUE(hge->Resource_AttachPack(dir.File("plain.zip").c_str(), "pw"));
    EXPECT_EQ(LoadText("A.TXT"), "packed");
    // The pack was attached as plain.zip, so packs are also matched by name without regard to
    // case.
    hge->Resource_RemovePack(dir.File("PLAIN.zip").c_str());
    EXPECT_EQ(LoadText("a.txt"), "<none>");

    // Begins with the signature of a local header but has no archive directory behind it.
    dir.Write("junk.zip", "PK\x03\x04 not a real archive");
    EXPECT_FALSE(hge->Resource_AttachPack(dir.File("junk.zip").c_str()));
    EXPECT_FALSE(hge->Resource_AttachPack(dir.File("missing.zip").c_str()));
    // Anything but a regular file is refused before it is opened: a FIFO
    // would wait for a writer for ever.
    ASSERT_EQ(::mkfifo(dir.File("fifo.zip").c_str(), 0600), 0);
    EXPECT_FALSE(hge->Resource_AttachPack(dir.File("fifo.zip").c_str()));
    EXPECT_FALSE(hge->Resource_AttachPack(dir.Path().c_str()));
}

// Rewrites the uncompressed size that the local and the central header of
// the archive's only entry claim.
void ClaimSize(std::string& zip, uint32_t size) {
    // In a zip the uncompressed size lies 22 bytes into the local header and 24 into the central
    // one, which has one more two-byte version field.
    const struct {
        const char* signature;
        size_t offset;
    } headers[] = {{"PK\x03\x04", 22}, {"PK\x01\x02", 24}};
    for (const auto& h : headers) {
        const size_t at = zip.find(h.signature);
        ASSERT_NE(at, std::string::npos);
        // Zip numbers are stored lowest byte first: 2000000 is 0x1E8480 and is written as 80 84 1E
        // 00.
        for (int i = 0; i < 4; ++i) zip[at + h.offset + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    }
}

// Bytes that deflate cannot shrink.
std::string Noise(size_t length) {
    std::string out(length, '\0');
    uint32_t x = 12345;
    for (char& c : out) {
        // Unsigned arithmetic wraps, which this generator relies on. The top byte is used because
        // the low bits repeat after short periods.
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return out;
}

TEST_F(PackTest, ClaimedSizesBeyondWhatThePackHoldsAreRefused) {
    // Deflate gains at most about 1032 to 1, so "hello" cannot reach 2000000 bytes. 400000 bytes
    // of noise could reach some 412 million, so the claim of 300000000 passes that test and only
    // the fixed limit refuses it.
    const struct {
        const char* what;
        std::string content;
        uint32_t claimed;
    } cases[] = {
        {"4 GB from a few bytes", "hello", 0xFFFFFFF0u},
        {"more than deflate can unpack from the pack", "hello", 2000000u},
        {"above the limit for any resource, though the pack could unpack to it", Noise(400000), 300000000u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeZip(dir.File("made.zip"), {{"a.txt", c.content}});
        std::string zip = dir.Read("made.zip");
        ClaimSize(zip, c.claimed);
        dir.Write("damaged.zip", zip);
        // Attaching succeeds; the claimed size is judged when the entry is loaded.
        ASSERT_TRUE(hge->Resource_AttachPack(dir.File("damaged.zip").c_str()));
        hge_test::ClearLog();
        EXPECT_EQ(LoadText("a.txt"), "<none>");
        ASSERT_EQ(hge_test::LogLines().size(), 1u);
        EXPECT_NE(hge_test::LogLines()[0].find("entry a.txt claims " + std::to_string(c.claimed) + " bytes"),
                  std::string::npos);
        // The next case writes another damaged.zip under the same path, so this one must be gone
        // first.
        hge->Resource_RemoveAllPacks();
    }
}

TEST_F(PackTest, LoadedFilesEndInAZeroByte) {
    dir.Write("t.txt", "abc");
    DWORD size = 0;
    char* data = static_cast<char*>(hge->Resource_Load(dir.File("t.txt").c_str(), &size));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 3u);
    // The zero byte lies behind the content and is not part of the reported size, so text can be
    // read as a C string.
    EXPECT_EQ(data[3], 0);
    hge->Resource_Free(data);
    EXPECT_STREQ(hge->Resource_MakePath("a\\b.txt"), "a/b.txt");
}

}  // namespace
