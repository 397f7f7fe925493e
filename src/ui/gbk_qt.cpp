#include "ui/gbk_qt.h"

#include <QDir>

#include "codec/chinese_text.h"
#include "codec/path_text.h"

namespace ui {

QString FromGbk(std::string_view gbk) {
  return QString::fromStdString(
      codec::ConvertCodePage(gbk, codec::kCodePageGbk, codec::kCodePageUtf8));
}

QString FromBig5(std::string_view big5) {
  return QString::fromStdString(
      codec::ConvertCodePage(big5, codec::kCodePageBig5, codec::kCodePageUtf8));
}

std::string ToGbk(const QString& text) {
  return codec::ConvertCodePage(text.toStdString(), codec::kCodePageUtf8, codec::kCodePageGbk);
}

QString PathToText(const std::filesystem::path& path) {
  return QString::fromStdString(codec::PathToUtf8(path));
}

std::filesystem::path TextToPath(const QString& text) {
  return codec::PathFromUtf8(text.toStdString());
}

QString NativePathText(const QString& path) { return QDir::toNativeSeparators(path); }

QString NativePathText(const std::filesystem::path& path) {
  return NativePathText(PathToText(path));
}

std::optional<QString> FirstOutsideGbk(const QString& text) {
  for (const char32_t code : text.toUcs4()) {
    const QString character = QString::fromUcs4(&code, 1);
    if (FromGbk(ToGbk(character)) != character) return character;
  }
  return std::nullopt;
}

}  // namespace ui
