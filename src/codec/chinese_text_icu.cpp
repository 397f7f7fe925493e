// Linux: ICU's converters for the code pages, and OpenCC's tables where the system's package
// put them.

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <array>
#include <memory>

#include "codec/chinese_text.h"
#include "codec/chinese_text_platform.h"

namespace codec {
namespace {

// Invalid or unmapped source bytes become "?", as Windows' converters do without flags.
void QuestionMarkToUnicode(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                           UConverterCallbackReason reason, UErrorCode* error) {
  if (reason > UCNV_IRREGULAR) return;  // reset, close and clone need nothing
  *error = U_ZERO_ERROR;
  static constexpr UChar kQuestionMark[] = {u'?'};
  ucnv_cbToUWriteUChars(args, kQuestionMark, 1, 0, error);
}

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

const char* IcuName(int codePage) {
  switch (codePage) {
    case kCodePageGbk:
      return "windows-936-2000";
    case kCodePageBig5:
      return "windows-950-2000";
    case kCodePageUtf8:
      return "UTF-8";
    default:
      return nullptr;
  }
}

ConverterPtr OpenConverter(int codePage) {
  const char* name = IcuName(codePage);
  if (name == nullptr) return nullptr;
  UErrorCode error = U_ZERO_ERROR;
  ConverterPtr converter(ucnv_open(name, &error));
  if (U_FAILURE(error)) return nullptr;
  ucnv_setToUCallBack(converter.get(), QuestionMarkToUnicode, nullptr, nullptr, nullptr, &error);
  ucnv_setSubstChars(converter.get(), "?", 1, &error);
  if (U_FAILURE(error)) return nullptr;
  return converter;
}

// Opening a converter loads its tables, so each code page gets one converter per thread,
// reused (and reset) for every later conversion.
UConverter* ConverterFor(int codePage) {
  thread_local std::array<ConverterPtr, 3> cache;
  thread_local std::array<bool, 3> tried{};
  const int slot = codePage == kCodePageGbk ? 0 : codePage == kCodePageBig5 ? 1 : 2;
  if (IcuName(codePage) == nullptr) return nullptr;
  if (!tried[slot]) {
    cache[slot] = OpenConverter(codePage);
    tried[slot] = true;
  }
  if (cache[slot]) ucnv_reset(cache[slot].get());
  return cache[slot].get();
}

}  // namespace

bool CodePageUsable(int codePage) { return ConverterFor(codePage) != nullptr; }

std::u16string DecodeCodePage(std::string_view text, int codePage) {
  UConverter* from = ConverterFor(codePage);
  std::u16string units(text.size() + 1, u'\0');
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length = ucnv_toUChars(from, units.data(), static_cast<int32_t>(units.size()),
                                       text.data(), static_cast<int32_t>(text.size()), &error);
  if (U_FAILURE(error)) return {};
  units.resize(static_cast<std::size_t>(length));
  return units;
}

std::string EncodeCodePage(std::u16string_view units, int codePage) {
  UConverter* to = ConverterFor(codePage);
  // At most 4 bytes per unit in UTF-8, 2 in GBK and Big5.
  std::string bytes(units.size() * 4 + 1, '\0');
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length = ucnv_fromUChars(to, bytes.data(), static_cast<int32_t>(bytes.size()),
                                         units.data(), static_cast<int32_t>(units.size()), &error);
  if (U_FAILURE(error)) return std::string(units.size(), ' ');
  bytes.resize(static_cast<std::size_t>(length));
  return bytes;
}

std::filesystem::path ScriptTablesFolder() { return {}; }

opencc_t OpenScriptTables(const char* config) { return opencc_open(config); }

}  // namespace codec
