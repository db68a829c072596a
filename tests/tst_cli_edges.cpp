// tarnwick-convert on the edges of paths, folders and its own files, run as a
// process through sh(1) so that names reach it as the bytes a user types (a
// name that is not UTF-8, one with a line feed): the season page planned with
// every other output and the terrain model, names kept as bytes (the
// terrain model's too), folders that cannot be read,
// paths beyond PATH_MAX, outputs fed back as inputs, escaped names in
// progress lines and the table's cells that a spreadsheet would run.

#include "support/convert_process.h"

#include <QtTest>

#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray program = QByteArrayLiteral(TARNWICK_CONVERT);
const QByteArray flightData = QByteArrayLiteral(TARNWICK_TEST_DATA "/flight/");

// `text` quoted for sh(1).
QByteArray quoted(const QByteArray& text)
{
    return '\'' + QByteArray(text).replace("'", "'\\''") + '\'';
}

// The bytes of the file at `path` (bytes, relative to `dir`), or none.
std::optional<QByteArray> bytesAt(const QString& dir, const QByteArray& path)
{
    const int fd = ::open((QFile::encodeName(dir) + '/' + path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes;
    char buffer[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, int(n));
    ::close(fd);
    return bytes;
}

// A JSON download of three records whose sonde type is `type` and serial
// `serial` (JSON text); `subtype` false names the type by "type" alone.
QByteArray download(const QByteArray& serial, bool subtype = true)
{
    QByteArray json = "[";
    for (int i = 0; i < 3; ++i)
        json += QByteArray(i ? ",\n" : "") + R"({"datetime": "2021-05-06T11:12:1)" + QByteArray::number(i)
            + R"(Z", "lat": 52.1, "lon": 8.1, "alt": )" + QByteArray::number(1000 + 100 * i)
            + (subtype ? R"(, "subtype": "RS41-SG")" : R"(, "type": "RS41")") + R"(, "serial": )" + serial + "}";
    return json + "]\n";
}

}  // namespace

