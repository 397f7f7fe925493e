#pragma once

// Watches the open save for what other programs (the game) do to it, and tells the window once
// such a change has settled, so that the window can load the save again (gamedata::ReloadSave).

#include <QObject>
#include <QStringList>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "gamedata/editor_state.h"

namespace ui {

// What the watcher hears from the system and how it waits: the system's notifications of files
// and folders, and one single-shot timer. Tests put one of their own in its place.
class WatchSystem {
 public:
  virtual ~WatchSystem() = default;
  // `noticed` runs on each notification of a watched path, `settled` when the timer runs out;
  // both from the event loop, never from within a call of this interface.
  virtual void Connect(std::function<void()> noticed, std::function<void()> settled) = 0;
  // Watches exactly `paths` (files and folders) from now on, each afresh: a path whose file or
  // folder was replaced since is watched on what is there now.
  virtual void WatchPaths(const QStringList& paths) = 0;
  // (Re)starts the timer for the settle time; Stop stops it.
  virtual void StartTimer() = 0;
  virtual void StopTimer() = 0;
};

// The system's own: QFileSystemWatcher and a QTimer of `settleTime`.
std::unique_ptr<WatchSystem> MakeSystemWatch(std::chrono::milliseconds settleTime);

class SaveWatcher : public QObject {
  Q_OBJECT

 public:
  // How long the file must stay the same before a change counts as done.
  static constexpr std::chrono::milliseconds kSettleTime{500};

  // `state` must outlive the watcher: a settled change is told only when the file is then not
  // what the state holds (gamedata::FileHoldsLoadedSave), so the editor's own writes, which leave
  // the state holding what they wrote, are never told.
  SaveWatcher(const gamedata::EditorState& state, std::unique_ptr<WatchSystem> system,
              QObject* parent = nullptr);

  // Watches the save at `path` and its folder, where a program that saves through a new file
  // renames it over the old one, and the folder holding that one, where the save's folder is
  // renamed, deleted or made again; in place of what was watched before. The other saves of the
  // folder (gamedata::NamesASave, regular files) are watched too, since a game may write one in
  // place, which its folder does not tell. A change not yet told is forgotten. The file is watched
  // again whenever another one takes its place, or one comes back after it was gone; the folder
  // likewise, and while it is missing, the closest folder above it that exists stands in for it.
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
  // Something in the save's folder changed (a save written, made, renamed or deleted, the open
  // one among them) and the settle time has passed: told after every such change, before
  // saveChangedByOthers, whether or not the open save changed; while busy, after busy ends.
  void folderChanged();

 private:
  // A notification of a folder or the file.
  void Noticed();
  // Watches afresh what is at the save's path and above it now.
  void Rewatch();
  // The settle time has passed since the last notification.
  void Settled();

  const gamedata::EditorState& state_;
  std::unique_ptr<WatchSystem> system_;
  std::filesystem::path path_;
  bool busy_ = false;
  // A change settled while busy, to be told after.
  bool held_ = false;
};

}  // namespace ui
