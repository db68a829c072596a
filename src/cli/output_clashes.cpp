#include "cli/output_clashes.h"

#include "io/file_name.h"
#include "io/output_file.h"
#include "cli/converter_status.h"

#include <QDir>
#include <QHash>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick::cli {

namespace {

// `path` made absolute against the working directory, "." and ".." taken
// out as text (QDir::cleanPath works on the string alone).
QString absoluteName(const QString& path)
{
    if (path.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(path);
    char* cwd = ::getcwd(nullptr, 0);
    const QString here = cwd ? fileNameFromBytes(QByteArray(cwd)) : QStringLiteral("/");
    std::free(cwd);
    return QDir::cleanPath(here + QLatin1Char('/') + path);
}

// Keys under which one file is known: the absolute path it is written at,
// with the links of its folder resolved (a file that does not exist yet has
// no other), and its device and inode when it exists.  Names are bytes
// throughout (io/file_name.h).
QStringList fileKeys(const QString& path)
{
    const QString followed = fileNameFromBytes(followLinks(fileNameBytes(path)));
    const QString absolute = absoluteName(followed);
    const int slash = absolute.lastIndexOf(QLatin1Char('/'));
    const QString folder = canonicalFileName(slash <= 0 ? QStringLiteral("/") : absolute.left(slash));
    const QString name = absolute.mid(slash + 1);
    QStringList keys{QLatin1String("path:")
                     + (folder.isEmpty() ? absolute
                                         : (folder == QLatin1String("/") ? folder : folder + QLatin1Char('/')) + name)};
    struct stat st {};
    if (::stat(fileNameBytes(path).constData(), &st) == 0)
        keys << QStringLiteral("inode:%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
    return keys;
}

// A name for messages (control characters escaped).
QString shown(const QString& name)
{
    return QString::fromUtf8(shownFileName(name));
}

}  // namespace

QStringList outputClashes(const QStringList& inputs, const QStringList& outputs,
                          const std::function<bool(int)>& replaceable)
{
    QHash<QString, int> inputAt;  // key -> index of the input
    for (int i = 0; i < inputs.size(); ++i)
        if (!inputs.at(i).isEmpty())
            for (const QString& key : fileKeys(inputs.at(i)))
                inputAt.insert(key, i);

    QStringList clashes;
    QHash<QString, int> writer;  // key -> index of the first input writing it
    for (int i = 0; i < outputs.size(); ++i) {
        QString clash;
        if (!outputs.at(i).isEmpty()) {
            const QStringList keys = fileKeys(outputs.at(i));
            for (const QString& key : keys) {
                const auto earlier = writer.constFind(key);
                const auto input = inputAt.constFind(key);
                ConverterFacts facts;
                facts.output = shown(outputs.at(i));
                if (earlier != writer.constEnd()) {
                    facts.earlier = shown(inputs.at(*earlier));
                    clash = statusMessage(ConverterStatus::outputOfEarlier, facts);
                } else if (input != inputAt.constEnd() && *input != i && !(replaceable && replaceable(*input))) {
                    clash = statusMessage(ConverterStatus::outputIsInput, facts);
                } else if (input != inputAt.constEnd() && *input == i) {
                    clash = QStringLiteral("%1 is the file read: its output would replace it; "
                                           "-o names another file").arg(facts.output);
                }
                if (!clash.isEmpty())
                    break;
            }
            if (clash.isEmpty())  // only a file that will be written keeps others from it
                for (const QString& key : keys)
                    writer.insert(key, i);
        }
        clashes << clash;
    }
    return clashes;
}

int sameFileAt(const QString& file, const QStringList& files)
{
    const QStringList keys = fileKeys(file);
    for (int i = 0; i < files.size(); ++i)
        if (!files.at(i).isEmpty())
            for (const QString& key : fileKeys(files.at(i)))
                if (keys.contains(key))
                    return i;
    return -1;
}

}  // namespace tarnwick::cli
