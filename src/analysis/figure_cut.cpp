#include "analysis/figure_cut.h"

namespace tarnwick {

QString cutFigure(const QString& text)
{
    constexpr int keep = 5;
    if (text.contains(QLatin1Char('e')))
        return text;
    int units = 0;
    for (int characters = 0; characters < keep && units < text.size(); ++characters) {
        const bool pair = text.at(units).isHighSurrogate() && units + 1 < text.size()
            && text.at(units + 1).isLowSurrogate();
        units += pair ? 2 : 1;
    }
    return text.left(units);
}

}  // namespace tarnwick
