// Resource ids, shared by the resource script and the code.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_UPDATE_DIALOG 102
#define IDI_UPDATE 143
#define IDD_WARNING 157

// The main dialog's caption: a second copy looks for the running copy's
// dialog by it.
#define MAIN_DIALOG_CAPTION "WirelessLAN Station Firmware Update Utility"

#define IDC_PROGRESS 1000
#define IDC_UPDATE 1001
#define IDC_CLOSE 1007
#define IDC_CURRENT_FIRMWARE_LABEL 1010
#define IDC_UPDATE_FIRMWARE_LABEL 1011
#define IDC_ADAPTER_NAME 1013
#define IDC_CURRENT_FIRMWARE 1014
#define IDC_UPDATE_FIRMWARE 1015
#define IDC_VERSION 1018

// System-menu command of the About entry.
#define IDM_ABOUTBOX 0x0010
