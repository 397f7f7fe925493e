// FindCharacter on an arbitrary save with an arbitrary name: a found record is a byte-aligned
// piece of the save of at most one record's length; not found changes nothing.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "codec/hex_text.h"
#include "gamedata/character.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string name = input.ConsumeRandomLengthString(16);
  const std::vector<std::uint8_t> save = input.ConsumeRemainingBytes<std::uint8_t>();

  gamedata::EditorState state;
  state.saveBytes = save;
  state.saveHex = codec::BytesToHexText(save);
  state.recordHex = "EARLIER";

  const auto view = gamedata::FindCharacter(state, name);
  if (!view) {
    if (state.recordHex != "EARLIER") std::abort();
    return 0;
  }
  const std::size_t at = state.saveHex.find(state.recordHex);
  if (state.recordHex.empty() || state.recordHex.size() > gamedata::kRecordHexLength ||
      state.recordHex.size() % 2 != 0 || at == std::string::npos) {
    std::abort();
  }
  for (const gamedata::RecordField& field : gamedata::kAttributeFields) {
    if (field.value != nullptr && (*view).*field.value > field.maximum) std::abort();
  }
  for (const unsigned number : view->slotItemNumbers) {
    if (number > 0xFFFF) std::abort();
  }
  return 0;
}
