// Resource ids of the DXCC window, its six pages and the call-area window. The check boxes of
// the pages and the call-area lamps take their ids from windows/dxcc_pages.inc and
// windows/call_areas.inc.
#pragma once

#define IDD_CALL_AREA 116
#define IDD_DXCC 117
#define IDD_DXCC_EU 118
#define IDD_DXCC_AF 119
#define IDD_DXCC_AS 120
#define IDD_DXCC_NA 121
#define IDD_DXCC_OC 122
#define IDD_DXCC_SA 123

// The DXCC window's tab control.
#define IDC_DXCC_TABS 1073
