// The Cabrillo header fields the operator confirms before an export, and how the header
// dialog shows them. The reset's header step passes them between the Cabrillo writer and the
// dialog behind the seams.
#pragma once

#include <string>

namespace qvt {

// The fields the header dialog shows and edits, named as the dialog's members.
struct CabrilloHeaderFields {
  std::string m_contest;
  std::string m_callsign;
  std::string m_claimed;
  std::string m_category;
  std::string m_categoryBand;
  std::string m_categoryMode;
  std::string m_categoryOverlay;
  std::string m_categoryTime;
  std::string m_categoryTransmitter;
  std::string m_name;
  std::string m_address;
  std::string m_addressCity;
  std::string m_addressPostalCode;
  std::string m_addressCountry;
  std::string m_operators;
  std::string m_club;
  std::string m_soapBox;
  std::string m_email;
};

// What the header dialog shows for the fields when it opens: each combo box selects the first
// entry of its list (in the order the box keeps it) that begins with the field's text, without
// regard to case, and otherwise shows the text itself. An empty text thus shows the first entry.
// Confirming the dialog unchanged gives these fields back.
CabrilloHeaderFields AsShownInHeaderDialog(CabrilloHeaderFields fields);

}  // namespace qvt
