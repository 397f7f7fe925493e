#pragma once

// The dialogs the window asks the user through. The program passes QtPrompts; tests pass a
// fake that answers and records.

#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/character.h"

class QWidget;

namespace ui {

// One backup as the dialog of 恢复备份 lists it.
struct BackupRow {
  QString when;  // the date and time it was made, in words
  QString size;
  QString fileName;
  // What it differs in from the save as it is now, in a short line (DifferenceSummary).
  QString differs;
};

// 比较 of the dialog of 恢复备份: compares backup `backup` (an index of the rows) with the open
// save in a window above `dialog`, the restore dialog, returning once that window is closed.
using CompareBackup = std::function<void(QWidget* dialog, std::size_t backup)>;

class Prompts {
 public:
  virtual ~Prompts() = default;
  // The open-file dialog for a save: one file type "*.sav", existing files only, starting in
  // `startFolder` with `fileName` in its file-name box. The confirmed path, or nullopt when
  // the user cancelled.
  virtual std::optional<QString> AskSaveToOpen(QWidget* parent, const QString& startFolder,
                                               const QString& fileName) = 0;
  // A modal message box titled "信息：" with `text`, one OK button and no icon; returns when the
  // user has closed it.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // A modal question titled "信息：" with `text` and the buttons 是 and 否, 是 the default.
  // True for 是; closing the box answers 否.
  virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
  // A modal question titled "信息：" with `text` and the buttons 放弃并关闭 and 取消, 取消 the
  // default and Esc. True for 放弃并关闭; closing the box answers 取消.
  virtual bool AskToDiscardAndClose(QWidget* parent, const QString& text) = 0;
  // The same question before another save is opened: the buttons 放弃并打开 and 取消, 取消 the
  // default and Esc. True for 放弃并打开; closing the box answers 取消.
  virtual bool AskToDiscardAndOpen(QWidget* parent, const QString& text) = 0;
  // The modal dialog of 恢复备份, titled "恢复备份": lists `backups` in their order, each with
  // its time, size, file name and what it differs in from the save, with the first selected, and
  // the buttons 比较(&C), 恢复 and 取消; Return (or a double click) restores the selected one, 比较
  // runs `compare` on it and leaves the dialog open, Esc cancels. The index of the backup to
  // restore, or nullopt when the user cancelled. `backups` is not empty.
  virtual std::optional<std::size_t> AskBackupToRestore(QWidget* parent,
                                                        const std::vector<BackupRow>& backups,
                                                        const CompareBackup& compare) = 0;
  // The modal dialog of 修改属性 for `characterName` (AttributeDialog), its fields opened with
  // `values`, the nickname made from `gameNickname`, the one the save holds (Big5), the fields a
  // record of `recordBytes` bytes lacks shown absent; its refusals are said through this object's
  // ShowMessage. The values of its fields when the user pressed 确定 (or Return), or nullopt for
  // 取消 (or Esc).
  virtual std::optional<gamedata::Attributes> AskAttributes(QWidget* parent,
                                                            const QString& characterName,
                                                            const gamedata::Attributes& values,
                                                            const std::string& gameNickname,
                                                            std::size_t recordBytes) = 0;
  // A modal dialog titled `title` asking for the number of row `field` of
  // gamedata::kAttributeFields: SetNumberLabel(field) beside a NumberBox opened with `value`,
  // and the buttons 确定 and 取消. The number when the user pressed 确定 (or Return) with a
  // number that fits, nullopt for 取消 (or Esc).
  virtual std::optional<unsigned> AskNumber(QWidget* parent, const QString& title,
                                            std::size_t field, unsigned value) = 0;
};

class QtPrompts : public Prompts {
 public:
  std::optional<QString> AskSaveToOpen(QWidget* parent, const QString& startFolder,
                                       const QString& fileName) override;
  void ShowMessage(QWidget* parent, const QString& text) override;
  bool AskYesNo(QWidget* parent, const QString& text) override;
  bool AskToDiscardAndClose(QWidget* parent, const QString& text) override;
  bool AskToDiscardAndOpen(QWidget* parent, const QString& text) override;
  std::optional<std::size_t> AskBackupToRestore(QWidget* parent,
                                                const std::vector<BackupRow>& backups,
                                                const CompareBackup& compare) override;
  std::optional<gamedata::Attributes> AskAttributes(QWidget* parent, const QString& characterName,
                                                    const gamedata::Attributes& values,
                                                    const std::string& gameNickname,
                                                    std::size_t recordBytes) override;
  std::optional<unsigned> AskNumber(QWidget* parent, const QString& title, std::size_t field,
                                    unsigned value) override;
};

}  // namespace ui
