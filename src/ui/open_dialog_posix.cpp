#include "ui/open_dialog.h"

namespace ui {

bool UseSystemOpenDialog() { return false; }

}  // namespace ui
