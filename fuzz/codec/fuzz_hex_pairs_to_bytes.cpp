// HexPairsToBytes on arbitrary text: one byte per two characters, and the data's own HexText
// always comes back as the data, with or without a pump.
#include <cstdlib>

#include "codec/hex_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t calls = 0;
  const codec::EventPump pump{[&calls] { ++calls; }, 1 + size % 7};
  const codec::Bytes lenient = codec::HexPairsToBytes(text, pump);
  if (lenient.size() != (size + 1) / 2) std::abort();
  if (lenient != codec::HexPairsToBytes(text)) std::abort();

  const codec::Bytes bytes(data, data + size);
  const codec::HexText hex = codec::BytesToHexText(bytes, pump);
  if (hex.size() != 2 * size) std::abort();
  if (codec::HexPairsToBytes(hex, pump) != bytes) std::abort();
  return 0;
}
