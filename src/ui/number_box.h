#pragma once

// A spin box for one number of a character's record: it reads its text as the money box's text
// is read, and refuses out loud a number beyond the field's maximum.

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <cstddef>
#include <span>

namespace ui {

// A QSpinBox from 0 to the maximum of row `field` of gamedata::kAttributeFields. Its text, typed
// or pasted, is read by the rule of the money box (gamedata::ReadMoneyText): full-width digits
// count as ASCII ones, white space around the number is skipped and commas may group the digits
// in threes. A text that reads as a number within the range is taken and shown again in ASCII
// digits ("１２３" shows as "123").
//
// A number beyond the maximum stays as typed, in the refusal colour, with a tip under the box
// saying the field's range ("等级最大为 255") while the box has the focus; the box then holds no
// value to take (TooLarge): Return does nothing but say the range again, and leaving the box
// keeps the text. Any other text is left to QSpinBox, which refuses what cannot become such a
// number (a sign, letters).
class NumberBox : public QSpinBox {
 public:
  NumberBox(QWidget* parent, std::size_t field);

  // The box's line of text, whose textEdited() tells what the user typed (the spin box's own
  // textChanged() also comes when the box formats its value).
  QLineEdit* Line() const { return lineEdit(); }

  // Whether the text is a number beyond the maximum: value() is then not what the box shows,
  // and nothing may be taken from it.
  bool TooLarge() const { return tooLarge_; }
  // Puts the focus on the box and shows the tip with its range again: for a dialog that refuses
  // its 确定 while the box is TooLarge.
  void SayTooLarge();
  // The tip under the box, shown while it is TooLarge and has the focus.
  const QLabel& RangeTip() const { return *tip_; }

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Marks the box and shows or hides the tip after the text changed.
  void Mark(const QString& text);
  void ShowTip();

  QLabel* tip_;
  bool tooLarge_ = false;
};

// The first of `boxes` (null entries skipped) that is TooLarge, after saying its range
// (SayTooLarge); null when none is. A dialog's 确定 takes nothing while one is.
NumberBox* SayFirstTooLarge(std::span<NumberBox* const> boxes);

}  // namespace ui
