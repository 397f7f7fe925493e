#pragma once

// Which open dialog the editor shows; open_dialog_posix.cpp and open_dialog_win32.cpp answer
// for their systems.

namespace ui {

// True where the system's own open dialog is used (Windows: it speaks the player's language and
// shows their Quick Access folders), false where Qt's own dialog is, translated with Qt's
// texts (Linux: it honours every option the same way on every desktop).
bool UseSystemOpenDialog();

}  // namespace ui
