#include <gtest/gtest.h>

#include "engine/services/Json.h"

namespace {

using engine::Json::Raw;

struct Inner {
    std::string name;
    int32_t count = 0;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("count", count);
    }
};

struct Sample {
    bool flag = false;
    int32_t small = 0;
    int64_t big = 0;
    double ratio = 0;
    float scale = 0;
    std::string text;
    std::optional<std::string> maybe;
    Inner inner;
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

constexpr const char* emptyText =
    R"({"flag":false,"small":0,"big":0,"ratio":0.0,"scale":0.0,"text":"","maybe":"",)"
    R"("inner":{"name":"","count":0},"flags":[],"items":[],"extra":null})";

struct ReadCase {
    const char* name;
    const char* input;
    const char* written;  // the record written back after reading the input
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class JsonReadRules : public testing::TestWithParam<ReadCase> {};

TEST_P(JsonReadRules, ReadThenWrite) {
    Sample record;
    ASSERT_TRUE(engine::Json::FromText(GetParam().input, record));
    EXPECT_EQ(engine::Json::ToText(record), GetParam().written);
}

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

TEST(Json, AbsentTextIsNotTheEmptyText) {
    struct Case {
        const char* input;
        std::optional<std::string> expected;
    };
    for (const Case& c : {Case{R"({"maybe":""})", ""}, Case{R"({"maybe":"a"})", "a"},
                          Case{"{}", std::nullopt}, Case{R"({"maybe":null})", std::nullopt},
                          Case{R"({"maybe":3})", std::nullopt}}) {
        Sample record;
        ASSERT_TRUE(engine::Json::FromText(c.input, record));
        EXPECT_EQ(record.maybe, c.expected) << c.input;
    }
}

TEST(Json, ReadingEmptiesFieldsOfAReusedRecord) {
    Sample record;
    record.flag = true;
    record.text = "old";
    record.maybe = "old";
    record.inner.count = 4;
    record.flags = {true};
    ASSERT_TRUE(engine::Json::FromText(R"({"small":1})", record));
    EXPECT_EQ(engine::Json::ToText(record),
              R"({"flag":false,"small":1,"big":0,"ratio":0.0,"scale":0.0,"text":"","maybe":"",)"
              R"("inner":{"name":"","count":0},"flags":[],"items":[],"extra":null})");
    EXPECT_FALSE(record.maybe.has_value());
}

TEST(Json, TextThatIsNotAnObjectIsRefusedAndLeavesTheRecord) {
    for (const char* text : {"", "not json", "{\"flag\":true", "[1,2]", "42", "null", "\"x\""}) {
        Sample record;
        record.text = "kept";
        EXPECT_FALSE(engine::Json::FromText(text, record)) << text;
        EXPECT_EQ(record.text, "kept") << text;
    }
}

TEST(Json, FromJsonOfANonObjectEmptiesTheRecord) {
    Sample record;
    record.text = "old";
    engine::Json::FromJson(engine::Json::Value::array(), record);
    EXPECT_EQ(engine::Json::ToText(record), emptyText);
}

TEST(Json, InvalidUtf8IsReplacedNotThrown) {
    Inner record{"a\xff", 1};
    EXPECT_EQ(engine::Json::ToText(record), "{\"name\":\"a\xEF\xBF\xBD\",\"count\":1}");
}

}  // namespace
