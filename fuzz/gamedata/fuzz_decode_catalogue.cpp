// Catalogue decoding from arbitrary file bytes: always 200 entries, no code longer than an item
// code, and every entry's text starts with its number.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "codec/hex_text.h"
#include "gamedata/open_save.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string hex = codec::BytesToHexText({data, size});
  const auto entries = gamedata::DecodeCatalogue(hex);
  if (entries.size() != gamedata::kCatalogueEntries) std::abort();
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const gamedata::ItemEntry& entry = entries[k];
    if (entry.code.size() > gamedata::kItemCodeLength || entry.code.size() % 2 != 0) std::abort();
    if (k > 0 && entry.code.empty()) std::abort();  // a missing number defaults to 200
    if (entry.itemNumber > 0xFFFF) std::abort();
    if (!entry.displayText.starts_with(std::to_string(entry.itemNumber) + "\xA3\xBA")) {
      std::abort();
    }
  }
  return 0;
}
