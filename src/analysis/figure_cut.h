#pragma once
// The cut of a figure's text to its first five characters.

#include <QString>

namespace tarnwick {

// The first five characters of `text` (all of it when shorter), truncated,
// never rounded.  Characters are counted, not UTF-16 units or bytes.  A text in
// exponent form (holding an 'e') is given whole, so the exponent is never lost.
QString cutFigure(const QString& text);

}  // namespace tarnwick
