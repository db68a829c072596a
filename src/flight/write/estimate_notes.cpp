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
        notes.noLanding = noLandingText(l.why);
    return notes;
}

QString noLandingText(NoLanding why)
{
    switch (why) {
    case NoLanding::none: return QString();
    case NoLanding::noFix: return QStringLiteral("no fix");
    case NoLanding::landingHeard: return QStringLiteral("landing heard");
    case NoLanding::stillRising: return QStringLiteral("no descent heard (still rising when last heard)");
    case NoLanding::lastFixNoAltitude: return QStringLiteral("the last fix has no altitude");
    case NoLanding::tooFewDescentFixes: return QStringLiteral("too few descent fixes to measure the fall");
    case NoLanding::notFalling: return QStringLiteral("not falling when last heard");
    case NoLanding::fallMissesGround: return QStringLiteral("the fall does not reach the ground");
    case NoLanding::lastFixAtGround: return QStringLiteral("the last fix lies at or below the ground");
    }
    return QString();
}

QString noLaunchText(NoLaunch why)
{
    switch (why) {
    case NoLaunch::none: return QString();
    case NoLaunch::launchHeard: return QStringLiteral("launch heard");
    case NoLaunch::firstFixNoAltitude: return QStringLiteral("the first fix has no altitude");
    case NoLaunch::notRising: return QStringLiteral("not rising when first heard");
    }
    return QString();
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
