#include "ui/number_box.h"

#include "gamedata/apply_changes.h"
#include "ui/gbk_qt.h"

namespace ui {

NumberBox::NumberBox(QWidget* parent) : QSpinBox(parent) {}

QValidator::State NumberBox::validate(QString& input, int& pos) const {
  const gamedata::MoneyReading reading = gamedata::ReadMoneyText(ToGbk(input));
  const auto value = static_cast<qint64>(reading.value);
  if (reading.status == gamedata::MoneyReading::Status::kValue && value >= minimum() &&
      value <= maximum()) {
    // QSpinBox reads only ASCII digits: the box shows the number as it reads it. A text of
    // the same length keeps the cursor where it was (a full-width digit typed becomes one
    // ASCII digit); otherwise it goes to the end.
    const QString digits = QString::number(value);
    if (digits.size() != input.size()) pos = static_cast<int>(digits.size());
    input = digits;
  }
  return QSpinBox::validate(input, pos);
}

}  // namespace ui
