// Resource ids of zelmicui, shared by its resource script and its code.
#pragma once

#define IDC_STATIC (-1)

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_ZELMICUI_DIALOG 102
#define IDR_MAINFRAME 128

#define IDC_PROGRESS 1002
#define IDC_DESCRIPTOR 1008
#define IDC_CHOOSE_APPLICATION 1009
#define IDC_TARGET_STANDARD 1010
#define IDC_LEVEL_NORMAL 1012
#define IDC_COMPRESS 1013
#define IDC_LEVEL_STRONG 1015
#define IDC_TARGET_504I 1016
#define IDC_TARGET_505I 1017
#define IDC_TARGET_PHASE25 1018
#define IDC_TARGET_PHASE30 1019

// The about entry of the system menu.
#define IDM_ABOUTBOX 0x0010
