/*
 * Checks how JSON text is read into plain records and written back, and how the parser refuses
 * text beyond its limits. A record lists its keys in one Fields template, and the same list serves
 * FromText, FromJson and ToText. The table cases read into a Sample and compare the text it writes
 * afterwards, so one string covers every field at once. The JsonLimits tests call Parse directly
 * and look at its value, error and duplicateKey.
 */
#include <gtest/gtest.h>

#include "engine/services/Json.h"

namespace {

using engine::Json::Raw;

struct Inner {
    std::string name;
    int32_t count = 0;
    // The visitor gets each key with a reference to its field, so one list can both fill and write
    // the record. The order of the calls is the key order of the written text.
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("count", count);
    }
};

// Holds one field of each kind the reader must handle: both integer widths, both floating widths,
// optional text, a nested record, lists and raw JSON. A field added here also changes emptyText
// and the written strings below.
struct Sample {
    bool flag = false;
    int32_t small = 0;
    int64_t big = 0;
    double ratio = 0;
    float scale = 0;
    std::string text;
    std::optional<std::string> maybe;
    Inner inner;
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so it
    // needs its own coverage beside the list of records.
    std::vector<bool> flags;
    std::vector<Inner> items;
    Raw extra;
    template <class V>
    void Fields(V& v) {
        v("flag", flag);
        v("small", small);
        v("big", big);
        v("ratio", ratio);
        v("scale", scale);
        v("text", text);
        v("maybe", maybe);
        v("inner", inner);
        v("flags", flags);
        v("items", items);
        v("extra", extra);
    }
};

// What a default Sample writes. An absent "maybe" comes out as "", just like an empty one, so this
// text can't tell the two apart; tests that care look at the field itself.
constexpr const char* emptyText =
    R"({"flag":false,"small":0,"big":0,"ratio":0.0,"scale":0.0,"text":"","maybe":"",)"
    R"("inner":{"name":"","count":0},"flags":[],"items":[],"extra":null})";

