#include "ui/number_box.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "gamedata/apply_changes.h"
#include "gamedata/character.h"
#include "ui/gbk_qt.h"
#include "ui/texts.h"

namespace ui {
namespace {

// The colour of a number that is not taken.
const QColor kRefusedColour{192, 0, 0};

// Whether `input` reads as a number (any number of digits) beyond `maximum`.
bool BeyondMaximum(const QString& input, int maximum) {
  const gamedata::MoneyReading reading = gamedata::ReadMoneyText(ToGbk(input));
  using Status = gamedata::MoneyReading::Status;
  return reading.status == Status::kTooLarge ||
         (reading.status == Status::kValue && static_cast<qint64>(reading.value) > maximum);
}

}  // namespace

NumberBox::NumberBox(QWidget* parent, std::size_t field)
    : QSpinBox(parent), tip_(new QLabel(NumberTooLargeText(field), this, Qt::ToolTip)) {
  setRange(0, static_cast<int>(gamedata::kAttributeFields[field].maximum));
  tip_->setObjectName(QStringLiteral("标签_数字范围"));
  tip_->setForegroundRole(QPalette::ToolTipText);
  tip_->setBackgroundRole(QPalette::ToolTipBase);
  tip_->setAutoFillBackground(true);
  tip_->setMargin(3);
  connect(lineEdit(), &QLineEdit::textChanged, this, &NumberBox::Mark);
}

QValidator::State NumberBox::validate(QString& input, int& pos) const {
  // Kept as typed, to be refused out loud rather than cut or swallowed; full-width digits are
  // shown as ASCII ones here too, one for one, so that the cursor stays where it was.
  if (BeyondMaximum(input, maximum())) {
    for (QChar& c : input) {
      if (c >= QChar(u'０') && c <= QChar(u'９')) c = QChar(u'0' + (c.unicode() - u'０'));
    }
    return QValidator::Intermediate;
  }
  const gamedata::MoneyReading reading = gamedata::ReadMoneyText(ToGbk(input));
  const auto value = static_cast<qint64>(reading.value);
  if (reading.status == gamedata::MoneyReading::Status::kValue && value >= minimum()) {
    // QSpinBox reads only ASCII digits: the box shows the number as it reads it. A text of
    // the same length keeps the cursor where it was (a full-width digit typed becomes one
    // ASCII digit); otherwise it goes to the end.
    const QString digits = QString::number(value);
    if (digits.size() != input.size()) pos = static_cast<int>(digits.size());
    input = digits;
  }
  return QSpinBox::validate(input, pos);
}

void NumberBox::Mark(const QString& text) {
  const bool tooLarge = BeyondMaximum(text, maximum());
  if (tooLarge != tooLarge_) {
    tooLarge_ = tooLarge;
    QPalette colours = lineEdit()->palette();
    colours.setColor(QPalette::Text, tooLarge ? kRefusedColour : palette().color(QPalette::Text));
    lineEdit()->setPalette(colours);
  }
  if (tooLarge_ && hasFocus()) {
    ShowTip();
  } else {
    tip_->hide();
  }
}

void NumberBox::ShowTip() {
  tip_->adjustSize();
  tip_->move(mapToGlobal(QPoint(0, height())));
  tip_->show();
}

void NumberBox::SayTooLarge() {
  setFocus();
  if (tooLarge_) ShowTip();
}

void NumberBox::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && tooLarge_) {
    // QSpinBox would put the last number that fitted back in its place, and the dialog or
    // table would take that.
    ShowTip();
    event->accept();
    return;
  }
  QSpinBox::keyPressEvent(event);
}

void NumberBox::focusInEvent(QFocusEvent* event) {
  QSpinBox::focusInEvent(event);
  if (tooLarge_) ShowTip();
}

void NumberBox::focusOutEvent(QFocusEvent* event) {
  tip_->hide();
  if (!tooLarge_) {
    QSpinBox::focusOutEvent(event);
    return;
  }
  // QSpinBox would put the last number that fitted in place of the text: the line edit alone
  // hears that it lost the focus, and the text stays to be corrected.
  QCoreApplication::sendEvent(lineEdit(), event);
  QWidget::focusOutEvent(event);
}

void NumberBox::hideEvent(QHideEvent* event) {
  tip_->hide();
  QSpinBox::hideEvent(event);
}

NumberBox* SayFirstTooLarge(std::span<NumberBox* const> boxes) {
  for (NumberBox* box : boxes) {
    if (box != nullptr && box->TooLarge()) {
      box->SayTooLarge();
      return box;
    }
  }
  return nullptr;
}

}  // namespace ui
