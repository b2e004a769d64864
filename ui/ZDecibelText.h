#ifndef ZDECIBELTEXT_H
#define ZDECIBELTEXT_H

#include <QString>

// Levels as a screen reader reads them: "−6.5 dB" with a real minus sign (read as "minus",
// where a hyphen may be read as "dash"), or "silent".
namespace ZDecibelText {
QString of(double db);
QString silent();
} // namespace ZDecibelText

#endif