struct ReadCase {
    const char* name;
    const char* input;
    const char* written;  // the record written back after reading the input
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it the struct would
// be shown as raw bytes, which are only pointer values here.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class JsonReadRules : public testing::TestWithParam<ReadCase> {};

// The read must succeed even when single fields have the wrong type or range: those fields turn
// empty, and the record as a whole is still accepted.
TEST_P(JsonReadRules, ReadThenWrite) {
    Sample record;
    ASSERT_TRUE(engine::Json::FromText(GetParam().input, record, engine::Json::FileLimits));
    EXPECT_EQ(engine::Json::ToText(record), GetParam().written);
}

// Reading never converts between kinds: "5" does not become 5, and 1.5 in an integer field gives
// 0, not 1. The one exception is an integer in a floating field, where 2 is written back as 2.0.
// For "big", 18446744073709551615 is above the int64_t maximum; a plain cast would give -1, so the
// expected 0 proves a range check. A bad list element keeps its place, so [true,"x",null,true]
// becomes [true,false,false,true] and later indexes don't shift.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReadRules,
    testing::Values(
        ReadCase{"AllFieldsInAnyOrderComeBackInFieldOrder",
                 R"({"extra":{"b":1,"a":[2]},"items":[{"count":2,"name":"x"}],"flags":[true,false],)"
                 R"("inner":{"name":"Zumi","count":7},"maybe":"m","text":"Čáp","scale":0.5,)"
                 R"("ratio":1.25,"big":9223372036854775807,"small":-5,"flag":true})",
                 R"({"flag":true,"small":-5,"big":9223372036854775807,"ratio":1.25,"scale":0.5,)"
                 R"("text":"Čáp","maybe":"m","inner":{"name":"Zumi","count":7},"flags":[true,false],)"
                 R"("items":[{"name":"x","count":2}],"extra":{"b":1,"a":[2]}})"},
        ReadCase{"EmptyObjectLeavesEverythingEmpty", "{}", emptyText},
        ReadCase{"NullsLeaveFieldsEmpty",
                 R"({"flag":null,"small":null,"big":null,"ratio":null,"scale":null,"text":null,)"
                 R"("maybe":null,"inner":null,"flags":null,"items":null,"extra":null})",
                 emptyText},
        ReadCase{"UnknownKeysAreIgnored", R"({"other":1,"inner":{"deeper":{"x":1}}})", emptyText},
        ReadCase{"WrongTypesLeaveFieldsEmpty",
                 R"({"flag":"true","small":"5","big":1.5,"ratio":"1","scale":[],"text":5,)"
                 R"("maybe":false,"inner":[1],"flags":{"a":true},"items":"x"})",
                 emptyText},
        ReadCase{"IntegersOutOfRangeAreEmpty",
                 R"({"small":4294967296,"big":18446744073709551615})", emptyText},
        ReadCase{"BadListElementsStayInPlaceEmpty",
                 R"({"flags":[true,"x",null,true],"items":[{"name":"a"},7,{"count":3}]})",
                 R"({"flag":false,"small":0,"big":0,"ratio":0.0,"scale":0.0,"text":"","maybe":"",)"
                 R"("inner":{"name":"","count":0},"flags":[true,false,false,true],)"
                 R"("items":[{"name":"a","count":0},{"name":"","count":0},{"name":"","count":3}],)"
                 R"("extra":null})"},
        ReadCase{"IntegersReadIntoFloatingFields", R"({"ratio":2,"scale":-3})",
                 R"({"flag":false,"small":0,"big":0,"ratio":2.0,"scale":-3.0,"text":"","maybe":"",)"
                 R"("inner":{"name":"","count":0},"flags":[],"items":[],"extra":null})"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Compares the optional itself, because the written text is "" for both states. A missing key,
// null and a value of the wrong type all give nullopt; only a real string, even an empty one,
// gives a value.
TEST(Json, AbsentTextIsNotTheEmptyText) {
    struct Case {
        const char* input;
        std::optional<std::string> expected;
    };
    for (const Case& c : {Case{R"({"maybe":""})", ""}, Case{R"({"maybe":"a"})", "a"},
                          Case{"{}", std::nullopt}, Case{R"({"maybe":null})", std::nullopt},
                          Case{R"({"maybe":3})", std::nullopt}}) {
        Sample record;
        ASSERT_TRUE(engine::Json::FromText(c.input, record, engine::Json::FileLimits));
        EXPECT_EQ(record.maybe, c.expected) << c.input;
    }
}

// Keys missing from the text reset their fields, so nothing of an earlier read stays behind in a
// record that is used again.
TEST(Json, ReadingEmptiesFieldsOfAReusedRecord) {
    Sample record;
    record.flag = true;
    record.text = "old";
    record.maybe = "old";
    record.inner.count = 4;
    record.flags = {true};
    ASSERT_TRUE(engine::Json::FromText(R"({"small":1})", record, engine::Json::FileLimits));
    EXPECT_EQ(engine::Json::ToText(record),
              R"({"flag":false,"small":1,"big":0,"ratio":0.0,"scale":0.0,"text":"","maybe":"",)"
              R"("inner":{"name":"","count":0},"flags":[],"items":[],"extra":null})");
    EXPECT_FALSE(record.maybe.has_value());
}

// In {"flag":true without its end, a complete member comes before the error, so the whole text has
// to parse before the record is touched. The last four texts are valid JSON, but their top level
// is no object.
TEST(Json, TextThatIsNotAnObjectIsRefusedAndLeavesTheRecord) {
    for (const char* text : {"", "not json", "{\"flag\":true", "[1,2]", "42", "null", "\"x\""}) {
        Sample record;
        record.text = "kept";
        EXPECT_FALSE(engine::Json::FromText(text, record, engine::Json::FileLimits)) << text;
        EXPECT_EQ(record.text, "kept") << text;
    }
}

// Unlike FromText, which leaves the record as it was on refusal, FromJson empties it when the
// value is not an object.
TEST(Json, FromJsonOfANonObjectEmptiesTheRecord) {
    Sample record;
    record.text = "old";
    engine::Json::FromJson(engine::Json::Value::array(), record);
    EXPECT_EQ(engine::Json::ToText(record), emptyText);
}

// By default nlohmann's dump throws on invalid UTF-8. Here the lone byte FF becomes U+FFFD, the
// three bytes EF BF BD.
TEST(Json, InvalidUtf8IsReplacedNotThrown) {
    Inner record{"a\xff", 1};
    EXPECT_EQ(engine::Json::ToText(record), "{\"name\":\"a\xEF\xBF\xBD\",\"count\":1}");
}

// Wraps the inner text in depth arrays: Nested(2) gives [[1]].
std::string Nested(int depth, std::string_view inner = "1") {
    return std::string(static_cast<size_t>(depth), '[') + std::string(inner) + std::string(static_cast<size_t>(depth), ']');
}

// The limits are 100 bytes and 4 levels, both inclusive. Only arrays and objects count as levels:
// with "d":1 the text has four, and with "d":{} the empty object is the fifth. Byte positions
// count from 1, so "[1,2", four bytes long, fails at byte 5, just past its end, and the empty text
// at byte 1.
TEST(JsonLimits, TextBeyondALimitIsRefusedLikeBrokenText) {
    const engine::Json::Limits limits{100, 4};
    struct Case {
        std::string text;
        const char* error;  // empty: accepted
    };
    for (const Case& c : {
             Case{Nested(4), ""},
             Case{Nested(5), "nested deeper than 4 levels"},
             Case{R"({"a":{"b":{"c":{"d":1}}}})", ""},
             Case{R"({"a":{"b":{"c":{"d":{}}}}})", "nested deeper than 4 levels"},
             Case{std::string(100, ' ') + "1", "larger than 100 bytes (101 bytes)"},
             Case{"[1,2", "not JSON (at byte 5)"},
             Case{"\"a\xff\"", "not JSON (at byte 3)"},
             Case{"1 2", "not JSON (at byte 3)"},
             Case{"", "not JSON (at byte 1)"},
         }) {
        auto parsed = engine::Json::Parse(c.text, limits);
        EXPECT_EQ(parsed.value.has_value(), *c.error == '\0') << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
    }
}

TEST(JsonLimits, AHostileDepthStopsEarlyWithoutBuildingIt) {
    // Deep enough to overflow the stack when such a value is copied or destroyed recursively.
    const std::string text = R"({"levelsAreFinished":[true],"x":)" + Nested(900000) + R"(,"y":true})";
    // The size limit is the text's own length, so only the depth limit of 64 can refuse it.
    auto parsed = engine::Json::Parse(text, {text.size(), 64});
    EXPECT_FALSE(parsed);
    EXPECT_EQ(parsed.error, "nested deeper than 64 levels");
    auto plain = engine::Json::Parse<nlohmann::json>(text, {text.size(), 64});
    EXPECT_EQ(plain.error, "nested deeper than 64 levels");
}

// The duplicate reported is the first one met in the text: "c" repeats inside "b" before the
// second "a" arrives. In the ordered value a repeated key keeps its first place and takes the last
// value; nlohmann::json sorts its keys, so "a" comes before "z".
TEST(JsonLimits, DuplicateKeysAreNotedAndTheLastValueKept) {
    auto ordered = engine::Json::Parse(R"({"a":1,"b":{"c":1,"c":2},"a":3})", engine::Json::FileLimits);
    ASSERT_TRUE(ordered);
    EXPECT_EQ(ordered.duplicateKey, "c");
    EXPECT_EQ(engine::Json::Dump(*ordered), R"({"a":3,"b":{"c":2}})");
    auto plain = engine::Json::Parse<nlohmann::json>(R"({"z":1,"a":[{"k":0}],"z":2})", engine::Json::FileLimits);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain.duplicateKey, "z");
    EXPECT_EQ(plain->dump(), R"({"a":[{"k":0}],"z":2})");
    // The same key in different objects, nested or side by side, is no duplicate.
    EXPECT_FALSE(engine::Json::Parse(R"({"a":{"a":1},"b":[{"a":2}]})", engine::Json::FileLimits).duplicateKey);
}

TEST(JsonLimits, AWideObjectKeepsItsOrderAndEveryValue) {
    std::string text = "{";
    // Builds {"k0":0,"k1":1,…}, almost 1.5 million bytes, which AnswerLimits has to admit.
    // Comparing each new key with all earlier ones would take about five billion comparisons, so a
    // slow duplicate check shows here as a very long run.
    for (int i = 0; i < 100000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    auto parsed = engine::Json::Parse(text, engine::Json::AnswerLimits);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 100000u);
    EXPECT_EQ(parsed->begin().key(), "k0");
    EXPECT_EQ((*parsed)["k99999"], 99999);
}

}  // namespace
