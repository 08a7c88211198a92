// Resource ids of the card report program, shared by its resource script
// and its code. The icon is the updater's.
#pragma once

#define IDD_REPORT_DIALOG 200
// The dialog's caption; a starting updater that finds the report reading the
// card waits for it.
#define REPORT_DIALOG_CAPTION "WirelessLAN Card Report"
#define IDI_REPORT 143

#define IDC_REPORT_CLOSE 2  // IDCANCEL: Escape and the close button end the dialog too
#define IDC_ADAPTER_NAME 1013
#define IDC_CURRENT_FIRMWARE 1014
#define IDC_UPDATE_FIRMWARE 1015
#define IDC_DRIVER_VERSION 1020
#define IDC_VERDICT 1021
#define IDC_PLUG_TABLE 1022
#define IDC_SAVE_REPORT 1023