class TestCliEdges : public QObject {
    Q_OBJECT

private slots:
    // Each row: a setup script making its files (bash, in a fresh folder, with
    // $C the converter and $F a small auto_rx log to copy), the converter's
    // arguments (sh words), then what must hold after the run.
    void edges_data()
    {
        QTest::addColumn<QByteArray>("setup");
        QTest::addColumn<QByteArray>("arguments");
        QTest::addColumn<bool>("asNobody");  // run as an unprivileged user, so that a mode 000 folder cannot be read
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArrayList>("errHas");
        QTest::addColumn<QByteArrayList>("outHas");
        QTest::addColumn<QByteArrayList>("present");    // files that must be there after the run
        QTest::addColumn<QByteArrayList>("absent");     // files that must not
        QTest::addColumn<QByteArrayList>("unchanged");  // files whose bytes the run must keep
        QTest::addColumn<QByteArrayList>("fileHas");    // "FILE:TEXT": the file holds TEXT
        QTest::addColumn<QByteArrayList>("fileLacks");  // "FILE:TEXT": the file does not hold TEXT
        using L = QByteArrayList;
        const QByteArray two = "cp \"$F\" f.log; cp \"$F\" g.log";

        // The season page is planned with every other output.
        QTest::newRow("season page over a flight page") << two << QByteArray("--format html --season-page f.html f.log g.log")
            << false << 2 << L{"--season-page f.html is also the output of f.log (f.html)."} << L{} << L{}
            << L{"f.html", "g.html"} << L{} << L{} << L{};
        QTest::newRow("season page over a track") << two << QByteArray("--format gpx11 --season-page g.gpx f.log g.log")
            << false << 2 << L{"--season-page g.gpx is also the output of g.log (g.gpx)."} << L{} << L{}
            << L{"f.gpx", "g.gpx"} << L{} << L{} << L{};
        QTest::newRow("season page over -o") << two << QByteArray("--format html -o x.html --season-page ./x.html f.log")
            << false << 2 << L{"--season-page ./x.html is also the output of f.log (x.html)."} << L{} << L{}
            << L{"x.html"} << L{} << L{} << L{};
        QTest::newRow("season page over an input") << two << QByteArray("--table --season-page g.log f.log g.log")
            << false << 2 << L{"--season-page g.log is g.log, a file read."} << L{} << L{} << L{} << L{"g.log"} << L{} << L{};
        QTest::newRow("season page over a skipped input")
            << QByteArray("mkdir in; cp \"$F\" in/a.log; echo x,y > in/notes.csv")
            << QByteArray("--table --season-page in/notes.csv in") << false << 2
            << L{"--season-page in/notes.csv is in/notes.csv, a file read."} << L{} << L{} << L{} << L{"in/notes.csv"} << L{}
            << L{};
        QTest::newRow("no flight read: the old page stays")
            << QByteArray("echo keep > keep.html") << QByteArray("--season-page keep.html missing_dir/") << false << 1
            << L{"keep.html: No flight read; the season page is not written."} << L{} << L{} << L{} << L{"keep.html"} << L{}
            << L{};
        QTest::newRow("season page alone: pages, no tracks") << two << QByteArray("--season-page s.html f.log g.log")
            << false << 0 << L{"season page -> s.html (2 flights)"} << L{} << L{"s.html", "f.html", "g.html"}
            << L{"f.gpx", "g.gpx"} << L{} << L{"s.html:href=\"f.html\"", "s.html:href=\"g.html\""} << L{};
        QTest::newRow("links only pages this run wrote")
            << QByteArray("cp \"$F\" f.log; echo stale > f.html") << QByteArray("--table --season-page s.html f.log") << false
            << 0 << L{} << L{} << L{"s.html"} << L{} << L{"f.html"} << L{} << L{"s.html:href=\"f.html\""};
        QTest::newRow("a file not read is named on the page")
            << two << QByteArray("--season-page s.html f.log missing.log") << false << 1
            << L{"missing.log: File open/read failed! (No such file or directory)"} << L{} << L{"s.html"} << L{} << L{}
            << L{"s.html:missing.log: File open/read failed! (No such file or directory)"} << L{};
        QTest::newRow("download without subtype on the page")
            << QByteArray("cat > nosub.json <<'EOF'\n") + download("\"S7\"", false) + "EOF"
            << QByteArray("-q --season-page s.html nosub.json") << false << 0 << L{} << L{} << L{"s.html", "nosub.html"}
            << L{} << L{} << L{"s.html:nosub.json", "nosub.html:RS41"} << L{};

        // Names are bytes, whether found in a folder or named.
        QTest::newRow("name not UTF-8 in a folder")
            << QByteArray("mkdir d; cp \"$F\" \"d/$(printf 'S\\351ance.log')\"") << QByteArray("--format kml d") << false << 0
            << L{"d/S\\xe9ance.log -> d/S\\xe9ance.kml (auto_rx log, 16 points)", "1 file: 1 converted, 0 failed"} << L{}
            << L{"d/S\xe9" "ance.kml"} << L{} << L{} << L{} << L{};
        QTest::newRow("name not UTF-8 named")
            << QByteArray("cp \"$F\" \"$(printf 'S\\351ance.log')\"") << QByteArray("--format kml \"$(printf 'S\\351ance.log')\"") << false
            << 0 << L{"1 file: 1 converted, 0 failed"} << L{} << L{"S\xe9" "ance.kml"} << L{} << L{} << L{} << L{};

        // The terrain model is a name like any other, and a file the run reads.
        // A grid of 100 m around the flight's landing (52.25° N, 8.35° E).
        const QByteArray grid = "printf 'ncols 3\\nnrows 3\\nxllcorner 7\\nyllcorner 49\\ncellsize 2\\nNODATA_value -9999\\n"
                                "100 100 100\\n100 100 100\\n100 100 100\\n' > ";
        QTest::newRow("--dem named not UTF-8")
            << QByteArray("cp \"$F\" f.log; mkdir \"$(printf 't\\351rrain')\"; ") + grid + "\"$(printf 't\\351rrain/g.asc')\""
            << QByteArray("--report --dem \"$(printf 't\\351rrain')\" f.log") << false << 0 << L{}
            << L{"Predicted landing:     2021-05-06T11:26:", "Z, 100 m above sea level\n", "; ground: terrain model\n"} << L{} << L{} << L{} << L{} << L{};
        QTest::newRow("--dem missing, not UTF-8") << QByteArray("cp \"$F\" f.log")
            << QByteArray("--report --dem \"$(printf 'n\\351')\" f.log") << false << 2 << L{"--dem: n\\xe9 does not exist."}
            << L{} << L{} << L{} << L{} << L{} << L{};
        QTest::newRow("-o over the terrain model") << QByteArray("cp \"$F\" f.log; ") + grid + "t.asc"
            << QByteArray("--format kml -o t.asc --dem t.asc f.log") << false << 1
            << L{"f.log: File open/write failed! (t.asc is also an input)"} << L{} << L{} << L{} << L{"t.asc"} << L{} << L{};
        QTest::newRow("season page over the terrain model") << QByteArray("cp \"$F\" f.log; ") + grid + "t.asc"
            << QByteArray("--table --season-page ./t.asc --dem t.asc f.log") << false << 2
            << L{"--season-page ./t.asc is the terrain model --dem reads."} << L{} << L{} << L{} << L{"t.asc"} << L{} << L{};

        // Folders that cannot be read are failures with their reason.
        const QByteArray locked = "mkdir -p r/locked; cp \"$F\" r/a.log; cp \"$F\" r/locked/x.log; chmod 000 r/locked";
        QTest::newRow("subfolder that cannot be read") << locked << QByteArray("-r --table r") << true << 1
            << L{"r/locked: Folder open/read failed! (Permission denied)", "2 files: 1 listed, 1 failed"} << L{"r/a.log,"}
            << L{} << L{} << L{} << L{} << L{};
        QTest::newRow("folder named that cannot be read") << locked << QByteArray("--table r/locked") << true << 1
            << L{"r/locked: Folder open/read failed! (Permission denied)"} << L{} << L{} << L{} << L{} << L{} << L{};
        QTest::newRow("flight file beyond PATH_MAX")
            << QByteArray("mkdir deep; cd deep; n=$(printf 'd%.0s' $(seq 250)); "
                          "for i in $(seq 18); do mkdir $n; cd $n; done; cp \"$F\" f.log")
            << QByteArray("-r --format kml deep") << false << 1 << L{"(File name too long)", "1 file: 0 converted, 1 failed"}
            << L{} << L{} << L{} << L{} << L{} << L{};

        // An input its own output would replace; names escaped in lines.
        QTest::newRow("-o onto its input") << QByteArray("cp \"$F\" f.log") << QByteArray("-o f.log f.log") << false << 1
            << L{"f.log: File open/write failed! (f.log is the file read: its output would replace it; -o names another file)"}
            << L{} << L{} << L{} << L{"f.log"} << L{} << L{};
        QTest::newRow("a page named as its input") << QByteArray("cp \"$F\" x.html") << QByteArray("--format html x.html")
            << false << 1 << L{"x.html: File open/write failed! (x.html is the file read"} << L{} << L{} << L{}
            << L{"x.html"} << L{} << L{};
        QTest::newRow("line feed in a name") << QByteArray("cp \"$F\" \"$(printf 'a\\nb.log')\"")
            << QByteArray("--format kml \"$(printf 'a\\nb.log')\"") << false << 0
            << L{"a\\nb.log -> a\\nb.kml (auto_rx log, 16 points)"} << L{} << L{"a\nb.kml"} << L{} << L{} << L{} << L{};
        QTest::newRow("escape in a failure line") << QByteArray("true")
            << QByteArray("\"$(printf 'x\\033[2J\\\\.log')\"") << false << 1
            << L{"x\\x1b[2J\\\\.log: File open/read failed! (No such file or directory)"} << L{} << L{} << L{} << L{} << L{}
            << L{};

        // Its own outputs are known and refused; folders say what they skip.
        QTest::newRow("sounding file as input") << QByteArray("cp \"$F\" f.log; \"$C\" -q --format sounding f.log")
            << QByteArray("--table f.sounding.csv") << false << 1
            << L{"f.sounding.csv: Not a flight record: a sounding file (--format sounding), which tarnwick-convert writes."}
            << L{} << L{} << L{} << L{} << L{} << L{};
        QTest::newRow("flight page as input") << QByteArray("cp \"$F\" f.log; \"$C\" -q --format html f.log")
            << QByteArray("--report f.html") << false << 1 << L{"f.html: Not a flight record: a flight or season page"} << L{}
            << L{} << L{} << L{} << L{} << L{};
        QTest::newRow("table as input") << QByteArray("cp \"$F\" f.log; \"$C\" -q --table f.log > t.csv")
            << QByteArray("--format kml t.csv") << false << 1 << L{"t.csv: Not a flight record: a table (--table)"} << L{}
            << L{} << L{"t.kml"} << L{} << L{} << L{};
        QTest::newRow("GPX track as input") << QByteArray("cp \"$F\" f.log; \"$C\" -q f.log")
            << QByteArray("--format kml f.gpx") << false << 1 << L{"f.gpx: Not a flight record: a GPX track"} << L{} << L{}
            << L{"f.kml"} << L{} << L{} << L{};
        QTest::newRow("KML as input") << QByteArray("cp \"$F\" f.log; \"$C\" -q --format kml f.log")
            << QByteArray("--json --table f.kml") << false << 1 << L{"f.kml: Not a flight record: a KML file"} << L{} << L{}
            << L{} << L{} << L{} << L{};
        QTest::newRow("flight files only in subfolders")
            << QByteArray("mkdir -p top/sub; cp \"$F\" top/sub/a.log; cp \"$F\" top/sub/b.log") << QByteArray("--table top")
            << false << 1
            << L{"top: No flight file (*.log, *.csv, *.json, *.ndjson, or *.log.gz, *.csv.gz, *.json.gz) in this folder; "
                 "2 flight files in subfolders: add -r."}
            << L{} << L{} << L{} << L{} << L{} << L{};
        QTest::newRow("only skipped files above subfolders")
            << QByteArray("mkdir -p top/sub; cp \"$F\" top/sub/a.log; echo x,y > top/notes.csv") << QByteArray("--table top")
            << false << 1
            << L{"top: No flight record in this folder; 1 flight file in subfolders: add -r.",
                 "2 files: 0 listed, 1 failed, 1 skipped (no flight record)"}
            << L{} << L{} << L{} << L{} << L{} << L{};
        QTest::newRow("a folder's soundings made again")
            << QByteArray("mkdir in; cp \"$F\" in/a.log; \"$C\" -q --format sounding in") << QByteArray("--format sounding in")
            << false << 0 << L{"in/a.log -> in/a.sounding.csv (auto_rx log, 10 points)",
                               "2 files: 1 converted, 0 failed, 1 skipped (no flight record)"}
            << L{} << L{"in/a.sounding.csv"} << L{} << L{} << L{} << L{};
        QTest::newRow("skipped files named under -v")
            << QByteArray("mkdir in; cp \"$F\" in/a.log; echo x,y > in/notes.csv; \"$C\" -q --format sounding in/a.log")
            << QByteArray("-v --table in") << false << 0
            << L{"in/a.sounding.csv: skipped: Not a flight record: a sounding file (--format sounding)",
                 "in/notes.csv: skipped: no flight record", "3 files: 1 listed, 0 failed, 2 skipped (no flight record)"}
            << L{"in/a.log,"} << L{} << L{} << L{} << L{} << L{};

        // Table cells a spreadsheet would run; numbers stay numbers.
        QTest::newRow("formula-like file name") << QByteArray("cp \"$F\" =f.log") << QByteArray("--table -- =f.log") << false
            << 0 << L{} << L{"\n'=f.log,S1234567,", ",5.1,-12.1,-11.5,"} << L{} << L{} << L{} << L{} << L{};
        QTest::newRow("formula-like serial")
            << QByteArray("cat > s.json <<'EOF'\n") + download("\"@SUM(A1)\"") + "EOF" << QByteArray("--table s.json") << false
            << 0 << L{} << L{"\ns.json,'@SUM(A1),RS41-SG,"} << L{} << L{} << L{} << L{} << L{};
        QTest::newRow("NUL in a serial")
            << QByteArray("cat > n.json <<'EOF'\n") + download("\"S\\u0000X\"") + "EOF" << QByteArray("--table n.json") << false
            << 1 << L{"n.json: A text of the flight holds a NUL character, which the table refuses; no line."} << L{} << L{}
            << L{} << L{} << L{} << L{};
    }

