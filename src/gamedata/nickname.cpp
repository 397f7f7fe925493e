#include "gamedata/nickname.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "codec/chinese_text.h"
#include "gamedata/character.h"

namespace gamedata {
namespace {

// The characters of a GBK or Big5 text: both take a byte from 0x81 to 0xFE with a byte after it
// as one character of two bytes, any other byte as one of its own.
std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> characters;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0x81 && lead <= 0xFE && at + 1 < text.size() ? 2 : 1;
    characters.push_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

// Whether a Big5 conversion came out whole: a character the code page lacks becomes "?", and
// bytes no converter can read become nothing.
bool Converted(std::string_view from, std::string_view to) {
  return from == "?" || (!to.empty() && to.find('?') == std::string_view::npos);
}

// For each typed character, whether it keeps a character of the save, and which: the longest
// run of typed characters that, in order, are each some form of a character of the save in the
// same order. `forms[j]` lists the GBK forms character j of the save is shown or typed as.
std::vector<std::optional<std::size_t>> KeptCharacters(
    const std::vector<std::string_view>& typed,
    const std::vector<std::vector<std::string>>& forms) {
  const std::size_t n = typed.size();
  const std::size_t m = forms.size();
  const auto same = [&](std::size_t i, std::size_t j) {
    return std::find(forms[j].begin(), forms[j].end(), typed[i]) != forms[j].end();
  };
  // longest[i][j]: the longest such run in typed[i..] and the save's characters [j..].
  std::vector<std::vector<std::size_t>> longest(n + 1, std::vector<std::size_t>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      longest[i][j] =
          same(i, j) ? longest[i + 1][j + 1] + 1 : std::max(longest[i + 1][j], longest[i][j + 1]);
    }
  }
  std::vector<std::optional<std::size_t>> kept(n);
  for (std::size_t i = 0, j = 0; i < n && j < m;) {
    if (same(i, j) && longest[i][j] == longest[i + 1][j + 1] + 1) {
      kept[i++] = j++;
    } else if (longest[i + 1][j] >= longest[i][j + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
  return kept;
}

// The GBK forms each character of the save's nickname may be typed in: its traditional form, its
// simplified one, and the one the whole nickname shows, which may differ where a word is mapped.
std::vector<std::vector<std::string>> TypedForms(const std::vector<std::string_view>& game,
                                                 std::string_view gameNickname) {
  const std::string shown = codec::ToDisplayText(gameNickname);
  const std::vector<std::string_view> shownCharacters = Characters(shown);
  std::vector<std::vector<std::string>> forms(game.size());
  for (std::size_t j = 0; j < game.size(); ++j) {
    forms[j].push_back(codec::ConvertCodePage(game[j], codec::kCodePageBig5, codec::kCodePageGbk));
    forms[j].push_back(codec::ToDisplayText(game[j]));
    if (shownCharacters.size() == game.size()) forms[j].emplace_back(shownCharacters[j]);
  }
  return forms;
}

// The reading of `big5`, the bytes a nickname is to be written as: refused when longer than the
// field or holding a listed name anywhere.
NicknameReading Checked(std::string big5) {
  NicknameReading reading;
  if (big5.size() > kAttributeFields[kNicknameField].width) {
    reading.status = NicknameReading::Status::kTooLong;
    reading.length = big5.size();
    return reading;
  }
  for (std::size_t name = 0; name < kListedCharacters.size(); ++name) {
    if (big5.find(kListedCharacters[name]) != std::string::npos) {
      reading.status = NicknameReading::Status::kHoldsListedName;
      reading.listedCharacter = name;
      return reading;
    }
  }
  reading.big5 = std::move(big5);
  return reading;
}

}  // namespace

NicknameReading ReadNicknameText(std::string_view typed, std::string_view gameNickname) {
  typed = typed.substr(0, typed.find('\0'));
  gameNickname = gameNickname.substr(0, gameNickname.find('\0'));
  NicknameReading reading;
  const std::vector<std::string_view> characters = Characters(typed);
  const std::vector<std::string_view> game = Characters(gameNickname);
  const std::vector<std::optional<std::size_t>> kept =
      KeptCharacters(characters, TypedForms(game, gameNickname));
  // The script mapping keeps the byte length, so each typed character's traditional form stands
  // at the same bytes.
  const std::string traditional =
      codec::MapChineseScript(typed, codec::ScriptDirection::kToTraditional);
  std::size_t at = 0;
  for (std::size_t i = 0; i < characters.size(); at += characters[i].size(), ++i) {
    const std::string_view character = characters[i];
    if (kept[i]) {
      reading.big5.append(game[*kept[i]]);
      continue;
    }
    const std::string asTyped =
        codec::ConvertCodePage(character, codec::kCodePageGbk, codec::kCodePageBig5);
    if (Converted(character, asTyped)) {
      reading.big5.append(asTyped);
      continue;
    }
    const std::string mapped =
        codec::ConvertCodePage(std::string_view(traditional).substr(at, character.size()),
                               codec::kCodePageGbk, codec::kCodePageBig5);
    if (!Converted(character, mapped)) {
      reading = {};
      reading.status = NicknameReading::Status::kUnmappable;
      reading.character = character;
      return reading;
    }
    reading.big5.append(mapped);
  }
  return Checked(std::move(reading.big5));
}

NicknameReading NicknameToWrite(const AttributeChanges& changes, std::string_view gameNickname) {
  if (changes.gameNickname) {
    const std::string_view bytes = *changes.gameNickname;
    return Checked(std::string(bytes.substr(0, bytes.find('\0'))));
  }
  if (!changes.nickname) return {};
  return ReadNicknameText(*changes.nickname, gameNickname);
}

}  // namespace gamedata
