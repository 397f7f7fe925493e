#include "ui/save_watcher.h"

#include <QFileSystemWatcher>
#include <QTimer>
#include <optional>

#include "gamedata/reload.h"
#include "gamedata/save_list.h"
#include "ui/gbk_qt.h"

namespace ui {
namespace {

class SystemWatch : public WatchSystem {
 public:
  explicit SystemWatch(std::chrono::milliseconds settleTime) {
    timer_.setSingleShot(true);
    timer_.setInterval(settleTime);
  }

  void Connect(std::function<void()> noticed, std::function<void()> settled) override {
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, &watcher_,
                     [noticed] { noticed(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_,
                     [noticed] { noticed(); });
    QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(settled));
  }

  void WatchPaths(const QStringList& paths) override {
    // The system watches a file or folder, not its name: removing and adding again watches
    // what is there now.
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty()) watcher_.removePaths(watched);
    if (!paths.isEmpty()) watcher_.addPaths(paths);
  }

  void StartTimer() override { timer_.start(); }
  void StopTimer() override { timer_.stop(); }

 private:
  QFileSystemWatcher watcher_;
  QTimer timer_;
};

}  // namespace

std::unique_ptr<WatchSystem> MakeSystemWatch(std::chrono::milliseconds settleTime) {
  return std::make_unique<SystemWatch>(settleTime);
}

SaveWatcher::SaveWatcher(const gamedata::EditorState& state, std::unique_ptr<WatchSystem> system,
                         QObject* parent)
    : QObject(parent), state_(state), system_(std::move(system)) {
  system_->Connect([this] { Noticed(); }, [this] { Settled(); });
}

void SaveWatcher::Watch(const std::filesystem::path& path) {
  Stop();
  path_ = path;
  Rewatch();
}

void SaveWatcher::Recheck() {
  if (Watching()) system_->StartTimer();
}

void SaveWatcher::Stop() {
  system_->StopTimer();
  held_ = false;
  path_.clear();
  system_->WatchPaths({});
}

void SaveWatcher::SetBusy(bool busy) {
  busy_ = busy;
  if (busy_ || !held_) return;
  held_ = false;
  // Told from the event loop, never from within the call that ends a handler.
  system_->StartTimer();
}

void SaveWatcher::Noticed() {
  if (!Watching()) return;
  Rewatch();
  system_->StartTimer();
}

void SaveWatcher::Rewatch() {
  // A file renamed over the save, a folder made again, are others than the ones watched, so
  // every name is watched afresh. A folder renamed away tells nothing itself; the folder
  // holding it does.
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
  if (entry && entry->kind == gamedata::FolderEntry::Kind::kFile) paths << PathToText(path_);
  if (const auto others = state_.files->ListEntries(folder)) {
    for (const gamedata::FolderEntry& other : *others) {
      if (other.kind == gamedata::FolderEntry::Kind::kFile && other.name != path_.filename() &&
          gamedata::NamesASave(other.name)) {
        paths << PathToText(folder / other.name);
      }
    }
  }
  system_->WatchPaths(paths);
}

void SaveWatcher::Settled() {
  if (!Watching()) return;
  if (busy_) {
    held_ = true;
    return;
  }
  Q_EMIT folderChanged();
  if (!gamedata::FileHoldsLoadedSave(state_)) Q_EMIT saveChangedByOthers();
}

}  // namespace ui
