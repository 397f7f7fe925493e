#include "ui/save_watcher.h"

#include <optional>

#include "gamedata/reload.h"
#include "ui/gbk_qt.h"

namespace ui {

SaveWatcher::SaveWatcher(const gamedata::EditorState& state, std::chrono::milliseconds settleTime,
                         QObject* parent)
    : QObject(parent), state_(state) {
  settle_.setSingleShot(true);
  settle_.setInterval(settleTime);
  connect(&settle_, &QTimer::timeout, this, &SaveWatcher::Settled);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &SaveWatcher::Noticed);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &SaveWatcher::Noticed);
}

void SaveWatcher::Watch(const std::filesystem::path& path) {
  Stop();
  path_ = path;
  file_ = PathToText(path);
  watcher_.addPath(PathToText(path.parent_path()));
  WatchFile();
}

void SaveWatcher::Stop() {
  settle_.stop();
  held_ = false;
  path_.clear();
  file_.clear();
  const QStringList watched = watcher_.files() + watcher_.directories();
  if (!watched.isEmpty()) watcher_.removePaths(watched);
}

void SaveWatcher::SetBusy(bool busy) {
  busy_ = busy;
  if (busy_ || !held_) return;
  held_ = false;
  // Told from the event loop, never from within the call that ends a handler.
  settle_.start();
}

void SaveWatcher::Noticed() {
  WatchFile();
  settle_.start();
}

void SaveWatcher::WatchFile() {
  // A file renamed over the save, or the save come back, is another file than the one watched
  // (the system watches a file, not its name), so the name is watched afresh. Only a regular
  // file: a link there is never followed, and a missing file is seen through its folder.
  if (watcher_.files().contains(file_)) watcher_.removePath(file_);
  const std::optional<gamedata::FolderEntry> entry = gamedata::EntryAt(*state_.files, path_);
  if (entry && entry->kind == gamedata::FolderEntry::Kind::kFile) watcher_.addPath(file_);
}

void SaveWatcher::Settled() {
  if (busy_) {
    held_ = true;
    return;
  }
  if (!gamedata::FileHoldsLoadedSave(state_)) Q_EMIT saveChangedByOthers();
}

}  // namespace ui
