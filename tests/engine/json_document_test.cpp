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
  for (char c : error)
    EXPECT_LT(static_cast<unsigned char>(c), 0x80) << error;
  EXPECT_FALSE(JsonDocument::Parse("", error));
  EXPECT_FALSE(JsonDocument::Parse("{\"a\": 1e999}", error));
  EXPECT_NE(error.find("overflow"), std::string::npos) << error;
}

}  // namespace
