#pragma once

// The dialog of 修改属性: the character's own values, one field each, to be staged for 修改.

#include <QDialog>
#include <QString>
#include <array>
#include <optional>
#include <string>

#include "gamedata/character.h"

class QLabel;
class QLineEdit;

namespace ui {

class NumberBox;
class Prompts;

// Titled "修改属性：" and the character's name. One field per row of gamedata::kAttributeFields,
// in the table's order, which is also the Tab order; the focus starts on the first. 诨名 is a
// text box; each number a NumberBox from 0 to its field's maximum (255 for a one-byte field,
// 65535 for a two-byte one), whose number beyond it keeps 确定 from taking anything; the two values
// of one label share a row, a slash between them. The fields open with `values`. 确定 (the default
// button: Return) accepts, 取消 (Esc) rejects.
//
// `gameNickname` is the nickname the save holds now (Big5): what the nickname typed becomes is
// made from it (gamedata::ReadNicknameText). Under the nickname, the label 标签_诨名写入 shows
// the nickname as the game will show it while that differs from what was typed and from what
// the save holds; otherwise it is empty.
//
// A field that a record of `recordBytes` bytes, cut short by the end of the save, does not hold
// whole (gamedata::FieldInRecord) is shown absent ("—"), cannot be edited and says why in its
// tooltip; Values gives it back as it opened, so it is never staged.
//
// 确定 is refused while the nickname, changed from what the dialog opened with, is one the save
// cannot hold: a character the game's text lacks (the first one is named), more than the
// field's 8 bytes in Big5 (the length is named), or a name of the character list in its bytes
// (the name is named). The refusal is said through `messages`, and the dialog stays open with
// the nickname selected. A nickname left as it opened is never refused.
class AttributeDialog : public QDialog {
 public:
  AttributeDialog(const QString& characterName, const gamedata::Attributes& values,
                  std::string gameNickname, Prompts& messages, QWidget* parent = nullptr,
                  std::size_t recordBytes = gamedata::kRecordBytes);

  // What the fields hold: the numbers, and the nickname as GBK text as typed; while the
  // nickname's text is the one it opened with, the very bytes of `values`.
  gamedata::Attributes Values() const;

  // Shows the dialog modally: the fields' values when it was accepted, else nullopt.
  std::optional<gamedata::Attributes> Ask();

  void accept() override;

 private:
  // What refuses the nickname as typed, or nullopt.
  std::optional<QString> NicknameRefusal() const;
  // 标签_诨名写入 for the nickname as typed now.
  void ShowWrittenNickname();

  Prompts& messages_;
  gamedata::Attributes opened_;
  QString openedNickname_;
  std::string gameNickname_;
  QLineEdit* nickname_ = nullptr;
  QLabel* written_ = nullptr;
  // The spin box of each number row of kAttributeFields; null for the nickname's row.
  std::array<NumberBox*, gamedata::kAttributeFields.size()> numbers_{};
};

}  // namespace ui
