#include "codec/chinese_text.h"

#include <exception>
#include <memory>
#include <new>
#include <system_error>

#include "codec/chinese_text_platform.h"

namespace codec {
namespace {

std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

// One OpenCC converter per direction, loaded on first use and kept for the whole run.
class ScriptConverter {
 public:
  explicit ScriptConverter(const char* config) : handle_(OpenScriptTables(config)) {
    if (!Loaded()) problem_ = std::string("cannot load ") + config + ": " + opencc_error();
  }
  ~ScriptConverter() {
    if (Loaded()) opencc_close(handle_);
  }
  ScriptConverter(const ScriptConverter&) = delete;
  ScriptConverter& operator=(const ScriptConverter&) = delete;

  bool Loaded() const { return handle_ != kScriptTablesFailed; }
  const std::string& Problem() const { return problem_; }

  // UTF-8 in, UTF-8 out. False when the tables are not loaded or the call failed; throws
  // std::bad_alloc when memory runs out.
  bool Convert(std::string_view utf8, std::string& out) const {
    if (!Loaded()) return false;
    char* converted = nullptr;
    try {
      converted = opencc_convert_utf8(handle_, utf8.data(), utf8.size());
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception&) {
      // OpenCC's C interface lets the exceptions of its trie library through; with the tables
      // loaded, the one that library raises is its own for memory running out.
      throw std::bad_alloc();
    }
    if (converted == nullptr) return false;
    const std::unique_ptr<char, void (*)(char*)> owned(converted, opencc_convert_utf8_free);
    out.assign(converted);
    return true;
  }

 private:
  opencc_t handle_;
  std::string problem_;
};

const ScriptConverter& ScriptConverterFor(ScriptDirection direction) {
  static const ScriptConverter toTraditional("s2t.json");
  static const ScriptConverter toSimplified("t2s.json");
  return direction == ScriptDirection::kToTraditional ? toTraditional : toSimplified;
}

}  // namespace

opencc_t OpenScriptTablesIn(const std::filesystem::path& folder, const char* config) {
  std::error_code error;
  const std::filesystem::path previous = std::filesystem::current_path(error);
  if (error) return kScriptTablesFailed;
  std::filesystem::current_path(folder, error);
  if (error) return kScriptTablesFailed;
  const opencc_t handle = opencc_open(config);
  std::filesystem::current_path(previous, error);
  return handle;
}

std::string ConvertCodePage(std::string_view text, int fromCodePage, int toCodePage) {
  text = UpToZero(text);
  if (text.empty() || !CodePageUsable(fromCodePage)) return {};
  const std::u16string units = DecodeCodePage(text, fromCodePage);
  if (units.empty() || !CodePageUsable(toCodePage)) return {};
  return EncodeCodePage(units, toCodePage);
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
    if (!CodePageUsable(codePage)) {
      problem += std::string("cannot load code page ") + std::to_string(codePage) + "\n";
    }
  }
  if (!problem.empty()) problem.pop_back();
  return problem;
}

}  // namespace codec
