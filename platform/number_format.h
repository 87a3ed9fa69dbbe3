// Numbers as text by a picture pattern, the way the program's texts are
// written ("#0.0#", "000°.0", "##0'.0", "##,##0.00", "0.00" ...). Plain C++.
//
//   0   a digit, shown even when it is a leading or trailing zero;
//   #   a digit, left out when it is a leading zero (integer part) or a
//       trailing zero (fraction part);
//   .   the decimal separator (Decimal_Mark below); it is shown even when
//       no fraction digit follows;
//   ,   between integer digits: group thousands (Thousands_Mark below);
//   \x  the character x as it stands; "text" the text as it stands;
//   ;   separates sections: positive;negative;zero (the negative section
//       shows no minus sign of its own);
//   anything else (°, ', letters, blanks) stands as it is, where it is.
// The value is rounded to the number of fraction digits the pattern holds,
// halves away from zero in the number's shortest decimal form (so 0.125
// with "0.00" gives "0.13"). A value that rounds to zero shows no minus
// sign. Callers that want ties to even round first (Round_Even).
#pragma once

#include <string>
#include <string_view>

#include "platform/plain_numbers.h"

namespace mv {

// The decimal mark the navigator sees on every screen, dialog and printed
// page: the computer's, a comma or a point. A computer that writes its
// decimals with another sign shows the point, which the keys can type.
// Typed, either of the two is read as the decimal mark (Number_Value).
std::string Decimal_Mark();
// The mark between thousands shown beside it: the point beside a decimal
// comma, the comma beside a decimal point, so that no number shows the
// decimal mark twice.
std::string Thousands_Mark();

// With the marks above.
std::string Format_Number(double value, std::string_view pattern);
// With given separators (for tests and for printing in a fixed style).
std::string Format_Number(double value, std::string_view pattern, std::string_view decimal_sep,
                          std::string_view thousands_sep);

}  // namespace mv
