// Record text, quoted form and text of the value of JSON values.
#include "support/json_text.h"
#include "support/locale_guard.h"
#include "text/json_reader.h"
#include "text/record_text.h"

#include <QtTest>

using namespace tarnwick;

namespace {

void addRow(const char* name, const char* json, const char16_t* expected)
{
    QTest::newRow(name) << QByteArray(json) << QString::fromUtf16(expected);
}


}  // namespace

class TestRecordText : public QObject {
    Q_OBJECT

private slots:
    void quotedForm_data();
    void quotedForm();
    void recordText_data();
    void recordText();
    void topLevelStringKeepsEveryCharacter();
    void deepNesting();
    void textOfValue_data();
    void textOfValue();
};

// Each row: a JSON string, and its quoted form.
void TestRecordText::quotedForm_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");
    addRow("empty", "\"\"", u"''");
    addRow("plain", "\"abc def\"", u"'abc def'");
    addRow("apostrophe", "\"it's\"", u"\"it's\"");
    addRow("double quote", "\"say \\\"hi\\\"\"", u"'say \"hi\"'");
    addRow("both quotes", "\"it's \\\"x\\\"\"", u"'it\\'s \"x\"'");
    addRow("two apostrophes", "\"'a'\"", u"\"'a'\"");
    addRow("backslash", "\"a\\\\b\"", u"'a\\\\b'");
    addRow("backslash and apostrophe", "\"\\\\'\"", u"\"\\\\'\"");
    addRow("tab line feed carriage return", "\"a\\tb\\nc\\rd\"", u"'a\\tb\\nc\\rd'");
    addRow("other control characters", "\"\\u0000\\u0001\\b\\f\\u001b\\u001f\"", u"'\\x00\\x01\\x08\\x0c\\x1b\\x1f'");
    addRow("slash", "\"\\/\"", u"'/'");
    addRow("U+007F", "\"\\u007f\"", u"'\\x7f'");
    addRow("U+0080", "\"\\u0080\"", u"'\\x80'");
    addRow("U+009F", "\"\\u009f\"", u"'\\x9f'");
    addRow("U+00A0 no-break space", "\"\\u00a0\"", u"'\\xa0'");
    addRow("U+00AD soft hyphen", "\"\\u00ad\"", u"'\\xad'");
    addRow("latin-1 letters", "\"\\u00e9\\u00ff\\u00d7\"", u"'\u00e9\u00ff\u00d7'");
    addRow("U+0378 unassigned", "\"\\u0378\"", u"'\\u0378'");
    addRow("greek and cjk", "\"\\u03b1\\u4e2d\"", u"'\u03b1\u4e2d'");
    addRow("U+200B zero width space", "\"a\\u200bb\"", u"'a\\u200bb'");
    addRow("U+2028 line separator", "\"\\u2028\"", u"'\\u2028'");
    addRow("U+2029 paragraph separator", "\"\\u2029\"", u"'\\u2029'");
    addRow("U+3000 ideographic space", "\"\\u3000\"", u"'\\u3000'");
    addRow("U+E000 private use", "\"\\ue000\"", u"'\\ue000'");
    addRow("U+FEFF byte order mark", "\"\\ufeff\"", u"'\\ufeff'");
    addRow("U+FFFD replacement character", "\"\\ufffd\"", u"'\ufffd'");
    addRow("U+FFFF noncharacter", "\"\\uffff\"", u"'\\uffff'");
    addRow("lone high surrogate", "\"\\ud800\"", u"'\\ud800'");
    addRow("lone low surrogate", "\"x\\udfffy\"", u"'x\\udfffy'");
    addRow("low before high", "\"\\udc00\\ud800\"", u"'\\udc00\\ud800'");
    addRow("high surrogate at end", "\"a\\udbff\"", u"'a\\udbff'");
    addRow("emoji", "\"\\ud83d\\ude00\"", u"'\U0001f600'");
    addRow("U+1D11E", "\"\\ud834\\udd1e\"", u"'\U0001d11e'");
    addRow("U+E0001 language tag", "\"\\udb40\\udc01\"", u"'\\U000e0001'");
    addRow("U+F0000 private use", "\"\\udb80\\udc00\"", u"'\\U000f0000'");
    addRow("U+10FFFF noncharacter", "\"\\udbff\\udfff\"", u"'\\U0010ffff'");
    addRow("mixed", "\"\\u00e9'\\\"\\\\\\n\\u0007\\ud83d\\ude00\\u00a0\"", u"'\u00e9\\'\"\\\\\\n\\x07\U0001f600\\xa0'");
}

