// The window texts in both languages. The Russian ones are 8-bit texts in code page 1251 and
// go to the windows through the ANSI functions, as the host's Russian users have them.
#pragma once

namespace qvt::setup {

inline constexpr const char* kTitleEn = "Setup QVT-%s";
inline constexpr const char* kToDisplayEn = "To display";
inline constexpr const char* kModeEn = "Mode";
inline constexpr const char* kPrefixEn = "Prefix";
inline constexpr const char* kDxccEn = "DXCC";
inline constexpr const char* kAreaEn = "Area JA,W,VE,VK";
inline constexpr const char* kOnTopEn = "Window on top";
inline constexpr const char* kMemberEn = "I'm in the digital club.";
inline constexpr const char* kWorkedWithEn = "QVT-%s worked with %s";
inline constexpr const char* kPrefixWorkedEn = "QVT-%s Prefix worked %i on %s";
inline constexpr const char* kAreaOnEn = "Area on %s";

// "Установки QVT-%s"
inline constexpr const char* kTitleRu = "\xD3\xF1\xF2\xE0\xED\xEE\xE2\xEA\xE8 QVT-%s";
// "Отображать"
inline constexpr const char* kToDisplayRu = "\xCE\xF2\xEE\xE1\xF0\xE0\xE6\xE0\xF2\xFC";
// "Вид связи"
inline constexpr const char* kModeRu = "\xC2\xE8\xE4 \xF1\xE2\xFF\xE7\xE8";
// "Префиксы"
inline constexpr const char* kPrefixRu = "\xCF\xF0\xE5\xF4\xE8\xEA\xF1\xFB";
// "Страны DXCC"
inline constexpr const char* kDxccRu = "\xD1\xF2\xF0\xE0\xED\xFB DXCC";
// "Районы JA,W,VE,VK"
inline constexpr const char* kAreaRu = "\xD0\xE0\xE9\xEE\xED\xFB JA,W,VE,VK";
// "Поверх окон"
inline constexpr const char* kOnTopRu = "\xCF\xEE\xE2\xE5\xF0\xF5 \xEE\xEA\xEE\xED";
// "Я член цифрового клуба"
inline constexpr const char* kMemberRu = "\xDF \xF7\xEB\xE5\xED \xF6\xE8\xF4\xF0\xEE\xE2\xEE\xE3\xEE \xEA\xEB\xF3\xE1\xE0";
// "QVT-%s работал с %s"
inline constexpr const char* kWorkedWithRu = "QVT-%s \xF0\xE0\xE1\xEE\xF2\xE0\xEB \xF1 %s";
// "QVT-%s отработано префиксов %i на %s"
inline constexpr const char* kPrefixWorkedRu = "QVT-%s \xEE\xF2\xF0\xE0\xE1\xEE\xF2\xE0\xED\xEE \xEF\xF0\xE5\xF4\xE8\xEA\xF1\xEE\xE2 %i \xED\xE0 %s";
// "Районы на %s"
inline constexpr const char* kAreaOnRu = "\xD0\xE0\xE9\xEE\xED\xFB \xED\xE0 %s";

}  // namespace qvt::setup
