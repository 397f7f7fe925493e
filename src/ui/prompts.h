#pragma once

// The dialogs the window asks the user through. The program passes QtPrompts; tests pass a
// fake that answers and records.

#include <QString>
#include <optional>

class QWidget;

namespace ui {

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
};

class QtPrompts : public Prompts {
 public:
  std::optional<QString> AskSaveToOpen(QWidget* parent, const QString& startFolder,
                                       const QString& fileName) override;
  void ShowMessage(QWidget* parent, const QString& text) override;
  bool AskYesNo(QWidget* parent, const QString& text) override;
};

}  // namespace ui
