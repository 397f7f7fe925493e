// The order in which the real file access flushes, seen through the C library's fsync: this
// program is linked with --wrap=fsync, so every call the game-data library makes comes here
// first. A backup's folder entry must reach the disk before the save is written, or a crash
// right after could keep the change and lose the backup.

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "codec/chinese_text.h"
#include "game_test_support.h"
#include "gamedata/apply_changes.h"
#include "gamedata/character.h"
#include "gamedata/open_save.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// What each fsync flushed: the path its descriptor names and the save's content at that moment.
struct Flush {
  fs::path path;
  gamefixture::Bytes save;
};

std::vector<Flush> flushes;
fs::path watchedSave;

gamefixture::Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return gamefixture::Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int __real_fsync(int fd);

extern "C" int __wrap_fsync(int fd) {
  char target[PATH_MAX];
  const ssize_t length =
      ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
  flushes.push_back(
      {length > 0 ? fs::path(std::string(target, static_cast<std::size_t>(length))) : fs::path(),
       watchedSave.empty() ? gamefixture::Bytes{} : ReadFile(watchedSave)});
  return __real_fsync(fd);
}

namespace gamedata {
namespace {

std::vector<fs::path> Paths() {
  std::vector<fs::path> paths;
  for (const Flush& flush : flushes) paths.push_back(flush.path);
  return paths;
}

TEST(FlushOrder, NewFileThenItsFolderBeforeCreateNewFileReturns) {
  testsupport::TempFolder temp;
  const fs::path folder = fs::canonical(temp.Path());
  flushes.clear();
  const gamefixture::Bytes bytes = {1, 2, 3};

  ASSERT_TRUE(SystemFiles().CreateNewFile(folder / "a.bak", bytes));

  EXPECT_EQ(Paths(), (std::vector<fs::path>{folder / "a.bak", folder}));
  EXPECT_EQ(ReadFile(folder / "a.bak"), bytes);
}

TEST(FlushOrder, BackupAndItsFolderEntryReachTheDiskBeforeTheSaveIsWritten) {
  testsupport::TempFolder temp;
  const auto game = gamefixture::WriteGameFolder(
      fs::canonical(temp.Path()), gamefixture::BuildSave(TwoCharacterSave()), FullCatalogue());
  ASSERT_TRUE(game);
  const gamefixture::Bytes original = ReadFile(game->save);
  EditorState state;
  ASSERT_TRUE(OpenSave(state, game->save).Succeeded());
  ASSERT_TRUE(FindCharacter(state, gamefixture::Gbk("林冲")).has_value());
  flushes.clear();
  watchedSave = game->save;

  const WriteResult result = ApplyChanges(state, Changes{.moneyText = "777"});
  watchedSave.clear();

  ASSERT_TRUE(result.Written());
  const fs::path saveFolder = game->save.parent_path();
  ASSERT_GE(flushes.size(), 3u);
  EXPECT_EQ(flushes[0].path, state.backupPath);
  EXPECT_EQ(flushes[1].path, saveFolder);
  EXPECT_EQ(flushes[1].save, original);
  EXPECT_EQ(flushes.back().path, game->save);
  EXPECT_NE(flushes.back().save, original);
}

}  // namespace
}  // namespace gamedata