    void edges()
    {
        QFETCH(QByteArray, setup);
        QFETCH(QByteArray, arguments);
        QFETCH(bool, asNobody);
        QFETCH(int, exitCode);
        QFETCH(QByteArrayList, errHas);
        QFETCH(QByteArrayList, outHas);
        QFETCH(QByteArrayList, present);
        QFETCH(QByteArrayList, absent);
        QFETCH(QByteArrayList, unchanged);
        QFETCH(QByteArrayList, fileHas);
        QFETCH(QByteArrayList, fileLacks);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Emptied by rm(1): QTemporaryDir can remove neither a name that is
        // not UTF-8 nor a path beyond PATH_MAX.
        struct Emptied {
            QString path;
            ~Emptied()
            {
                execute({QStringLiteral("sh"), QStringLiteral("-c"),
                         QStringLiteral("chmod -R u+rwx . 2>/dev/null; rm -rf -- * .[!.]* 2>/dev/null; true")},
                        path);
            }
        } emptied{dir.path()};
        const QByteArray variables = "C=" + quoted(program) + "; F=" + quoted(flightData + "burst.log") + "; ";
        // bash, whose cd goes on below PATH_MAX where dash's stops.
        const Run made = execute({QStringLiteral("bash"), QStringLiteral("-c"), QString::fromUtf8(variables + "(" + setup + "\n)")},
                                 dir.path());
        QVERIFY2(made.exitCode == 0, made.err.constData());
        std::vector<std::optional<QByteArray>> before;
        for (const QByteArray& file : unchanged) {
            before.push_back(bytesAt(dir.path(), file));
            QVERIFY2(before.back(), file.constData());
        }

        QByteArray command = variables + "exec \"$C\" " + arguments;
        if (asNobody) {
            if (::geteuid() == 0) {  // root reads any folder: the converter runs as nobody
                if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
                    QSKIP("setpriv(1) is needed to run as nobody");
                QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
                command = variables + "exec setpriv --reuid=65534 --regid=65534 --clear-groups \"$C\" " + arguments;
            }
        }
        const Run run = execute({QStringLiteral("sh"), QStringLiteral("-c"), QString::fromUtf8(command)}, dir.path());
        QVERIFY(!run.killed);

        QVERIFY2(run.exitCode == exitCode, run.err.constData());
        for (const QByteArray& text : errHas)
            QVERIFY2(run.err.contains(text), (text + "\nnot in:\n" + run.err).constData());
        for (const QByteArray& text : outHas)
            QVERIFY2(run.out.contains(text), (text + "\nnot in:\n" + run.out).constData());
        for (const QByteArray& file : present)
            QVERIFY2(bytesAt(dir.path(), file), file.constData());
        for (const QByteArray& file : absent)
            QVERIFY2(!bytesAt(dir.path(), file), file.constData());
        for (std::size_t i = 0; i < before.size(); ++i)
            QVERIFY2(bytesAt(dir.path(), unchanged.at(int(i))) == before[i], unchanged.at(int(i)).constData());
        for (const QByteArray& check : fileHas) {
            const int colon = check.indexOf(':');
            const std::optional<QByteArray> bytes = bytesAt(dir.path(), check.left(colon));
            QVERIFY2(bytes && bytes->contains(check.mid(colon + 1)), check.constData());
        }
        for (const QByteArray& check : fileLacks) {
            const int colon = check.indexOf(':');
            const std::optional<QByteArray> bytes = bytesAt(dir.path(), check.left(colon));
            QVERIFY2(bytes && !bytes->contains(check.mid(colon + 1)), check.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestCliEdges)
#include "tst_cli_edges.moc"
