#include "ui/attribute_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "gamedata/nickname.h"
#include "ui/controls.h"
#include "ui/gbk_qt.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/prompts.h"
#include "ui/texts.h"

namespace ui {
namespace {

// A field the record lacks: it shows "—" instead of a value, cannot be edited, and says why.
void ShowAbsent(QWidget& box, std::size_t recordBytes) {
  if (auto* number = qobject_cast<QSpinBox*>(&box)) {
    number->setSpecialValueText(AbsentValueText());
    number->setValue(number->minimum());
  } else if (auto* text = qobject_cast<QLineEdit*>(&box)) {
    text->clear();
    text->setPlaceholderText(AbsentValueText());
  }
  box.setEnabled(false);
  box.setToolTip(AbsentFieldsTip(recordBytes));
}

}  // namespace

AttributeDialog::AttributeDialog(const QString& characterName, const gamedata::Attributes& values,
                                 std::string gameNickname, Prompts& messages, QWidget* parent,
                                 std::size_t recordBytes)
    : QDialog(parent),
      messages_(messages),
      opened_(values),
      openedNickname_(FromGbk(values.nickname)),
      gameNickname_(std::move(gameNickname)) {
  setWindowTitle(AttributeDialogTitle(characterName));
  auto* layout = new QVBoxLayout(this);
  // As large as its fields need and no larger: there is nothing more to show.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* form = new QFormLayout;
  layout->addLayout(form);

  std::vector<QWidget*> tabOrder;
  const auto& fields = gamedata::kAttributeFields;
  for (std::size_t row = 0; row < fields.size();) {
    // The rows of one label: one field, or the two values either side of the slash.
    std::size_t end = row + 1;
    while (end < fields.size() && fields[end].label == fields[row].label) ++end;
    auto* line = new QHBoxLayout;
    for (std::size_t at = row; at < end; ++at) {
      const gamedata::RecordField& field = fields[at];
      // Named by the table's own label, whatever the script of the texts.
      const QString name = QString::fromUtf8(reinterpret_cast<const char*>(field.label.data()),
                                             static_cast<qsizetype>(field.label.size())) +
                           (end - row > 1 ? QString::number(at - row + 1) : QString());
      QWidget* box = nullptr;
      if (field.kind == gamedata::FieldKind::kBig5Text) {
        nickname_ = new QLineEdit(openedNickname_, this);
        nickname_->setObjectName(QStringLiteral("编辑框_") + name);
        box = nickname_;
      } else {
        auto* number = new NumberBox(this, at);
        number->setObjectName(QStringLiteral("数字框_") + name);
        number->setValue(static_cast<int>(values.*field.value));
        TakeWheelOnlyWithFocus(*number);
        numbers_[at] = number;
        box = number;
      }
      if (!gamedata::FieldInRecord(field, recordBytes)) ShowAbsent(*box, recordBytes);
      if (at > row) line->addWidget(new QLabel(QStringLiteral("/"), this));
      line->addWidget(box, 1);
      tabOrder.push_back(box);
    }
    form->addRow(FieldLabelText(fields[row].label) + QStringLiteral("："), line);
    if (fields[row].kind == gamedata::FieldKind::kBig5Text) {
      // Always there, so that the dialog keeps its size while the text comes and goes.
      written_ = new QLabel(this);
      written_->setObjectName(QStringLiteral("标签_诨名写入"));
      written_->setMinimumHeight(written_->fontMetrics().height());
      form->addRow(QString(), written_);
    }
    row = end;
  }
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(OkButtonText(), QDialogButtonBox::AcceptRole);
  buttons->addButton(CancelButtonText(), QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(nickname_, &QLineEdit::textChanged, this, &AttributeDialog::ShowWrittenNickname);
  ShowWrittenNickname();
  nickname_->setFocus();
}

gamedata::Attributes AttributeDialog::Values() const {
  gamedata::Attributes values = opened_;
  if (nickname_->isEnabled() && nickname_->text() != openedNickname_) {
    values.nickname = ToGbk(nickname_->text());
  }
  for (std::size_t row = 0; row < numbers_.size(); ++row) {
    if (numbers_[row] != nullptr && numbers_[row]->isEnabled()) {
      values.*gamedata::kAttributeFields[row].value = static_cast<unsigned>(numbers_[row]->value());
    }
  }
  return values;
}

std::optional<gamedata::Attributes> AttributeDialog::Ask() {
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Values();
}

std::optional<QString> AttributeDialog::NicknameRefusal() const {
  const QString typed = nickname_->text();
  if (!nickname_->isEnabled() || typed == openedNickname_) return std::nullopt;
  if (const std::optional<QString> character = FirstOutsideGbk(typed)) {
    return NicknameCharacterMessage(*character);
  }
  return NicknameRefusalMessage(gamedata::ReadNicknameText(ToGbk(typed), gameNickname_));
}

void AttributeDialog::ShowWrittenNickname() {
  const QString typed = nickname_->text();
  QString shown;
  if (nickname_->isEnabled() && !FirstOutsideGbk(typed)) {
    const gamedata::NicknameReading reading =
        gamedata::ReadNicknameText(ToGbk(typed), gameNickname_);
    const QString written = FromBig5(reading.big5);
    if (reading.status == gamedata::NicknameReading::Status::kFits &&
        reading.big5 != gameNickname_ && written != typed) {
      shown = NicknameWrittenAsText(written);
    }
  }
  written_->setText(shown);
}

void AttributeDialog::accept() {
  if (SayFirstTooLarge(numbers_) != nullptr) return;
  if (const std::optional<QString> refusal = NicknameRefusal()) {
    messages_.ShowMessage(this, *refusal);
    nickname_->setFocus();
    nickname_->selectAll();
    return;
  }
  QDialog::accept();
}

}  // namespace ui
