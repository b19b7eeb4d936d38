// Resource ids shared by the resource script and the code that loads the templates.
#pragma once

#define IDD_CABRILLO 101

// Cabrillo header dialog controls.
#define IDC_SOAPBOX 1001
#define IDC_ADDRESS 1002
#define IDC_ADDRESS_CITY 1003
#define IDC_EMAIL 1004
#define IDC_CLUB 1005
#define IDC_OPERATORS 1006
#define IDC_NAME 1007
#define IDC_CLAIMED 1008
#define IDC_CONTEST 1009
#define IDC_CALLSIGN 1010
#define IDC_CATEGORY 1012
#define IDC_CATEGORY_BAND 1013
#define IDC_ADDRESS_COUNTRY 1014
#define IDC_CATEGORY_MODE 1017
#define IDC_CATEGORY_TIME 1018
#define IDC_CATEGORY_TRANSMITTER 1019
#define IDC_CATEGORY_OVERLAY 1020
#define IDC_ADDRESS_POSTALCODE 1021

// The type of the resource that holds a dialog's combo-box lists (see winui/dialog.cpp).
#define RT_CONTROL_LISTS 240

// The plug-in's icon.
#define IDI_QVT 113

// The prefix window and its info panel.
#define IDD_MULTIPLIER 105
#define IDC_INFO_PANEL 1016

// The setup window.
#define IDD_SETUP 104
#define IDC_SETUP_RTTY 1003
#define IDC_SETUP_BPSK 1004
#define IDC_SETUP_PREFIX 1014
#define IDC_SETUP_DXCC 1015
#define IDC_SETUP_CALL_AREA 1016
#define IDC_SETUP_ON_TOP 1017
#define IDC_SETUP_MEMBER 1018
#define IDC_SETUP_TO_DISPLAY 1278
#define IDC_SETUP_MODE_LABEL 1279
