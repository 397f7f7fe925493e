#pragma once

// Watches the open save for what other programs (the game) do to it, and tells the window once
// such a change has settled, so that the window can load the save again (gamedata::ReloadSave).

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <filesystem>

#include "gamedata/editor_state.h"

namespace ui {

class SaveWatcher : public QObject {
  Q_OBJECT

 public:
  // How long the file must stay the same before a change counts as done.
  static constexpr std::chrono::milliseconds kSettleTime{500};

  // `state` must outlive the watcher: a settled change is told only when the file is then not
  // what the state holds (gamedata::FileHoldsLoadedSave), so the editor's own writes, which leave
  // the state holding what they wrote, are never told.
  explicit SaveWatcher(const gamedata::EditorState& state,
                       std::chrono::milliseconds settleTime = kSettleTime,
                       QObject* parent = nullptr);

  // Watches the save at `path` and its folder, where a program that saves through a new file
  // renames it over the old one, and the folder holding that one, where the save's folder is
  // renamed, deleted or made again; in place of what was watched before. A change not yet told
  // is forgotten. The file is watched again whenever another one takes its place, or one comes
  // back after it was gone; the folder likewise, and while it is missing, the closest folder
  // above it that exists stands in for it.
  void Watch(const std::filesystem::path& path);
  // While watching: looks at the file again once the settle time has passed, as after a
  // notification, and tells what it then finds as ever. Nothing while watching nothing.
  void Recheck();
  // Whether a save is being watched: from Watch until Stop.
  bool Watching() const { return !path_.empty(); }
  // Watches nothing; a change not yet told is forgotten.
  void Stop();
  // While busy (a handler of the window runs, the editor's own writes and restores among them)
  // nothing is told: a change noticed meanwhile is told after busy ends, once the file has
  // stayed the same for the settle time, if it is then not what the state holds. Never dropped.
  void SetBusy(bool busy);

 Q_SIGNALS:
  // The file at the watched path changed, stayed the same for the settle time and is not what
  // the state holds: another program wrote it or put another file there, or something other
  // than a regular file is there now, or nothing. Told again after every further change while
  // the state still does not hold the file.
  void saveChangedByOthers();

 private:
  // A notification of a folder or the file.
  void Noticed();
  // Watches afresh what is at the save's path and above it now.
  void Rewatch();
  // The settle time has passed since the last notification.
  void Settled();

  const gamedata::EditorState& state_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
  std::filesystem::path path_;
  QString file_;
  bool busy_ = false;
  // A change settled while busy, to be told after.
  bool held_ = false;
};

}  // namespace ui
