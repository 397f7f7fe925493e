// SwapHexByteOrder on arbitrary text: 8-character fields reverse their pairs (twice gives the
// field back), others give their last two and first two characters; hex in, hex out.
#include <cstdlib>

#include "codec/hex_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view field(reinterpret_cast<const char*>(data), size);
  const std::string swapped = codec::SwapHexByteOrder(field);
  if (size == 8) {
    if (codec::SwapHexByteOrder(swapped) != field) std::abort();
  } else if (swapped.size() != std::min<std::size_t>(size, 2) * 2) {
    std::abort();
  }
  const codec::Bytes bytes(data, data + size % 5);
  const std::string hex = codec::SwapHexByteOrder(codec::BytesToHexText(bytes));
  if (hex.find_first_not_of("0123456789ABCDEF") != std::string::npos) std::abort();
  return 0;
}
