#include "gamedata/virtual_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "codec/path_text.h"
#include "support/fake_files.h"

namespace gamedata {
namespace {

// Paths as the system writes them, from UTF-8 text with "/".
std::filesystem::path P(const char* utf8) { return codec::PathFromUtf8(utf8); }

const VirtualStoreFolders kFolders = {
    .protectedFolders = {P("/drive/Program Files"), P("/drive/Program Files (x86)")},
    .store = P("/drive/Users/玩家/AppData/Local/VirtualStore")};

struct StoreCase {
  const char* id;
  const char* save;                  // the chosen save
  const char* copy;                  // a file that exists in the store, or nullptr
  std::optional<const char*> found;  // what VirtualStoreCopyOf gives
};

class VirtualStoreTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(VirtualStoreTest, FindsTheCopyTheGameUses) {
  const StoreCase& c = GetParam();
  testsupport::FakeFiles files;
  files.Put(P(c.save), {1});
  if (c.copy != nullptr) files.Put(P(c.copy), {2});

  const std::optional<std::filesystem::path> copy = VirtualStoreCopyOf(P(c.save), kFolders, files);

  if (c.found) {
    EXPECT_EQ(copy, P(*c.found));
  } else {
    EXPECT_EQ(copy, std::nullopt);
  }
}

constexpr const char* kGameSave = "/drive/Program Files (x86)/青崖群侠记/Save/save1.sav";
constexpr const char* kStoredSave =
    "/drive/Users/玩家/AppData/Local/VirtualStore/drive/Program Files (x86)/青崖群侠记/Save/"
    "save1.sav";

INSTANTIATE_TEST_SUITE_P(
    Cases, VirtualStoreTest,
    ::testing::Values(
        StoreCase{"CopyInTheStore", kGameSave, kStoredSave, kStoredSave},
        StoreCase{"NoCopyYet", kGameSave, nullptr, std::nullopt},
        // Windows ignores case, so a path in other case still lies under Program Files.
        StoreCase{"OtherCase", "/drive/program files (X86)/青崖群侠记/Save/save1.sav",
                  "/drive/Users/玩家/AppData/Local/VirtualStore/drive/program files (X86)/"
                  "青崖群侠记/Save/save1.sav",
                  "/drive/Users/玩家/AppData/Local/VirtualStore/drive/program files (X86)/"
                  "青崖群侠记/Save/save1.sav"},
        StoreCase{"NativeProgramFiles", "/drive/Program Files/Game/Save/save1.sav",
                  "/drive/Users/玩家/AppData/Local/VirtualStore/drive/Program Files/Game/Save/"
                  "save1.sav",
                  "/drive/Users/玩家/AppData/Local/VirtualStore/drive/Program Files/Game/Save/"
                  "save1.sav"},
        // Only whole folder names count: "Program Files Games" is not protected.
        StoreCase{"SimilarFolderName", "/drive/Program Files Games/Save/save1.sav",
                  "/drive/Users/玩家/AppData/Local/VirtualStore/drive/Program Files Games/Save/"
                  "save1.sav",
                  std::nullopt},
        StoreCase{"OutsideProgramFiles", "/drive/Games/青崖群侠记/Save/save1.sav",
                  "/drive/Users/玩家/AppData/Local/VirtualStore/drive/Games/青崖群侠记/Save/"
                  "save1.sav",
                  std::nullopt},
        // The dialog may give "/" on Windows, and paths with "." or "..".
        StoreCase{"UnnormalisedPath", "/drive/Program Files (x86)/x/../青崖群侠记/./Save/save1.sav",
                  kStoredSave, kStoredSave}),
    [](const auto& row) { return std::string(row.param.id); });

// The system names its folders with its own separator ("\\" on Windows) while the open dialog
// gives "/": the save still lies under them.
TEST(VirtualStore, FoldersInTheSystemsSeparator) {
  const auto native = [](std::string utf8) {
    std::replace(utf8.begin(), utf8.end(), '/',
                 static_cast<char>(std::filesystem::path::preferred_separator));
    return P(utf8.c_str());
  };
  const VirtualStoreFolders folders = {
      .protectedFolders = {native("/drive/Program Files"), native("/drive/Program Files (x86)")},
      .store = native("/drive/Users/玩家/AppData/Local/VirtualStore")};
  testsupport::FakeFiles files;
  files.Put(P(kGameSave), {1});
  files.Put(P(kStoredSave), {2});

  EXPECT_TRUE(InProtectedFolder(P(kGameSave), folders));
  EXPECT_EQ(VirtualStoreCopyOf(P(kGameSave), folders, files), P(kStoredSave));
}

// Where there is no VirtualStore, nothing is ever redirected.
TEST(VirtualStore, NoFoldersNoCopy) {
  testsupport::FakeFiles files;
  files.Put(P(kStoredSave), {2});
  EXPECT_EQ(VirtualStoreCopyOf(P(kGameSave), {}, files), std::nullopt);
}

}  // namespace
}  // namespace gamedata
