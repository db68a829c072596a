// The output path of export, and the name a load opens, for arbitrary names.
// The first byte chooses how the rest is read: as UTF-8, or as UTF-16 units
// (lone surrogates included).  Checks: the output path keeps the folder part,
// ends in ".gpx", and differs from the name only in its last extension; the
// name to open is the name without its trailing white space.

#include "fuzz_support.h"

#include "gpx/convert.h"
#include "state/load.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    QString name;
    if (data[0] & 1)
        name = QString::fromUtf16(reinterpret_cast<const char16_t*>(data + 1), int((size - 1) / 2));
    else
        name = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));

    const QString out = gpxOutputPath(name);
    FUZZ_CHECK(out.endsWith(QLatin1String(".gpx")));
    const QString stem = out.chopped(4);
    FUZZ_CHECK(name.startsWith(stem));
    const QString extension = name.mid(stem.size());  // what ".gpx" replaced
    FUZZ_CHECK(!extension.contains(QLatin1Char('/')));
    FUZZ_CHECK(extension.isEmpty() || (extension[0] == QLatin1Char('.') && extension.count(QLatin1Char('.')) == 1));
    const QString lastComponent = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    FUZZ_CHECK(extension.isEmpty() == !lastComponent.contains(QLatin1Char('.')));
    FUZZ_CHECK(gpxOutputPath(out) == out);  // ".gpx" replaces itself

    const QString open = nameToOpen(name);
    FUZZ_CHECK(name.startsWith(open));
    FUZZ_CHECK(open.isEmpty() || !open.back().isSpace());
    FUZZ_CHECK(name.mid(open.size()).trimmed().isEmpty() || name.mid(open.size()).isEmpty());
    for (const QChar c : name.mid(open.size()))
        FUZZ_CHECK(c.isSpace());
    return 0;
}
