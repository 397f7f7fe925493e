#include "gamedata/file_access.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/platform.h"
#include "support/temp_folder.h"

namespace gamedata {
namespace {

void WriteText(const std::filesystem::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

Bytes B(std::string_view text) { return Bytes(text.begin(), text.end()); }

class SystemFilesTest : public ::testing::Test {
 protected:
  testsupport::TempFolder temp_;
  FileAccess& files_ = SystemFiles();
  std::filesystem::path Path(const char* name) const { return temp_.Path() / name; }
};

TEST_F(SystemFilesTest, ReadsRegularFilesOnly) {
  WriteText(Path("a.sav"), "hello");
  WriteText(Path("empty.sav"), "");
  std::filesystem::create_directory(Path("folder"));
  // A pipe named like a save would block a plain open until some program writes to it.
  const testsupport::NamedPipe pipe(temp_.Path());

  EXPECT_EQ(files_.ReadWholeFile(Path("a.sav")), B("hello"));
  EXPECT_EQ(files_.ReadWholeFile(pipe.Path()), std::nullopt);
  EXPECT_EQ(files_.ReadWholeFile(Path("empty.sav")), Bytes{});
  EXPECT_EQ(files_.ReadWholeFile(Path("folder")), std::nullopt);
  EXPECT_EQ(files_.ReadWholeFile(Path("missing")), std::nullopt);
}

TEST_F(SystemFilesTest, ExistsForFilesAndFoldersAndListsNames) {
  WriteText(Path("a.sav"), "x");
  std::filesystem::create_directory(Path("Data"));

  EXPECT_TRUE(files_.Exists(Path("a.sav")));
  EXPECT_TRUE(files_.Exists(Path("Data")));
  EXPECT_FALSE(files_.Exists(Path("b.sav")));
  std::vector<std::string> names = files_.ListFolder(temp_.Path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Data", "a.sav"}));
  EXPECT_TRUE(files_.ListFolder(Path("missing")).empty());
}

TEST_F(SystemFilesTest, OpenExistingNeitherCreatesNorTruncates) {
  EXPECT_EQ(files_.OpenExisting(Path("missing")), nullptr);
  EXPECT_FALSE(std::filesystem::exists(Path("missing")));
  std::filesystem::create_directory(Path("folder"));
  EXPECT_EQ(files_.OpenExisting(Path("folder")), nullptr);

  WriteText(Path("a.sav"), "0123456789");
  auto file = files_.OpenExisting(Path("a.sav"));
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->Write(B("ab")));
  EXPECT_TRUE(file->Rewind());
  EXPECT_TRUE(file->Write(B("X")));
  EXPECT_TRUE(file->Close());
  EXPECT_EQ(files_.ReadWholeFile(Path("a.sav")), B("Xb23456789"));
}

TEST_F(SystemFilesTest, CreateNewFileNeverReplacesAnEntry) {
  ASSERT_TRUE(files_.CreateNewFile(Path("new.bak"), B("backup")));
  EXPECT_EQ(files_.ReadWholeFile(Path("new.bak")), B("backup"));

  EXPECT_FALSE(files_.CreateNewFile(Path("new.bak"), B("other")));
  EXPECT_EQ(files_.ReadWholeFile(Path("new.bak")), B("backup"));
  EXPECT_FALSE(files_.CreateNewFile(Path("missing-folder/x.bak"), B("x")));
}

}  // namespace
}  // namespace gamedata
