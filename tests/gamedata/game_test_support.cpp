/*
 * Builds the inputs that several tests share: a 2048-byte save with two characters at fixed
 * offsets, and a catalogue of 200 numbered items whose positions the tests use as item selections.
 */
#include "game_test_support.h"

namespace gamedata {

gamefixture::SaveDescription TwoCharacterSave() {
  gamefixture::CharacterDescription linChong;
  linChong.name = "林冲";
  linChong.nickname = "豹子头";
  linChong.level = 12;
  linChong.equipment[gamefixture::kWeapon] = {7, {1, 2, 3, 4}};
  linChong.equipment[gamefixture::kItem1] = {10, {5, 6, 7, 8}};
  gamefixture::CharacterDescription wuLong;
  wuLong.name = "武龙";
  wuLong.level = 3;
  return {.size = 2048, .money = 5000, .characters = {{301, linChong}, {1001, wuLong}}};
}

gamefixture::Bytes FullCatalogue() {
  return gamefixture::BuildCatalogue({.items = gamefixture::NumberedItems(200)});
}

}  // namespace gamedata
