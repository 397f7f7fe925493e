// HexTextToBytes on arbitrary text: the data's own HexText always comes back as the data, and
// any text it accepts is exactly the digits it decoded (spaces gone, odd count completed).
#include <cstdlib>

#include "codec/hex_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const codec::Bytes bytes(data, data + size);
  if (codec::HexTextToBytes(codec::BytesToHexText(bytes)) != bytes) std::abort();

  const codec::Bytes decoded = codec::HexTextToBytes(text);
  if (decoded.empty()) return 0;
  std::string digits;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') continue;
    if (c == '\xA1' && i + 1 < text.size() && text[i + 1] == '\xA1') {
      ++i;
      continue;
    }
    digits.push_back(c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  if (digits.size() % 2 != 0) digits.insert(0, "0");
  if (codec::BytesToHexText(decoded) != digits) std::abort();
  return 0;
}
