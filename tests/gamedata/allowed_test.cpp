#include "gamedata/allowed.h"

#include <gtest/gtest.h>

#include <string>

namespace gamedata {
namespace {

struct AllowedCase {
  const char* id;
  SaveStatus status;
  WindowFacts facts;
  Allowed allowed;  // write, restore, attributes, party, pick, tableEdits, saves
};

class AllowedNowTest : public ::testing::TestWithParam<AllowedCase> {};

TEST_P(AllowedNowTest, DecidesEveryCommandFromTheStatusAndTheFacts) {
  EXPECT_EQ(AllowedNow(GetParam().status, GetParam().facts), GetParam().allowed);
}

constexpr WindowFacts kIdle{};
constexpr WindowFacts kShowing{.characterOnShow = true};
constexpr WindowFacts kBusyShowing{.busy = true, .characterOnShow = true};
constexpr WindowFacts kTableShowing{.characterOnShow = true, .tableOpen = true};
constexpr WindowFacts kListShowing{.characterOnShow = true, .listOpen = true};

INSTANTIATE_TEST_SUITE_P(
    Cases, AllowedNowTest,
    ::testing::Values(
        AllowedCase{"NothingOpen", SaveStatus::kNone, kShowing, {}},
        AllowedCase{"CurrentNoCharacter",
                    SaveStatus::kCurrent,
                    kIdle,
                    {true, true, false, true, true, true, true}},
        AllowedCase{"CurrentCharacter",
                    SaveStatus::kCurrent,
                    kShowing,
                    {true, true, true, true, true, true, true}},
        // Commands wait for the running handler; a pick is put back; the table's cells still
        // take what the user types, into the choices.
        AllowedCase{"CurrentBusy",
                    SaveStatus::kCurrent,
                    kBusyShowing,
                    {false, false, false, false, true, true, false}},
        AllowedCase{"CurrentTableOpen",
                    SaveStatus::kCurrent,
                    kTableShowing,
                    {true, true, true, false, true, true, true}},
        // The list of the save's folder needs no save read.
        AllowedCase{"UnreadableNow",
                    SaveStatus::kUnreadableNow,
                    kTableShowing,
                    {false, false, false, false, false, false, true}},
        AllowedCase{"CurrentListOpen",
                    SaveStatus::kCurrent,
                    kListShowing,
                    {true, true, true, true, true, true, false}},
        // In doubt: a backup may be put back and the save looked at, no choice made or written.
        AllowedCase{"InDoubt",
                    SaveStatus::kOwnWriteInDoubt,
                    kShowing,
                    {false, true, false, true, true, false, true}},
        AllowedCase{"InDoubtTableOpen",
                    SaveStatus::kOwnWriteInDoubt,
                    kTableShowing,
                    {false, true, false, false, true, false, true}},
        AllowedCase{"InDoubtBusy",
                    SaveStatus::kOwnWriteInDoubt,
                    kBusyShowing,
                    {false, false, false, false, true, false, false}},
        AllowedCase{"InDoubtUnread",
                    SaveStatus::kOwnWriteInDoubtUnread,
                    kShowing,
                    {false, false, false, false, false, false, true}}),
    [](const auto& row) { return std::string(row.param.id); });

}  // namespace
}  // namespace gamedata
