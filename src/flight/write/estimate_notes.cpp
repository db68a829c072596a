#include "flight/write/estimate_notes.h"

#include "flight/write/where_to_look_text.h"

namespace tarnwick::flight {

EstimateNotes estimateNotes(const FlightEnds& ends)
{
    EstimateNotes notes;
    if (ends.launch.made)
        notes.launch = QStringLiteral(" (the first fix carried down at ") + factText(ends.launch.ascentRateMps, Quantity::SpeedMps)
            + QLatin1Char(')');
    const LandingEstimate& l = ends.landing;
    if (l.made)
        notes.landing = QStringLiteral("; ") + searchRadiusText(l.radiusM) + QStringLiteral("; from the last fix at ")
            + factText(l.path.front().altitudeM, Quantity::HeightM) + QStringLiteral(", ") + factText(l.fallS(), Quantity::DurationS)
            + QStringLiteral(" of fall; ground: ") + groundText(l, ends.groundFailure);
    else
        notes.noLanding = l.why;
    return notes;
}

QString groundText(const LandingEstimate& estimate, const QString& groundFailure)
{
    switch (estimate.ground) {
    case GroundKind::Given: return QStringLiteral("given");
    case GroundKind::Dem: return QStringLiteral("terrain model");
    case GroundKind::Heard: return QStringLiteral("heard");
    case GroundKind::SeaLevel: break;
    }
    QString text = QStringLiteral("sea level");
    if (!groundFailure.isEmpty())
        text += QStringLiteral(" (the terrain model cannot be used: ") + groundFailure + QLatin1Char(')');
    else if (!estimate.tiles.isEmpty())
        text += QStringLiteral(" (SRTM tile%1 %2 would cover it)")
                    .arg(estimate.tiles.size() > 1 ? QStringLiteral("s") : QString(), estimate.tiles.join(QStringLiteral(", ")));
    return text;
}

}  // namespace tarnwick::flight
