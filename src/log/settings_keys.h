// The plug-in's settings file: where it lives under the host's folder, its one section, and the
// keys the plug-in reads and writes there.
#pragma once

#include <string_view>

namespace qvt::settings {

inline constexpr std::string_view kPath = "Plugins\\QVT.ini";
inline constexpr const char* kSection = "Settings";

// The reset: 1 while the setup window is not to be opened again at the next reset.
inline constexpr const char* kStart = "Start";
// The operator is a club member (1) or not (0).
inline constexpr const char* kClubMember = "I_Member";
// The contest's mode as the setup window sets it: "RTTY" or "BPSK63".
inline constexpr const char* kMode = "Mode";
// The claimed score the result request writes for the Cabrillo header.
inline constexpr const char* kClaimed = "Claimed";
// The report page's setting at an export.
inline constexpr const char* kReport = "Report";

// The setup window's switches: each multiplier window shown (1) or not, and topmost windows.
inline constexpr const char* kShowPrefixWindow = "DXCC";
inline constexpr const char* kShowCallAreaWindow = "Call_Area";
inline constexpr const char* kShowDxccWindow = "setup_view_dxcc_extended";
inline constexpr const char* kWindowsOnTop = "setup_window_on_top";

// The places of the multiplier windows.
inline constexpr const char* kPrefixWindowX = "dxcc_x";
inline constexpr const char* kPrefixWindowY = "dxcc_y";
inline constexpr const char* kDxccWindowX = "dxcc_extended_x";
inline constexpr const char* kDxccWindowY = "dxcc_extended_y";
inline constexpr const char* kCallAreaWindowX = "area_x";
inline constexpr const char* kCallAreaWindowY = "area_y";

// The Cabrillo header's fields the operator confirmed.
inline constexpr const char* kOperators = "Operators";
inline constexpr const char* kName = "Name";
inline constexpr const char* kAddress = "Address";
inline constexpr const char* kAddressCity = "Address-City";
inline constexpr const char* kAddressPostalCode = "Address-PostalCode";
inline constexpr const char* kAddressCountry = "Address-Country";
inline constexpr const char* kCategory = "Category";
inline constexpr const char* kCategoryOverlay = "Category_Overlay";
inline constexpr const char* kContest = "Contest";
inline constexpr const char* kEmail = "Email";
inline constexpr const char* kClub = "Club";
inline constexpr const char* kSoapBox = "SoapBox";

}  // namespace qvt::settings