void TestRecordText::quotedForm()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    const JsonValue v = ::json(json);
    QVERIFY(v.isString());
    QCOMPARE(tarnwick::quotedForm(v.stringValue()), expected);

    // Inside an array, and as a member name, a string takes its quoted form.
    std::vector<JsonValue> elements(1, v);
    const JsonValue array = JsonValue::array(std::move(elements));
    QCOMPARE(tarnwick::recordText(array), QLatin1Char('[') + expected + QLatin1Char(']'));
    std::vector<JsonValue> values(1);
    const JsonValue object = JsonValue::object({v.stringValue()}, std::move(values));
    QCOMPARE(tarnwick::recordText(object), QLatin1Char('{') + expected + QLatin1String(": None}"));
}

// Each row: a JSON document, and the record text of its value.
void TestRecordText::recordText_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");
    addRow("object", "{\"a\": 1, \"b\": [1, 2.5, \"x\"]}", u"{'a': 1, 'b': [1, 2.5, 'x']}");
    addRow("empty object", "{}", u"{}");
    addRow("empty array", "[]", u"[]");
    addRow("blank containers", "[ [ ] , { } ]", u"[[], {}]");
    addRow("nested", "{\"a\": {\"b\": {\"c\": [[], [{}], [[1]]]}}}", u"{'a': {'b': {'c': [[], [{}], [[1]]]}}}");
    addRow("literals", "[true, false, null]", u"[True, False, None]");
    addRow("top-level true", "true", u"True");
    addRow("top-level false", "false", u"False");
    addRow("top-level null", "null", u"None");
    addRow("member order", "{\"z\": 1, \"a\": 2, \"m\": 3}", u"{'z': 1, 'a': 2, 'm': 3}");
    addRow("repeated name", "{\"a\": 1, \"b\": 2, \"a\": 3}", u"{'a': 3, 'b': 2}");
    addRow("quoted names", "{\"it's\": \"say \\\"hi\\\"\", \"\": \"\", \"a\\\\b\": \"\\u00a0\"}", u"{\"it's\": 'say \"hi\"', '': '', 'a\\\\b': '\\xa0'}");
    addRow("string elements", "[\"it's\", \"\\\"\", \"'\\\"\", \"\\t\", \"\\ud800\", \"\\ud83d\\ude00\"]", u"[\"it's\", '\"', '\\'\"', '\\t', '\\ud800', '\U0001f600']");
    addRow("top-level string", "\"it's \\\"x\\\"\\tand\\\\\"", u"it's \"x\"\tand\\");
    addRow("top-level empty string", "\"\"", u"");
    addRow("integers", "[0, -0, 7, -12, 9007199254740993, 123456789012345678901234567890, -98765432109876543210]", u"[0, 0, 7, -12, 9007199254740993, 123456789012345678901234567890, -98765432109876543210]");
    addRow("top-level big integer", "18446744073709551616", u"18446744073709551616");
    addRow("top-level minus zero integer", "-0", u"0");
    addRow("floats", "[0.1, 52.0, 1e-05, 0.0001, 1e16, 1.5e16, 9999999999999998.0, 5e-324, -0.0, 0.0, 123456789.0, 1.7976931348623157e308]", u"[0.1, 52.0, 1e-05, 0.0001, 1e+16, 1.5e+16, 9999999999999998.0, 5e-324, -0.0, 0.0, 123456789.0, 1.7976931348623157e+308]");
    addRow("more floats", "[1E2, 1e-7, 0.5e1, 2.50, -3.0e+0, 1.0000000000000001]", u"[100.0, 1e-07, 5.0, 2.5, -3.0, 1.0]");
    addRow("top-level float", "51.4712", u"51.4712");
    addRow("top-level minus zero float", "-0.0", u"-0.0");
    addRow("out of range", "[1e400, -1e400, 1e-400]", u"[inf, -inf, 0.0]");
    addRow("NaN and infinities", "[NaN, Infinity, -Infinity]", u"[nan, inf, -inf]");
    addRow("top-level NaN", "NaN", u"nan");
    addRow("top-level -Infinity", "-Infinity", u"-inf");
    addRow("record", "{\"datetime\": \"2023-05-01T10:11:12.000000Z\", \"lat\": 51.4712, \"lon\": -0.4543, \"alt\": 1234.5, \"temp\": -12.3, \"frame\": 1234, \"subtype\": \"RS41-SGP\", \"serial\": \"S1234567\", \"uploader_callsign\": \"DL1ABC\", \"uploader_position\": [51.0, -0.5, 10], \"position\": \"51.4712,-0.4543\", \"sats\": null, \"ok\": true}", u"{'datetime': '2023-05-01T10:11:12.000000Z', 'lat': 51.4712, 'lon': -0.4543, 'alt': 1234.5, 'temp': -12.3, 'frame': 1234, 'subtype': 'RS41-SGP', 'serial': 'S1234567', 'uploader_callsign': 'DL1ABC', 'uploader_position': [51.0, -0.5, 10], 'position': '51.4712,-0.4543', 'sats': None, 'ok': True}");
}

