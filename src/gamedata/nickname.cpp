#include "gamedata/nickname.h"

#include "codec/chinese_text.h"
#include "gamedata/character.h"

namespace gamedata {
namespace {

// The byte length of the GBK character starting at `at`: two for a lead byte with a byte after
// it, else one.
std::size_t CharacterLength(std::string_view gbk, std::size_t at) {
  const auto lead = static_cast<unsigned char>(gbk[at]);
  return lead >= 0x81 && lead <= 0xFE && at + 1 < gbk.size() ? 2 : 1;
}

}  // namespace

NicknameReading ReadNicknameText(std::string_view typed) {
  typed = typed.substr(0, typed.find('\0'));
  NicknameReading reading;
  // The script mapping keeps the byte length, so each typed character's traditional form stands
  // at the same bytes; a character the code page lacks comes out of the conversion as "?", and
  // bytes no converter can read as nothing at all.
  const std::string traditional =
      codec::MapChineseScript(typed, codec::ScriptDirection::kToTraditional);
  for (std::size_t at = 0; at < typed.size();) {
    const std::size_t length = CharacterLength(typed, at);
    const std::string_view character = typed.substr(at, length);
    const std::string converted =
        codec::ConvertCodePage(std::string_view(traditional).substr(at, length),
                               codec::kCodePageGbk, codec::kCodePageBig5);
    if (character != "?" && (converted.empty() || converted.find('?') != std::string::npos)) {
      reading.status = NicknameReading::Status::kUnmappable;
      reading.character = character;
      return reading;
    }
    at += length;
  }
  reading.big5 = codec::ToGameText(typed);
  if (reading.big5.size() > kAttributeFields[kNicknameField].width) {
    reading.status = NicknameReading::Status::kTooLong;
    reading.length = reading.big5.size();
    reading.big5.clear();
  }
  return reading;
}

}  // namespace gamedata
