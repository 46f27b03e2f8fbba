// Resource ids of the installer, shared by its resource script and its code.
#pragma once

#define IDC_STATIC (-1)

#define IDD_INSTALLER_DIALOG 102
#define IDR_MAINFRAME 128
#define IDB_DECORATION 129

#define IDC_DESTINATION 1000
#define IDC_INSTALL 1002

// The programs it carries have the ids 130 to 147 (see install_plan.cpp).
