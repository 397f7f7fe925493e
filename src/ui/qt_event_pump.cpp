#include "ui/qt_event_pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>

namespace ui {

codec::EventPump MakeQtEventPump(std::chrono::milliseconds interval, std::size_t everyBytes) {
  // Shared, so that copies of the pump (std::function copies its target) keep one clock.
  auto lastProcessed = std::make_shared<QElapsedTimer>();
  lastProcessed->start();
  return codec::EventPump{
      .process =
          [lastProcessed, interval] {
            if (lastProcessed->elapsed() < interval.count()) return;
            QCoreApplication::processEvents();
            lastProcessed->restart();
          },
      .everyBytes = everyBytes,
  };
}

}  // namespace ui
