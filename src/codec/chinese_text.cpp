#include "codec/chinese_text.h"

#include <opencc/opencc.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <array>
#include <memory>

namespace codec {
namespace {

std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

// Invalid or unmapped source bytes become "?", as the platform's converters do without flags.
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

std::u16string ToUtf16(UConverter* from, std::string_view text) {
  std::u16string units(text.size() + 1, u'\0');
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length = ucnv_toUChars(from, units.data(), static_cast<int32_t>(units.size()),
                                       text.data(), static_cast<int32_t>(text.size()), &error);
  if (U_FAILURE(error)) return {};
  units.resize(static_cast<std::size_t>(length));
  return units;
}

std::string FromUtf16(UConverter* to, std::u16string_view units) {
  // At most 4 bytes per unit in UTF-8, 2 in GBK and Big5.
  std::string bytes(units.size() * 4 + 1, '\0');
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length = ucnv_fromUChars(to, bytes.data(), static_cast<int32_t>(bytes.size()),
                                         units.data(), static_cast<int32_t>(units.size()), &error);
  if (U_FAILURE(error)) return std::string(units.size(), ' ');
  bytes.resize(static_cast<std::size_t>(length));
  return bytes;
}

// One OpenCC converter per direction, loaded on first use and kept for the whole run.
class ScriptConverter {
 public:
  explicit ScriptConverter(const char* config) : handle_(opencc_open(config)) {
    if (!Loaded()) problem_ = std::string("cannot load ") + config + ": " + opencc_error();
  }
  ~ScriptConverter() {
    if (Loaded()) opencc_close(handle_);
  }
  ScriptConverter(const ScriptConverter&) = delete;
  ScriptConverter& operator=(const ScriptConverter&) = delete;

  bool Loaded() const { return handle_ != kFailed; }
  const std::string& Problem() const { return problem_; }

  // UTF-8 in, UTF-8 out. False when the tables are not loaded or the call failed.
  bool Convert(std::string_view utf8, std::string& out) const {
    if (!Loaded()) return false;
    char* converted = opencc_convert_utf8(handle_, utf8.data(), utf8.size());
    if (converted == nullptr) return false;
    out.assign(converted);
    opencc_convert_utf8_free(converted);
    return true;
  }

 private:
  static inline const opencc_t kFailed = reinterpret_cast<opencc_t>(-1);
  opencc_t handle_;
  std::string problem_;
};

const ScriptConverter& ScriptConverterFor(ScriptDirection direction) {
  static const ScriptConverter toTraditional("s2t.json");
  static const ScriptConverter toSimplified("t2s.json");
  return direction == ScriptDirection::kToTraditional ? toTraditional : toSimplified;
}

}  // namespace

std::string ConvertCodePage(std::string_view text, int fromCodePage, int toCodePage) {
  text = UpToZero(text);
  if (text.empty()) return {};
  UConverter* from = ConverterFor(fromCodePage);
  if (from == nullptr) return {};
  const std::u16string units = ToUtf16(from, text);
  UConverter* to = ConverterFor(toCodePage);
  if (units.empty() || to == nullptr) return {};
  return FromUtf16(to, units);
}

std::string MapChineseScript(std::string_view text, ScriptDirection direction) {
  text = UpToZero(text);
  std::string mapped;
  const std::string utf8 = ConvertCodePage(text, kCodePageGbk, kCodePageUtf8);
  if (ScriptConverterFor(direction).Convert(utf8, mapped)) {
    mapped = ConvertCodePage(mapped, kCodePageUtf8, kCodePageGbk);
  }
  // Same byte length as the argument, whatever the mapping did.
  mapped.resize(text.size(), ' ');
  return mapped;
}

std::string ToGameText(std::string_view gbkText) {
  return ConvertCodePage(MapChineseScript(gbkText, ScriptDirection::kToTraditional), kCodePageGbk,
                         kCodePageBig5);
}

std::string ToDisplayText(std::string_view big5Text) {
  return MapChineseScript(ConvertCodePage(big5Text, kCodePageBig5, kCodePageGbk),
                          ScriptDirection::kToSimplified);
}

std::string ChineseTablesProblem() {
  std::string problem;
  for (const auto direction : {ScriptDirection::kToTraditional, ScriptDirection::kToSimplified}) {
    const ScriptConverter& converter = ScriptConverterFor(direction);
    if (!converter.Loaded()) problem += converter.Problem() + "\n";
  }
  for (const int codePage : {kCodePageGbk, kCodePageBig5}) {
    if (ConverterFor(codePage) == nullptr) {
      problem += std::string("cannot load code page ") + std::to_string(codePage) + "\n";
    }
  }
  if (!problem.empty()) problem.pop_back();
  return problem;
}

}  // namespace codec
