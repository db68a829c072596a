#include "cli/season_page_file.h"

#include "cli/flight_conversion.h"
#include "flight/page/season_page.h"
#include "gpx/convert.h"
#include "io/plain_path.h"
#include "state/status_messages.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace tarnwick::cli {

namespace {

// The link from the page in `pageFolder` to the flight page of `file`, or
// empty when there is none.
QString linkToFlightPage(const QDir& pageFolder, const QString& file)
{
    if (isStandardInput(file))
        return QString();
    const QFileInfo page(plainFilePath(besideInput(file, *formatNamed(QStringLiteral("html")))));
    if (!page.isFile())
        return QString();
    const QString relative = pageFolder.relativeFilePath(page.absoluteFilePath());
    return QString::fromLatin1(QUrl::toPercentEncoding(relative, "/"));
}

}  // namespace

QString writeSeasonPage(const Options& options, const std::vector<SeasonEntry>& entries)
{
    const QFileInfo target(plainFilePath(options.seasonPage));
    if (target.exists())
        for (const SeasonEntry& e : entries)
            if (!isStandardInput(e.file) && QFileInfo(plainFilePath(e.file)).canonicalFilePath() == target.canonicalFilePath())
                return QStringLiteral("It is one of the files read; nothing written.");
    const QDir folder = target.absoluteDir();
    std::vector<flight::SeasonFlight> flights;
    for (const SeasonEntry& e : entries)
        flights.push_back({e.file, linkToFlightPage(folder, e.file), e.row});
    QString reason;
    QByteArray page = flight::seasonPage(std::move(flights), options.station.has_value());
    if (writeBytes(options.seasonPage, std::move(page), nullptr, &reason) != ExportStatus::written)
        return reason.isEmpty() ? statusMessage(ExportStatus::failed)
                                : statusMessage(ExportStatus::failed) + QStringLiteral(" (") + reason + QLatin1Char(')');
    return QString();
}

}  // namespace tarnwick::cli
