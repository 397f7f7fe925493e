#pragma once

// Prompts that answer from a queue and record what the window asked and said.

#include <QString>
#include <QStringList>
#include <deque>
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
  // Answers of the coming questions; an empty queue takes the default, 是.
  std::deque<bool> yesNoAnswers;
  QStringList questions;
  // Answers of the coming restore dialogs, and the rows each one listed; an empty queue
  // cancels.
  std::deque<std::optional<std::size_t>> backupAnswers;
  std::vector<std::vector<ui::BackupRow>> backupDialogs;

  std::optional<QString> AskSaveToOpen(QWidget*, const QString& startFolder,
                                       const QString& fileName) override {
    dialogs.push_back({startFolder, fileName});
    if (answers.empty()) return std::nullopt;
    std::optional<QString> answer;
    answer.swap(answers.front());
    answers.pop_front();
    return answer;
  }

  void ShowMessage(QWidget*, const QString& text) override { messages << text; }

  bool AskYesNo(QWidget*, const QString& text) override {
    questions << text;
    if (yesNoAnswers.empty()) return true;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
  }

  std::optional<std::size_t> AskBackupToRestore(
      QWidget*, const std::vector<ui::BackupRow>& backups) override {
    backupDialogs.push_back(backups);
    if (backupAnswers.empty()) return std::nullopt;
    const std::optional<std::size_t> answer = backupAnswers.front();
    backupAnswers.pop_front();
    return answer;
  }
};

}  // namespace uitest
