// The DXCC pages as the operator is meant to see them, written down apart from the tables the
// windows are built from: the window tables' test checks the tables against it, the DXCC
// window's test checks which boxes the window marks.
#pragma once

#include <vector>

#include "windows/dxcc_tables.h"

namespace qvt::windows {

// The entities of each page, grid row by grid row, as the pages are meant to show them.
struct ExpectedPage {
  DxccPage page;
  int templateId;
  std::vector<const char*> rows;  // one string per grid row
  std::vector<int> rowY;
};
inline const ExpectedPage kExpected[] = {
    {DxccPage::kEU, 118,
     {"1A0 3A 4O 4U1I 4U1V 9A 9H C3 CT CU", "DL E7 EA EA6 EI ER ES EU F G",
      "GD GI GJ GM GU GW HA HB HB0 HV", "I IS IT JW JX LA LX LY LZ OE",
      "OH OH0 OJ0 OK OM ON OY OZ PA R1FJ", "S5 SM SP SV SV5 SV9 T7 TA1 TF TK",
      "UA UA2 UR YL YO YU Z6 Z3 ZA ZB"},
     {6, 21, 34, 49, 62, 75, 89}},
    {DxccPage::kAF, 119,
     {"3B6 3B8 3B9 3C 3C0 3DA 3V 3X 3Y/b", "5A 5H 5N 5R 5T 5U 5V 5X 5Z",
      "6W 7P 7Q 7X 9J 9L 9Q 9U 9X", "A2 C5 C9 CN D2 D4 D6 E3 E4",
      "EA8 EA9 EL ET FH FR FT/j FT/t FT/w", "FT/x FT/z J2 J5 S0 S7 S9 ST SU",
      "T5 TJ TL TN TR TT TU TY TZ", "VK0H XT Z2 Z8 ZD7 ZD8 ZD9 ZS ZS8"},
     {7, 19, 32, 44, 56, 68, 80, 91}},
    {DxccPage::kAS, 120,
     {"1S 3W 4J 4L 4S 4X 5B 7O 8Q", "9K 9M2 9N 9V A4 A5 A6 A7 A9",
      "AP BS7 BV BV9P BY E4 EK EP EX", "EY EZ HL HS HZ JA JD/o JT JY",
      "OD P5 S2 SU TA UA9 UK UN VR", "VU VU4 VU7 XU XW XX9 XZ YA YI", "ZC4 YK"},
     {7, 19, 32, 45, 58, 71, 85}},
    {DxccPage::kNA, 121,
     {"4U1U 6Y 8P C6 CM CY0 CY9 FG", "FJ FM FO/c FP FS HH HI HK0/a", "HP HR J7 J8 K KG4 KL KP1",
      "J3 J6 KP2 KP4 KP5 OX PJ5 PJ7", "TG TI TI9 V2 V3 V4 VE VP2E",
      "VP2M VP2V VP5 VP9 XE XF4 YN YS", "ZF YV0"},
     {6, 19, 32, 46, 59, 72, 84}},
    {DxccPage::kSA, 123,
     {"8R 9Y CE CE0X CE0Y CE0Z CP CX", "FY HC HC8 HK HK0 LU OA P4",
      "PJ2 PJ4 PY0P PY0T PZ VP8 VP8/g VP8/h", "VP8/o PY PY0F VP8/s YV ZP 3Y/p"},
     {6, 19, 31, 44}},
    {DxccPage::kOC, 122,
     {"3D2 4W 5W 9M6 A3 C2 DU E5", "E6 FK FO FO0 FW H4 H40 JD/m",
      "KH0 KH1 KH2 KH3 KH4 KH5 KH5K KH6", "KH7K KH8 KH8/s KH9 P2 T2 T30 T31",
      "T32 T33 T8 V6 V7 V8 VK VK0", "VK9C VK9L VK9M VK9N VK9W VK9X VP6 YB",
      "YJ ZK3 ZL ZL7 ZL8 ZL9"},
     {6, 20, 34, 47, 61, 73, 86}},
};

// The keys that mark a box other than by its caption ("3Y/b" is marked by "3Y" alone; "UA2"
// also by "UA2/f"). Every other box is marked by its caption, without blanks, and by nothing
// else.
struct OtherKey {
  const char* key;
  DxccPage page;
  const char* entity;
};
inline const OtherKey kOtherKeys[] = {{"3Y", DxccPage::kAF, "3Y/b"}, {"UA2/f", DxccPage::kEU, "UA2"}};
inline const char* const kCaptionsThatAreNoKeys[] = {"3Y/b"};

}  // namespace qvt::windows
