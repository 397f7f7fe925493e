#include "ui/qt_event_pump.h"

#include <QCoreApplication>
#include <memory>

namespace ui {

codec::EventPump MakeQtEventPump(std::chrono::milliseconds interval, std::size_t everyBytes,
                                 PumpClock clock) {
  // Shared, so that copies of the pump (std::function copies its target) keep one clock.
  auto lastProcessed = std::make_shared<std::chrono::steady_clock::time_point>(clock());
  return codec::EventPump{
      .process =
          [lastProcessed, interval, clock = std::move(clock)] {
            const auto now = clock();
            if (now - *lastProcessed < interval) return;
            QCoreApplication::processEvents();
            *lastProcessed = now;
          },
      .everyBytes = everyBytes,
  };
}

}  // namespace ui
