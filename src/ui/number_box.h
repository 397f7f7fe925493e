#pragma once

// A spin box that reads its text as the money box's text is read.

#include <QLineEdit>
#include <QSpinBox>

namespace ui {

// A QSpinBox whose text, typed or pasted, is read by the rule of the money box
// (gamedata::ReadMoneyText): full-width digits count as ASCII ones, white space around the
// number is skipped and commas may group the digits in threes. A text that reads as a number
// within the box's range is taken and shown again in ASCII digits ("１２３" shows as "123");
// any other text is left to QSpinBox, which refuses what cannot become such a number (a sign
// below a minimum of 0, letters, a number beyond the maximum).
class NumberBox : public QSpinBox {
 public:
  explicit NumberBox(QWidget* parent);

  // The box's line of text, whose textEdited() tells what the user typed (the spin box's own
  // textChanged() also comes when the box formats its value).
  QLineEdit* Line() const { return lineEdit(); }

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
};

}  // namespace ui
