// The C++ side of the differential check of the JSON reader and the record
// text (check_record_text.py holds the other side).
//
//   record_text_under_test DOCUMENTS   reads documents, each written as its length
//       in bytes, a line feed, the bytes and a line feed, and prints one line
//       for each: "-" when the reader gives no value, otherwise the record
//       text of the value in transport form (below).
//   record_text_under_test --escaped   prints the code points from U+0080 on that
//       the quoted form escapes, as ranges "first last" in hexadecimal.
//
// Transport form: UTF-16 units 0x20 to 0x7E but the backslash stand for
// themselves, every other unit is written \uXXXX (lower-case digits).

#include "text/json_reader.h"
#include "text/record_text.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

using namespace tarnwick;

namespace {

QByteArray transportForm(const QString& s)
{
    static const char hex[] = "0123456789abcdef";
    QByteArray out;
    out.reserve(s.size());
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F && u != '\\') {
            out += static_cast<char>(u);
        } else {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(u >> shift) & 0xF];
        }
    }
    return out;
}

// Whether the quoted form of the one character `c` escapes it.
bool escaped(char32_t c)
{
    // Built unit by unit: fromUcs4() would drop U+FEFF as a byte-order mark.
    QString s;
    if (c > 0xFFFF) {
        s += QChar(QChar::highSurrogate(c));
        s += QChar(QChar::lowSurrogate(c));
    } else {
        s += QChar(static_cast<char16_t>(c));
    }
    return quotedForm(s) != QLatin1Char('\'') + s + QLatin1Char('\'');
}

int printEscapedRanges()
{
    constexpr char32_t none = 0xFFFFFFFF;
    char32_t first = none;
    for (char32_t c = 0x80; c <= 0x110000; ++c) {
        const bool e = c <= 0x10FFFF && escaped(c);
        if (e && first == none)
            first = c;
        if (!e && first != none) {
            std::printf("%x %x\n", static_cast<unsigned>(first), static_cast<unsigned>(c - 1));
            first = none;
        }
    }
    return 0;
}

int printRecordTexts(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return 2;
    }
    const QByteArray all = file.readAll();
    int pos = 0;
    while (pos < all.size()) {
        const int eol = all.indexOf('\n', pos);
        bool ok = false;
        const int length = eol < 0 ? -1 : all.mid(pos, eol - pos).toInt(&ok);
        if (!ok || length < 0 || eol + 1 + length >= all.size() || all[eol + 1 + length] != '\n') {
            std::fprintf(stderr, "malformed documents file at byte %d\n", pos);
            return 2;
        }
        const std::optional<JsonValue> value = readJson(all.mid(eol + 1, length));
        const QByteArray line = value ? transportForm(recordText(*value)) : QByteArray("-");
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
        std::fputc('\n', stdout);
        pos = eol + 1 + length + 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && QByteArray(argv[1]) == "--escaped")
        return printEscapedRanges();
    if (argc == 2)
        return printRecordTexts(argv[1]);
    std::fprintf(stderr, "usage: record_text_under_test DOCUMENTS | --escaped\n");
    return 2;
}
