// Whole-file replacement: a failed write must leave the old file as it was.
#include <gtest/gtest.h>

#include <string>

#include "atomicfile.h"
#include "harness.h"

namespace {

TEST(AtomicFile, ReplacesTheWholeFile) {
    harness::TempDir Dir;
    const std::string Path = Dir.Path() + "/settings";
    ASSERT_TRUE(harness::WriteFile(Path, "a much longer old content than the new one\n"));
    const std::string New = "Volume=8\n";
    ASSERT_TRUE(WriteFileAtomically(Path.c_str(), New.data(), New.size(), false));
    EXPECT_EQ(harness::ReadFile(Path), New);
    EXPECT_EQ(harness::CountEntries(Dir.Path()), 1);

    ASSERT_TRUE(WriteFileAtomically(Path.c_str(), "", 0, true));
    EXPECT_EQ(harness::ReadFile(Path), "");
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    harness::TempDir Dir;
    const std::string Path = Dir.Path() + "/pack.dat";
    const std::string Old(300, 'o');
    ASSERT_TRUE(harness::WriteFile(Path, Old));

    // A file-size limit makes the write itself fail part way, as a full disk
    // would (permissions would not stop a test run as root).
    const std::string Big(5000, 'n');
    bool Ok;
    {
        harness::FileSizeLimit Limit(1000);
        Ok = WriteFileAtomically(Path.c_str(), Big.data(), Big.size(), false);
    }

    EXPECT_FALSE(Ok);
    EXPECT_EQ(harness::ReadFile(Path), Old);
    EXPECT_EQ(harness::CountEntries(Dir.Path()), 1) << "the temporary file must not be left behind";
}

TEST(AtomicFile, AMissingFolderIsAFailure) {
    harness::TempDir Dir;
    const std::string Path = Dir.Path() + "/no/such/folder/file";
    EXPECT_FALSE(WriteFileAtomically(Path.c_str(), "x", 1, false));
    EXPECT_FALSE(WriteFileAtomically("", "x", 1, false));
}

}  // namespace
