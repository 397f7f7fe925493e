// HexTextToInteger on arbitrary text: the value written back as hex is the text's last 16
// digits without leading zeros.
#include <cstdlib>

#include "codec/hex_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string digits;
  for (const char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) digits.push_back(c);
    if (c >= 'a' && c <= 'f') digits.push_back(static_cast<char>(c - 'a' + 'A'));
  }
  if (digits.size() > 16) digits.erase(0, digits.size() - 16);
  digits.erase(0, digits.find_first_not_of('0'));

  const std::uint64_t value = codec::HexTextToInteger(text);
  if (codec::IntegerToHexText(static_cast<std::int64_t>(value), false) != digits) std::abort();
  return 0;
}