void TestRecordText::recordText()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    const JsonValue v = ::json(json);
    for (const char* locale : testLocales) {
        const LocaleGuard guard(locale);
        QVERIFY2(guard.ok(), locale);
        QCOMPARE(tarnwick::recordText(v), expected);
    }
}

// A string shown as the value itself is not escaped, not even a lone surrogate.
void TestRecordText::topLevelStringKeepsEveryCharacter()
{
    const JsonValue v = json("\"\\ud800\\u2028\\u0000'\"");
    const QChar expected[] = {QChar(0xD800), QChar(0x2028), QChar(0), QLatin1Char('\'')};
    QCOMPARE(tarnwick::recordText(v), QString(expected, 4));
}

void TestRecordText::deepNesting()
{
    const QByteArray open(maxJsonDepth, '['), close(maxJsonDepth, ']');
    QCOMPARE(tarnwick::recordText(json(open + close)), QString::fromLatin1(open + close));

    QByteArray objects;
    for (int i = 0; i < maxJsonDepth - 1; ++i)
        objects += "{\"a\":";
    objects += "{}" + QByteArray(maxJsonDepth - 1, '}');
    QString expected = QString("{'a': ").repeated(maxJsonDepth - 1) + QLatin1String("{}");
    expected += QString(maxJsonDepth - 1, QLatin1Char('}'));
    QCOMPARE(tarnwick::recordText(json(objects)), expected);
}

// Each row: a JSON document, and the text of its value.
void TestRecordText::textOfValue_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");
    addRow("string", "\"S1234567\"", u"S1234567");
    addRow("string with quotes", "\"it's \\\"x\\\"\"", u"it's \"x\"");
    addRow("string of digits", "\"51.4712\"", u"51.4712");
    addRow("empty string", "\"\"", u"");
    addRow("integer", "-12", u"-12");
    addRow("float", "51.4712", u"51.4712");
    addRow("whole float", "52.0", u"52.0");
    addRow("small float", "0.00001", u"1e-05");
    addRow("NaN", "NaN", u"nan");
    addRow("null", "null", u"None");
    addRow("true", "true", u"True");
    addRow("array", "[\"a\", 1]", u"['a', 1]");
    addRow("object", "{\"a\": \"b\"}", u"{'a': 'b'}");
}

void TestRecordText::textOfValue()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    QCOMPARE(tarnwick::textOfValue(::json(json)), expected);
}

QTEST_GUILESS_MAIN(TestRecordText)
#include "tst_record_text.moc"
