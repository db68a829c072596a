#include "cli/season_page_file.h"

#include "io/write_bytes.h"
#include "io/file_name.h"
#include "state/status_messages.h"

#include <QDir>

#include <unistd.h>

namespace tarnwick::cli {

namespace {

// `path` made absolute against the working directory, "." and ".." taken
// out as text, so that the names stay bytes (io/file_name.h).
QString absoluteName(const QString& path)
{
    if (path.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(path);
    char* cwd = ::getcwd(nullptr, 0);
    const QString here = cwd ? fileNameFromBytes(QByteArray(cwd)) : QStringLiteral("/");
    std::free(cwd);
    return QDir::cleanPath(here + QLatin1Char('/') + path);
}

// The link from a page in the folder `from` (absolute) to the file `to`
// (absolute): a relative URL reference, its bytes percent-encoded.
QString relativeLink(const QString& from, const QString& to)
{
    const QStringList base = from.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList target = to.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    int common = 0;
    while (common < base.size() && common < target.size() - 1 && base.at(common) == target.at(common))
        ++common;
    QStringList parts;
    for (int i = common; i < base.size(); ++i)
        parts << QStringLiteral("..");
    parts += target.mid(common);
    return QString::fromLatin1(fileNameBytes(parts.join(QLatin1Char('/'))).toPercentEncoding("/"));
}

}  // namespace

QString writeSeasonPage(const Options& options, const std::vector<SeasonEntry>& entries,
                        const std::vector<UnreadFile>& unread)
{
    const QString target = absoluteName(options.seasonPage);
    const QString folder = target.left(std::max(1, int(target.lastIndexOf(QLatin1Char('/')))));
    std::vector<flight::SeasonFlight> flights;
    for (const SeasonEntry& e : entries)
        flights.push_back({isStandardInput(e.file) ? QStringLiteral("standard input") : QString::fromUtf8(shownFileName(e.file)),
                           e.page.isEmpty() ? QString() : relativeLink(folder, absoluteName(e.page)), e.row});
    QString reason;
    QByteArray page = flight::seasonPage(std::move(flights), options.station.has_value(), unread);
    if (writeBytes(options.seasonPage, std::move(page), nullptr, &reason) != WriteOutcome::written)
        return reason.isEmpty() ? statusMessage(ExportStatus::failed)
                                : statusMessage(ExportStatus::failed) + QStringLiteral(" (") + reason + QLatin1Char(')');
    return QString();
}

}  // namespace tarnwick::cli
