// A JSON reader of this program's own.  The packaged readers will not do: they
// refuse a number beyond the range of a double (1e400) or a lone surrogate
// escape before any handler sees it, and none takes exactly the words NaN,
// Infinity and -Infinity and no other spelling.
//
// Recursive descent over the raw bytes, its depth bounded by maxJsonDepth.
// Only strings become QStrings; numbers are read from the bytes in place.

#include "text/json_reader.h"

#include "text/number_text.h"

#include <QHash>
#include <QLatin1String>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace tarnwick {

namespace {

// Bytes that stand for themselves inside a string: 0x20 to 0x7F but for the
// quotation mark and the backslash.
constexpr std::array<bool, 256> makePlainTable()
{
    std::array<bool, 256> t{};
    for (int c = 0x20; c <= 0x7F; ++c)
        t[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return t;
}
constexpr std::array<bool, 256> plainTable = makePlainTable();

inline bool isPlain(char c) { return plainTable[static_cast<unsigned char>(c)]; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

inline int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Objects with more members than this find repeated names through a hash table.
constexpr std::size_t linearSearchLimit = 64;

// Strings up to this length, without escapes, go through the cache of texts.
constexpr std::size_t maxCachedLength = 32;

class Parser {
public:
    Parser(const char* begin, const char* end) : p_(begin), end_(end) {}

    // The one value of the document, with nothing but blanks around it.
    bool document(JsonValue& out)
    {
        if (!value(out, 0))
            return false;
        skipBlanks();
        return p_ == end_;
    }

private:
    void skipBlanks()
    {
        while (p_ != end_ && isBlank(*p_))
            ++p_;
    }

    // Skips `word` (n bytes) when the input continues with it.
    bool skipWord(const char* word, std::size_t n)
    {
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0)
            return false;
        p_ += n;
        return true;
    }

    // A value with its leading blanks; `depth` arrays and objects enclose it.
    bool value(JsonValue& out, int depth)
    {
        skipBlanks();
        if (p_ == end_)
            return false;
        switch (*p_) {
        case '{':
            return object(out, depth);
        case '[':
            return array(out, depth);
        case '"': {
            ++p_;
            QString s;
            if (!string(s))
                return false;
            out = JsonValue::string(std::move(s));
            return true;
        }
        case 't':
            out = JsonValue::boolean(true);
            return skipWord("true", 4);
        case 'f':
            out = JsonValue::boolean(false);
            return skipWord("false", 5);
        case 'n':
            out = JsonValue();
            return skipWord("null", 4);
        case 'N':
            out = JsonValue::floating(std::numeric_limits<double>::quiet_NaN());
            return skipWord("NaN", 3);
        case 'I':
            out = JsonValue::floating(std::numeric_limits<double>::infinity());
            return skipWord("Infinity", 8);
        default:
            return number(out);
        }
    }

    bool array(JsonValue& out, int depth)
    {
        if (depth >= maxJsonDepth)
            return false;
        ++p_;  // '['
        out = JsonValue::array();
        skipBlanks();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            JsonValue element;
            if (!value(element, depth + 1))
                return false;
            out.append(std::move(element));
            skipBlanks();
            if (p_ == end_)
                return false;
            const char c = *p_++;
            if (c == ']')
                return true;
            if (c != ',')
                return false;
        }
    }

    bool object(JsonValue& out, int depth)
    {
        if (depth >= maxJsonDepth)
            return false;
        ++p_;  // '{'
        out = JsonValue::object();
        skipBlanks();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        Members members;
        for (;;) {
            skipBlanks();
            if (p_ == end_ || *p_ != '"')
                return false;
            ++p_;
            QString name;
            std::uint32_t hash = 0;
            if (!memberName(name, hash))
                return false;
            skipBlanks();
            if (p_ == end_ || *p_ != ':')
                return false;
            ++p_;
            JsonValue member;
            if (!value(member, depth + 1))
                return false;
            members.add(out, std::move(name), hash, std::move(member));
            skipBlanks();
            if (p_ == end_)
                return false;
            const char c = *p_++;
            if (c == '}')
                return true;
            if (c != ',')
                return false;
        }
    }

    // Finds repeated names while an object is built: a repeated name keeps
    // its place and takes the new value.  A small object is searched only when
    // a filter of name hashes says the name may be there already; a large one
    // keeps a hash table of its names.
    class Members {
    public:
        void add(JsonValue& object, QString name, std::uint32_t hash, JsonValue member)
        {
            const std::size_t n = object.size();
            if (n < linearSearchLimit) {
                const std::uint32_t bit = hash % 256;
                std::uint64_t& word = filter_[bit / 64];
                const std::uint64_t mask = std::uint64_t(1) << (bit % 64);
                if (word & mask) {
                    for (std::size_t i = 0; i < n; ++i) {
                        if (object.nameAt(i) == name) {
                            object.setMemberValue(i, std::move(member));
                            return;
                        }
                    }
                }
                word |= mask;
            } else {
                if (index_.isEmpty()) {
                    index_.reserve(static_cast<int>(2 * n));
                    for (std::size_t i = 0; i < n; ++i)
                        index_.insert(object.nameAt(i), i);
                }
                const auto found = index_.constFind(name);
                if (found != index_.constEnd()) {
                    object.setMemberValue(found.value(), std::move(member));
                    return;
                }
                index_.insert(name, n);
            }
            object.appendMember(std::move(name), std::move(member));
        }

    private:
        std::uint64_t filter_[4] = {};
        QHash<QString, std::size_t> index_;
    };

    // A member name and a hash of it.
    bool memberName(QString& out, std::uint32_t& hash)
    {
        const char* begin = p_;
        while (p_ != end_ && isPlain(*p_))
            ++p_;
        if (p_ != end_ && *p_ == '"') {
            const auto n = static_cast<std::size_t>(p_ - begin);
            ++p_;
            hash = fnv1a(begin, n);
            out = cached(begin, n, hash);
            return true;
        }
        p_ = begin;
        if (!string(out))
            return false;
        hash = fnv1a(out.utf16(), static_cast<std::size_t>(out.size()));
        return true;
    }

    // FNV-1a over bytes or UTF-16 units: the same for a name with and without escapes.
    template <typename Unit>
    static std::uint32_t fnv1a(const Unit* s, std::size_t n)
    {
        std::uint32_t h = 2166136261u;
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Unit>>(s[i]))) * 16777619u;
        return h;
    }

    // The string of the n bytes at `s`.  Member names and many short values
    // recur from record to record; they share their text through a small cache.
    QString cached(const char* s, std::size_t n, std::uint32_t hash)
    {
        QString& slot = cache_[hash % cache_.size()];
        const QLatin1String text(s, static_cast<int>(n));
        if (static_cast<std::size_t>(slot.size()) != n || slot.isNull() || slot != text)
            slot = QString(text);  // an empty string, not a null one, for ""
        return slot;
    }

    // The rest of a string after its opening quotation mark, and its closing one.
    bool string(QString& out)
    {
        const char* run = p_;
        while (p_ != end_ && isPlain(*p_))
            ++p_;
        if (p_ == end_)
            return false;
        if (*p_ == '"') {
            const auto n = static_cast<std::size_t>(p_ - run);
            ++p_;
            out = n <= maxCachedLength ? cached(run, n, fnv1a(run, n))
                                       : QString::fromLatin1(run, static_cast<int>(n));
            return true;
        }
        QString s;
        s.reserve(static_cast<int>(p_ - run) + 16);
        s.append(QLatin1String(run, static_cast<int>(p_ - run)));
        for (;;) {
            if (p_ == end_)
                return false;
            if (*p_ == '"') {
                ++p_;
                out = std::move(s);
                return true;
            }
            if (*p_ != '\\')
                return false;  // a control character or a byte above 0x7F
            ++p_;
            if (p_ == end_)
                return false;
            switch (*p_++) {
            case '"': s.append(QLatin1Char('"')); break;
            case '\\': s.append(QLatin1Char('\\')); break;
            case '/': s.append(QLatin1Char('/')); break;
            case 'b': s.append(QLatin1Char('\b')); break;
            case 'f': s.append(QLatin1Char('\f')); break;
            case 'n': s.append(QLatin1Char('\n')); break;
            case 'r': s.append(QLatin1Char('\r')); break;
            case 't': s.append(QLatin1Char('\t')); break;
            case 'u': {
                if (end_ - p_ < 4)
                    return false;
                int code = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = hexValue(p_[i]);
                    if (digit < 0)
                        return false;
                    code = code * 16 + digit;
                }
                p_ += 4;
                // A surrogate stays as it is; a pair of them makes one character.
                s.append(QChar(static_cast<char16_t>(code)));
                break;
            }
            default:
                return false;
            }
            run = p_;
            while (p_ != end_ && isPlain(*p_))
                ++p_;
            s.append(QLatin1String(run, static_cast<int>(p_ - run)));
        }
    }

    // A number as JSON writes it, or -Infinity.
    bool number(JsonValue& out)
    {
        const char* begin = p_;
        if (*p_ == '-') {
            ++p_;
            if (p_ != end_ && *p_ == 'I') {
                out = JsonValue::floating(-std::numeric_limits<double>::infinity());
                return skipWord("Infinity", 8);
            }
        }
        if (p_ == end_)
            return false;
        if (*p_ == '0') {
            ++p_;
        } else if (isDigit(*p_)) {
            while (p_ != end_ && isDigit(*p_))
                ++p_;
        } else {
            return false;
        }
        bool integral = true;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (!skipDigits())
                return false;
            integral = false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-'))
                ++p_;
            if (!skipDigits())
                return false;
            integral = false;
        }
        const auto n = static_cast<std::size_t>(p_ - begin);
        if (integral) {
            out = JsonValue::integer(QString::fromLatin1(begin, static_cast<int>(n)));
            return true;
        }
        char16_t buffer[64];
        if (n <= sizeof buffer / sizeof buffer[0]) {
            for (std::size_t i = 0; i < n; ++i)
                buffer[i] = static_cast<char16_t>(begin[i]);
            out = JsonValue::floating(parseDecimal(QStringView(buffer, static_cast<qsizetype>(n))));
        } else {
            out = JsonValue::floating(parseDecimal(QString::fromLatin1(begin, static_cast<int>(n))));
        }
        return true;
    }

    // One or more decimal digits.
    bool skipDigits()
    {
        const char* begin = p_;
        while (p_ != end_ && isDigit(*p_))
            ++p_;
        return p_ != begin;
    }

    const char* p_;
    const char* end_;
    std::array<QString, 512> cache_;
};

}  // namespace

std::optional<JsonValue> readJson(const QByteArray& text)
{
    Parser parser(text.constData(), text.constData() + text.size());
    JsonValue value;
    if (!parser.document(value))
        return std::nullopt;
    return std::optional<JsonValue>(std::move(value));
}

}  // namespace tarnwick
