// The size-limited whole-file reader every loader goes through.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "platform/storage/FileReader.h"

namespace sg::platform {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Checks the whole-file reader against real files, links, a folder and a pipe laid out in a
// temporary directory. WriteBytes makes a file of exactly n bytes; its stream closes within the
// statement, so the size is final before the reader looks. One test passes a small limit of its
// own, the other relies on the limit belonging to each kind of file.
void WriteBytes(const fs::path& p, std::size_t n) {
    std::ofstream(p, std::ios::binary) << std::string(n, 'x');
}

TEST(FileReaderTest, ReadsRegularFilesUpToTheLimitAndRefusesEverythingElse) {
    TempDir dir;
    const fs::path root = dir.Path();
    // 100 and 101 bytes stand on either side of the limit of 100 passed below; the limit itself is
    // still allowed.
    WriteBytes(root / "at_limit", 100);
    WriteBytes(root / "over_limit", 101);
    WriteBytes(root / "empty", 0);
    fs::create_directory(root / "folder");
    // Links are followed and judged by their target: this one leads to a device that never ends
    // and is refused, the next leads to a regular file and is read.
    fs::create_symlink("/dev/zero", root / "zero");
    fs::create_symlink(root / "at_limit", root / "link_to_file");
    // Opening a pipe for reading normally waits for a writer, and there is none here.
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);

    struct Case {
        const char* name;
        FileReadOutcome outcome;
        std::size_t bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"at_limit", FileReadOutcome::Read, 100, ""},
        {"empty", FileReadOutcome::Read, 0, ""},
        {"link_to_file", FileReadOutcome::Read, 100, ""},
        {"over_limit", FileReadOutcome::TooLarge, 0,
         "larger than 100 bytes, the limit for a picture"},
        {"missing", FileReadOutcome::Missing, 0, "missing"},
        {"no_folder/file", FileReadOutcome::Missing, 0, "missing"},
        {"folder", FileReadOutcome::NotAFile, 0, "not a regular file"},
        {"zero", FileReadOutcome::NotAFile, 0, "not a regular file"},
        {"pipe", FileReadOutcome::NotAFile, 0, "not a regular file"},  // and does not block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit given here replaces the kind's own, while the kind still supplies the words "a
        // picture" in the refusal.
        const FileRead r = ReadWholeFile(root / c.name, FileKind::Picture, 100);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.text.size(), c.bytes);
        EXPECT_EQ(r.problem, c.problem);
    }
}

TEST(FileReaderTest, EachKindHasItsOwnLimitNamedInTheRefusal) {
    TempDir dir;
    const fs::path big = dir.Path() / "big";
    // One byte past the content limit of 1 MiB: 1048577 bytes.
    WriteBytes(big, FileSizeLimit(FileKind::Content) + 1);
    const FileRead asContent = ReadWholeFile(big, FileKind::Content);
    EXPECT_EQ(asContent.outcome, FileReadOutcome::TooLarge);
    EXPECT_EQ(asContent.problem, "larger than 1 MiB, the limit for a content file");
    EXPECT_TRUE(ReadWholeFile(big, FileKind::Picture).Ok());  // pictures may be larger
}

}  // namespace
}  // namespace sg::platform
