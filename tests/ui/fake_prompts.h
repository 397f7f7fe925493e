#pragma once

// Prompts that answer from a queue and record what the window asked and said.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ui/prompts.h"

namespace uitest {

class FakePrompts : public ui::Prompts {
 public:
  struct DialogCall {
    QString startFolder;
    QString fileName;
  };

  // Answers of the coming open-file dialogs; an empty queue cancels.
  std::deque<std::optional<QString>> answers;
  std::vector<DialogCall> dialogs;
  QStringList messages;
  // Runs while each message shows, to see the window behind it as the user does.
  std::function<void()> whileShowing;
  // Answers of the coming questions; an empty queue takes the default, 是.
  std::deque<bool> yesNoAnswers;
  QStringList questions;
  // Answers of the coming questions before closing, or opening another save, with unwritten
  // changes (true: 放弃并关闭, 放弃并打开); an empty queue takes the default, 取消.
  std::deque<bool> discardAnswers;
  QStringList discardQuestions;
  // Answers of the coming restore dialogs, and the rows each one listed; an empty queue
  // cancels.
  std::deque<std::optional<std::size_t>> backupAnswers;
  std::vector<std::vector<ui::BackupRow>> backupDialogs;
  // Runs while each restore dialog shows, given what its 比较 does, before it is answered.
  std::function<void(const ui::CompareBackup&)> whileChoosingBackup;
  // Answers of the coming attribute dialogs, each given what the dialog opens with (a fake's
  // answer, or a real dialog driven by the test); an empty queue cancels.
  struct AttributeCall {
    QString characterName;
    gamedata::Attributes values;
    std::string gameNickname;
    std::size_t recordBytes = 0;
  };
  using AttributeAnswer = std::function<std::optional<gamedata::Attributes>(
      QWidget* parent, const QString& characterName, const gamedata::Attributes& values,
      const std::string& gameNickname, std::size_t recordBytes)>;
  std::deque<AttributeAnswer> attributeAnswers;
  std::vector<AttributeCall> attributeDialogs;

  // Answers of the coming number questions; an empty queue cancels.
  struct NumberCall {
    QString title;
    std::size_t field = 0;
    unsigned value = 0;
  };
  std::deque<std::optional<unsigned>> numberAnswers;
  std::vector<NumberCall> numberQuestions;

  std::optional<unsigned> AskNumber(QWidget*, const QString& title, std::size_t field,
                                    unsigned value) override {
    numberQuestions.push_back({title, field, value});
    if (numberAnswers.empty()) return std::nullopt;
    const std::optional<unsigned> answer = numberAnswers.front();
    numberAnswers.pop_front();
    return answer;
  }

  std::optional<QString> AskSaveToOpen(QWidget*, const QString& startFolder,
                                       const QString& fileName) override {
    dialogs.push_back({startFolder, fileName});
    if (answers.empty()) return std::nullopt;
    std::optional<QString> answer;
    answer.swap(answers.front());
    answers.pop_front();
    return answer;
  }

  void ShowMessage(QWidget*, const QString& text) override {
    messages << text;
    if (whileShowing) whileShowing();
  }

  bool AskYesNo(QWidget*, const QString& text) override {
    questions << text;
    if (yesNoAnswers.empty()) return true;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
  }

  bool AskToDiscardAndClose(QWidget*, const QString& text) override {
    discardQuestions << text;
    if (discardAnswers.empty()) return false;
    const bool answer = discardAnswers.front();
    discardAnswers.pop_front();
    return answer;
  }

  bool AskToDiscardAndOpen(QWidget* parent, const QString& text) override {
    return AskToDiscardAndClose(parent, text);
  }

  std::optional<std::size_t> AskBackupToRestore(QWidget*, const std::vector<ui::BackupRow>& backups,
                                                const ui::CompareBackup& compare) override {
    backupDialogs.push_back(backups);
    if (whileChoosingBackup) whileChoosingBackup(compare);
    if (backupAnswers.empty()) return std::nullopt;
    const std::optional<std::size_t> answer = backupAnswers.front();
    backupAnswers.pop_front();
    return answer;
  }

  std::optional<gamedata::Attributes> AskAttributes(QWidget* parent, const QString& characterName,
                                                    const gamedata::Attributes& values,
                                                    const std::string& gameNickname,
                                                    std::size_t recordBytes) override {
    attributeDialogs.push_back({characterName, values, gameNickname, recordBytes});
    if (attributeAnswers.empty()) return std::nullopt;
    const AttributeAnswer answer = std::move(attributeAnswers.front());
    attributeAnswers.pop_front();
    return answer(parent, characterName, values, gameNickname, recordBytes);
  }
};

}  // namespace uitest
