#include "ui/gbk_qt.h"

#include <QFile>

#include "codec/chinese_text.h"

namespace ui {

QString FromGbk(std::string_view gbk) {
  return QString::fromStdString(
      codec::ConvertCodePage(gbk, codec::kCodePageGbk, codec::kCodePageUtf8));
}

std::string ToGbk(const QString& text) {
  return codec::ConvertCodePage(text.toStdString(), codec::kCodePageUtf8, codec::kCodePageGbk);
}

QString PathToText(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::filesystem::path TextToPath(const QString& text) {
  return std::filesystem::path(QFile::encodeName(text).toStdString());
}

}  // namespace ui
