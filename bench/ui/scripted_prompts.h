#pragma once

// Prompts for the programs that measure the real window: nothing is shown, nothing waits.

#include <QString>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/prompts.h"

namespace benchsupport {

// Answers the open dialog with one path, every question with yes (or discard), cancels any
// restore, change of attributes and number asked, and prints every message and question instead
// of showing it.
class ScriptedPrompts : public ui::Prompts {
 public:
  explicit ScriptedPrompts(QString path) : path_(std::move(path)) {}
  std::optional<QString> AskSaveToOpen(QWidget*, const QString&, const QString&) override {
    return path_;
  }
  void ShowMessage(QWidget*, const QString& text) override {
    std::printf("message: %s\n", text.toUtf8().constData());
  }
  bool AskYesNo(QWidget*, const QString& text) override {
    std::printf("question (answered yes): %s\n", text.toUtf8().constData());
    return true;
  }
  bool AskToDiscardAndClose(QWidget*, const QString& text) override {
    std::printf("question (answered discard): %s\n", text.toUtf8().constData());
    return true;
  }
  bool AskToDiscardAndOpen(QWidget*, const QString& text) override {
    std::printf("question (answered discard): %s\n", text.toUtf8().constData());
    return true;
  }
  std::optional<std::size_t> AskBackupToRestore(QWidget*, const std::vector<ui::BackupRow>&,
                                                const ui::CompareBackup&) override {
    return std::nullopt;
  }
  std::optional<gamedata::Attributes> AskAttributes(QWidget*, const QString&,
                                                    const gamedata::Attributes&, const std::string&,
                                                    std::size_t) override {
    return std::nullopt;
  }
  std::optional<unsigned> AskNumber(QWidget*, const QString&, std::size_t, unsigned) override {
    return std::nullopt;
  }

 private:
  QString path_;
};

}  // namespace benchsupport
