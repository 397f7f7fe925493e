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
  Rewatch();
}

void SaveWatcher::Recheck() {
  if (Watching()) settle_.start();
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
  Rewatch();
  settle_.start();
}

void SaveWatcher::Rewatch() {
  // The system watches a file or folder, not its name: a file renamed over the save, a folder
  // made again, are others than the ones watched, so every name is watched afresh. A folder
  // renamed away tells nothing itself; the folder holding it does.
  const QStringList watched = watcher_.files() + watcher_.directories();
  if (!watched.isEmpty()) watcher_.removePaths(watched);
  const std::filesystem::path folder = path_.has_parent_path() ? path_.parent_path() : ".";
  QStringList paths;
  if (state_.files->Exists(folder)) {
    paths << PathToText(folder);
    const std::filesystem::path above = folder.parent_path();
    if (!above.empty() && above != folder) paths << PathToText(above);
  } else {
    std::filesystem::path above = folder.parent_path();
    while (!above.empty() && above.parent_path() != above && !state_.files->Exists(above)) {
      above = above.parent_path();
    }
    if (!above.empty() && state_.files->Exists(above)) paths << PathToText(above);
  }
  // Only a regular file: a link there is never followed, and a missing file is seen through its
  // folder.
  const std::optional<gamedata::FolderEntry> entry = gamedata::EntryAt(*state_.files, path_);
  if (entry && entry->kind == gamedata::FolderEntry::Kind::kFile) paths << file_;
  watcher_.addPaths(paths);
}

void SaveWatcher::Settled() {
  if (busy_) {
    held_ = true;
    return;
  }
  if (!gamedata::FileHoldsLoadedSave(state_)) Q_EMIT saveChangedByOthers();
}

}  // namespace ui
