#pragma once

// Texts between the game data's GBK bytes and Qt's strings, and file paths between
// std::filesystem and Qt.

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// GBK text (up to its first zero byte) as a Qt string; bytes GBK lacks show as "?".
QString FromGbk(std::string_view gbk);
// Big5 text (up to its first zero byte), as the game writes it, as a Qt string, without any
// change of script; bytes Big5 lacks show as "?".
QString FromBig5(std::string_view big5);
// A Qt string as GBK bytes; characters GBK lacks become "?".
std::string ToGbk(const QString& text);

// The first character of `text` that GBK cannot hold (an emoji, Hangul, 𠮷), which ToGbk would
// make "?": a text the game is to show must be refused for it before any conversion.
std::optional<QString> FirstOutsideGbk(const QString& text);

// File paths as Qt strings and back; TextToPath gives this system's separators.
QString PathToText(const std::filesystem::path& path);
std::filesystem::path TextToPath(const QString& text);

// A path as the player's system writes it, for showing: every character of it, whatever GBK
// holds, and this system's separators ("\" on Windows, where Qt's dialogs and drops give "/").
QString NativePathText(const QString& path);
QString NativePathText(const std::filesystem::path& path);

}  // namespace ui
