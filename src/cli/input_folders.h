#pragma once
// The FILEs of a run with every folder among them replaced by the flight
// files in it.

#include <QString>
#include <QStringList>

#include <vector>

namespace tarnwick::cli {

struct Input {
    QString file;
    bool inFolder = false;  // found in a folder FILE: one that holds no flight record is skipped, not failed
    bool emptyFolder = false;  // a folder FILE without a flight file in it
    QString folderFailure;  // a folder (FILE or subfolder) that could not be read: why, as the system says
    int folder = -1;        // the index of the FILE it stands for, when found in a folder or one itself
};

// `files` in their order, each folder replaced by the names in it that a
// flight file has (*.log, among them auto_rx's *_sonde.log, *.csv, *.json,
// *.ndjson, and compressed *.log.gz, *.csv.gz, *.json.gz), sorted by name
// (byte order, as `LC_ALL=C ls`);
// `recursive` takes the files of its subfolders too, each subfolder in its
// place in that order.  Names are read and kept as bytes (io/file_name.h).
// Links to folders are not followed into (no loop); a folder or subfolder
// that cannot be read stays as an entry with its folderFailure; one without
// a flight file stays as an emptyFolder.
std::vector<Input> expandFolders(const QStringList& files, bool recursive);

// The number of flight files in the subfolders of `folder`, at any depth
// (links to folders not followed), for the hint that -r would find them.
int flightFilesBelow(const QString& folder);

}  // namespace tarnwick::cli
