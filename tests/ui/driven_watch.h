#pragma once

// A WatchSystem the test drives: it hears nothing from the system, and a notification or the
// settle time running out happens exactly when the test says so.

#include <QStringList>
#include <functional>
#include <utility>

#include "ui/save_watcher.h"

namespace uitest {

class DrivenWatch : public ui::WatchSystem {
 public:
  QStringList watched;
  bool timerRunning = false;

  void Connect(std::function<void()> noticed, std::function<void()> settled) override {
    noticed_ = std::move(noticed);
    settled_ = std::move(settled);
  }
  void WatchPaths(const QStringList& paths) override { watched = paths; }
  void StartTimer() override { timerRunning = true; }
  void StopTimer() override { timerRunning = false; }

  // A notification of a watched path.
  void Notify() { noticed_(); }
  // The timer runs out, if it runs.
  void RunOut() {
    if (!timerRunning) return;
    timerRunning = false;
    settled_();
  }
  // What the system tells after any change of the save: a notification, then the settle time
  // running out.
  void Tell() {
    Notify();
    RunOut();
  }

 private:
  std::function<void()> noticed_;
  std::function<void()> settled_;
};

}  // namespace uitest
