// The compress button: shrinks the application named in the dialog with the
// chosen target's tools in the work folder. Until the compression pipeline is
// built the button does nothing.
#include "front_end/win/zelmicui.hpp"

void CZelmicUiDlg::on_compress() {}
