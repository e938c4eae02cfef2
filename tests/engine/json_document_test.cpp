/*
 * Parses small JSON texts and checks two things: the line number given for a path into a parsed
 * document, and the message left when a text is refused. Parse hands back something that tests
 * false on failure and then describes the trouble in the caller's error string, beginning with a
 * line number where the tests look for one. LineOf takes paths such as plants[0].id and falls back
 * to the nearest value that exists.
 */
#include "engine/core/json_document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::JsonDocument;

TEST(JsonDocumentTest, KnowsTheLineOfEveryValue) {
  const std::string text =
      "{\n"
      "  // a comment is allowed\n"
      "  \"plants\": [\n"
      "    {\"id\": \"carrot\",\n"
      "     \"growTime\": {\n"
      "       \"value\": 20}},\n"
      "    {\"id\": \"tomato\"}\n"
      "  ]\n"
      "}\n";
  std::string error;
  auto document = JsonDocument::Parse(text, error);
  ASSERT_TRUE(document) << error;
  EXPECT_EQ(document->Root()["plants"][1]["id"], "tomato");
  EXPECT_EQ(document->LineOf("plants"), 3);
  EXPECT_EQ(document->LineOf("plants[0]"), 4);
  EXPECT_EQ(document->LineOf("plants[0].id"), 4);
  EXPECT_EQ(document->LineOf("plants[0].growTime"), 5);
  EXPECT_EQ(document->LineOf("plants[0].growTime.value"), 6);
  EXPECT_EQ(document->LineOf("plants[1].id"), 7);
  // A value that is not there is placed at the nearest one that is.
  EXPECT_EQ(document->LineOf("plants[1].cost"), 7);
  EXPECT_EQ(document->LineOf("plants[0].growTime.upgrades.amount"), 5);
}

TEST(JsonDocumentTest, RefusesAKeyGivenTwice) {
  std::string error;
  EXPECT_FALSE(JsonDocument::Parse("{\"a\": {\"b\": 1,\n \"b\": 2}}", error));
  EXPECT_EQ(error, "2: a.b: the key \"b\" is given twice");
}

TEST(JsonDocumentTest, SaysWhereTheTextStopsBeingJson) {
  std::string error;
  EXPECT_FALSE(JsonDocument::Parse("{\n  \"a\": 1\n  \"b\": 2\n}", error));
  EXPECT_EQ(error.rfind("3:", 0), 0u) << error;
  EXPECT_NE(error.find("syntax error"), std::string::npos) << error;
  EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
}

TEST(JsonDocumentTest, KeepsMessagesAboutStrayBytesPlain) {
  std::string error;
  EXPECT_FALSE(JsonDocument::Parse("\xff\xfe{}", error));
  // Plain char may be signed, and 0xff would then be negative and pass the comparison, hence the
  // cast.
  for (char c : error)
    EXPECT_LT(static_cast<unsigned char>(c), 0x80) << error;
  EXPECT_FALSE(JsonDocument::Parse("", error));
  // 1e999 is valid JSON grammar but too large for a double.
  EXPECT_FALSE(JsonDocument::Parse("{\"a\": 1e999}", error));
  EXPECT_NE(error.find("overflow"), std::string::npos) << error;
}

}  // namespace

// Lists and objects `depth` deep, the innermost holding 1.
std::string Nested(size_t depth, bool objects) {
  // Each opening bracket ends its line, so bracket n opens on line n. Depth 2 with lists gives
  // "[", "[" and "1]]" on three lines.
  std::string text;
  for (size_t i = 0; i < depth; ++i)
    text += objects ? "{\"a\":\n" : "[\n";
  text += "1";
  for (size_t i = 0; i < depth; ++i)
    text += objects ? "}" : "]";
  return text;
}

TEST(JsonDocumentTest, NestingStopsAtTheLimitWithTheLineWhereItGoesTooDeep) {
  for (const bool objects : {false, true}) {
    std::string error;
    EXPECT_TRUE(JsonDocument::Parse(Nested(JsonDocument::kMaxDepth, objects), error)) << error;
    EXPECT_FALSE(JsonDocument::Parse(Nested(JsonDocument::kMaxDepth + 1, objects), error));
    // The list or object one too deep opens on the line after the last allowed one.
    EXPECT_EQ(error, std::to_string(JsonDocument::kMaxDepth + 1) +
                         ": lists and objects nest more than " +
                         std::to_string(JsonDocument::kMaxDepth) + " deep");
  }
  // Text of nothing but brackets is refused as soon as it goes too deep.
  std::string error;
  EXPECT_FALSE(JsonDocument::Parse(std::string(100000, '[') + std::string(100000, ']'), error));
  EXPECT_EQ(error.rfind("1: lists and objects nest", 0), 0u) << error;
}

TEST(JsonDocumentTest, FindsTheLineOfKeysThatLookLikePaths) {
  const std::string text =
      "{\"a\": 1,\n"
      " \"a.b\": 2,\n"
      " \"c[0]\": [\n"
      "   3],\n"
      " \"c\": [4,\n"
      "  5]}\n";
  std::string error;
  auto document = JsonDocument::Parse(text, error);
  ASSERT_TRUE(document) << error;
  EXPECT_EQ(document->LineOf("a"), 1);
  EXPECT_EQ(document->LineOf("a.b"), 2);
  EXPECT_EQ(document->LineOf("c[0]"), 3);
  EXPECT_EQ(document->LineOf("c[0][0]"), 4);
  EXPECT_EQ(document->LineOf("c"), 5);
  EXPECT_EQ(document->LineOf("c[1]"), 6);
  // Indices past the end, or that are no index, stop at the list.
  EXPECT_EQ(document->LineOf("c[7]"), 5);
  EXPECT_EQ(document->LineOf("c[x]"), 5);
  EXPECT_EQ(document->LineOf(""), 1);
}

TEST(JsonDocumentTest, CutsALongKeyInTheMessage) {
  const std::string key(2'000'000, 'k');
  std::string error;
  EXPECT_FALSE(JsonDocument::Parse("{\"" + key + "\": 1, \"" + key + "\": 2}", error));
  // The key has two million characters, so the bound holds only if the message quotes a cut piece.
  EXPECT_LT(error.size(), 300u);
  EXPECT_NE(error.find("...\" is given twice"), std::string::npos) << error;
  // The parser quotes the string it was reading when the text ended.
  EXPECT_FALSE(JsonDocument::Parse("{\"" + key, error));
  EXPECT_LT(error.size(), 300u);
  EXPECT_NE(error.find("last read: '\"kkk"), std::string::npos) << error;
}
