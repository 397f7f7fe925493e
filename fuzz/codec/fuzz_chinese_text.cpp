// The Chinese text conversions on arbitrary bytes: no crash, the script mapping keeps the byte
// length, and nothing comes out with a zero byte inside.
#include <cstdlib>

#include "codec/chinese_text.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t length = text.substr(0, text.find('\0')).size();
  for (auto direction :
       {codec::ScriptDirection::kToTraditional, codec::ScriptDirection::kToSimplified}) {
    Check(codec::MapChineseScript(text, direction).size() == length);
  }
  for (const std::string& converted :
       {codec::ToGameText(text), codec::ToDisplayText(text),
        codec::ConvertCodePage(text, codec::kCodePageUtf8, codec::kCodePageGbk)}) {
    Check(converted.find('\0') == std::string::npos);
  }
  return 0;
}
