#include "flight/write/replay_table.h"

#include "text/locale_number.h"

#include <algorithm>

namespace tarnwick::flight {

namespace {

QString km(double metres)
{
    return isKnown(metres) ? localeNumberText(metres / 1000.0, 2) + QStringLiteral(" km") : QStringLiteral("-");
}

QString count(std::size_t n) { return localeNumberText(static_cast<long long>(n)); }

// "1 cut", "2 cuts".
QString counted(std::size_t n, const char* one, const char* many)
{
    return count(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

QString share(double value, int decimals = 2)
{
    return isKnown(value) ? localeNumberText(value, decimals) : QStringLiteral("-");
}

QString percent(double part)
{
    return isKnown(part) ? localeNumberText(100.0 * part, 1) + QStringLiteral(" %") : QStringLiteral("-");
}

}  // namespace

QStringList replayTable(const std::vector<ReplayCut>& cuts, CutsFrom from)
{
    QStringList lines;
    lines << (from == CutsFrom::Burst ? QStringLiteral("below burst    ") : QStringLiteral("cut above end  "))
                 + QStringLiteral("drift     estimate  error/drift  dead reckoning  time error  radius    held");
    for (const ReplayCut& c : cuts) {
        const bool made = isKnown(c.estimateErrorM);
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(localeNumberText(c.heightKm, 0) + QStringLiteral(" km"), -13)
                     .arg(km(c.driftM), -9)
                     .arg(km(c.estimateErrorM), -9)
                     .arg(share(made && c.driftM > 0 ? c.estimateErrorM / c.driftM : unknown), -12)
                     .arg(km(c.deadReckoningErrorM), -15)
                     .arg(isKnown(c.timeErrorS) ? localeNumberText(c.timeErrorS / 60.0, 1) + QStringLiteral(" min")
                                                : QStringLiteral("-"),
                          -11)
                     .arg(km(c.radiusM), -9)
                     .arg(made ? (c.held() ? QStringLiteral("yes") : QStringLiteral("no")) : QStringLiteral("-"));
    }
    if (cuts.empty())
        lines << QStringLiteral("no cut: no descent heard");
    return lines;
}

QStringList replaySummary(const ReplayScore& s, int flights)
{
    QStringList lines;
    lines << QStringLiteral("%1 of %2: error/drift median %3, 90th percentile %4 (%5 drifting 1 km or more); "
                            "90th percentile miss %6 (%7 drifting less); median error %8 of dead reckoning's; "
                            "radius held the end in %9")
                 .arg(counted(s.cuts, "cut", "cuts"), counted(std::size_t(std::max(flights, 0)), "flight", "flights"),
                      share(s.longShareMedian), share(s.longShareP90), counted(s.longCuts, "cut", "cuts"),
                      km(s.shortMissP90M), counted(s.shortCuts, "cut", "cuts"), share(s.toReckoning),
                      s.estimated ? percent(s.heldShare) : QStringLiteral("-"));
    lines << QStringLiteral("%1 1 km or more: median error of the estimate %2 of the drift, "
                            "of dead reckoning %3")
                 .arg(counted(s.longCuts, "cut drifted", "cuts drifted"), percent(s.longShareMedian),
                      percent(s.reckoningShareMedian));
    lines << QStringLiteral("%1 less than 1 km: median error of the estimate %2")
                 .arg(counted(s.shortCuts, "cut drifted", "cuts drifted"),
                      isKnown(s.shortErrorMedianM) ? localeNumberText(s.shortErrorMedianM, 0) + QStringLiteral(" m")
                                                   : QStringLiteral("-"));
    if (s.estimated > 0)
        lines << QStringLiteral("the end lay within the search radius in %1 of %2; median radius %3 of the drift")
                     .arg(count(s.withinRadius), counted(s.estimated, "cut", "cuts"), percent(s.radiusShareMedian));
    if (s.unestimated > 0)
        lines << QStringLiteral("%1 without an estimate").arg(counted(s.unestimated, "cut", "cuts"));
    return lines;
}

}  // namespace tarnwick::flight
