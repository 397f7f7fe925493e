#include "ui/open_dialog.h"

namespace ui {

bool UseSystemOpenDialog() { return true; }

}  // namespace ui
