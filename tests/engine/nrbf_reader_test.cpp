/*
 * Feeds the NRBF reader streams put together byte by byte and checks what it accepts, what it
 * refuses and why. StreamBytes appends records in chained calls: a header naming the root object,
 * libraries, objects and the end record. Malformed streams must give no root, a telling message
 * and an offset within the stream. Good ones are read, inspected and sent through Writer to show
 * that nothing is lost. The last tests cover long runs of nulls and the limits on objects and
 * values.
 */
#include <gtest/gtest.h>

#include "engine/nrbf/array_object.h"
#include "engine/nrbf/class_object.h"
#include "engine/nrbf/reader.h"
#include "engine/nrbf/string_object.h"
#include "engine/nrbf/writer.h"
#include "nrbf_stream_bytes.h"

namespace {

using engine::nrbf::Reader;
using sunpatch_test::StreamBytes;

// One malformed stream: a name for the failure trace, the bytes, and a piece of text that the
// error message must contain.
struct BadStream {
  const char* name;
  std::string bytes;
  const char* says;
};

// A header, a library and object 1 holding the integer 7, but no end record. Callers can append
// more records; to be accepted, the stream still needs End().
StreamBytes Valid() {
  return StreamBytes().Header().Library().IntHolder(1, 7);
}

std::vector<BadStream> BadStreams() {
  std::vector<BadStream> cases;
  auto add = [&](const char* name, const StreamBytes& s, const char* says) {
    cases.push_back({name, s.bytes, says});
  };
  add("empty", StreamBytes(), "truncated");
  add("no header", StreamBytes().U8(7).I32(1), "not an MS-NRBF stream");
  // The first argument is the root id, the second the major version.
  add("other version", StreamBytes().Header(1, 2), "unsupported format version 2.0");
  add("no message end", Valid(), "truncated");
  add("unknown record", Valid().U8(0x20), "unexpected record type 0x20");
  add("bytes after the end", Valid().End().U8(0), "1 bytes follow the end");
  // The header names object 9 as root, while just object 1 is defined.
  add("root never defined", StreamBytes().Header(9).Library().IntHolder(1, 7).End(),
      "root object id 9");
  add("missing referent", StreamBytes().Header().Library().ObjectHolder(1).Reference(99).End(),
      "reference to object id 99");
  // Object 1 refers to object 3, and object 3 refers back to 1. Record type 1 gives its own id,
  // then the id of an object whose class description it reuses.
  add("cycle",
      StreamBytes()
          .Header()
          .Library()
          .ObjectHolder(1)
          .Reference(3)
          .U8(1)
          .I32(3)
          .I32(1)
          .Reference(1)
          .End(),
      "reference cycle");
  add("id used twice", StreamBytes().Header().Library().IntHolder(1, 1).IntHolder(1, 2).End(),
      "object id 1 is used twice");
  // The header names 0 as root too, so the refusal cannot come from a root that is missing.
  add("id zero", StreamBytes().Header(0).Library().IntHolder(0, 1).End(), "object id 0");
  add("undefined library", StreamBytes().Header().IntHolder(1, 7, 5).End(),
      "library id 5 is not defined");
  add("library defined twice", StreamBytes().Header().Library().Library().End(), "defined twice");
  // The object wants to reuse the class description of object 42, which does not exist.
  add("metadata never read", StreamBytes().Header().Library().U8(1).I32(1).I32(42).End(),
      "metadata of object id 42");
  add("negative member count", StreamBytes().Header().Library().U8(5).I32(1).Str("A").I32(-1),
      "member count is negative");
  // A million members would need at least a byte each for their names. The count is checked
  // against the bytes left, before the names are read.
  add("member count beyond the file",
      StreamBytes().Header().Library().U8(5).I32(1).Str("A").I32(1000000), "bytes left can hold");
  // Lengths are stored seven bits to a byte, the high bit meaning that more follows. Five bytes
  // reach bit 34, so this value does not fit a signed 32-bit length.
  add("bad length prefix",
      StreamBytes().Header().U8(12).I32(2).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f),
      "bad length prefix");
  // The prefix 0x7f promises 127 bytes, far more than follow.
  add("string beyond the file", StreamBytes().Header().U8(12).I32(2).U8(0x7f).Str("short"),
      "truncated");
  // 0xc3 opens a two-byte character, but 0x28 cannot continue one.
  add("invalid UTF-8", StreamBytes().Header().U8(6).I32(1).Str("\xc3\x28"), "not valid UTF-8");
  // These two bytes spell "/", which must be written as one byte. Accepting them would give one
  // text two encodings.
  add("overlong UTF-8", StreamBytes().Header().U8(6).I32(1).Str("\xc0\xaf"), "not valid UTF-8");
  // The three bytes encode U+D800, half of a surrogate pair and no character by itself.
  add("surrogate in UTF-8", StreamBytes().Header().U8(6).I32(1).Str("\xed\xa0\x80"),
      "not valid UTF-8");
  add("unknown member type",
      StreamBytes().Header().Library().U8(5).I32(1).Str("A").I32(1).Str("x").U8(9),
      "unknown binary type 0x09");
  add("unknown primitive",
      StreamBytes().Header().Library().U8(5).I32(1).Str("A").I32(1).Str("x").U8(0).U8(4),
      "unknown primitive type 0x04");
  // The top two bits of a date are its kind and the other 62 count ticks of 100 ns. With all 62
  // set the count is about 4.6e18, past the roughly 3.16e18 ticks that reach the end of 9999.
  add("date beyond 9999",
      StreamBytes()
          .Header()
          .Library()
          .U8(5)
          .I32(1)
          .Str("D")
          .I32(1)
          .Str("when")
          .U8(0)
          .U8(13)
          .I32(2)
          .U64(0x3fffffffffffffffULL),
      "beyond the year 9999");
  add("array longer than the file allows",
      StreamBytes().Header(1).U8(15).I32(1).I32(0x7fffffff).U8(8), "more elements than");
  // One short record can stand for a billion nulls, so the number of bytes left does not disprove
  // the claimed length. The stream is complete, yet the reader must refuse the array.
  add("nulls claiming a billion slots",
      StreamBytes().Header(1).U8(16).I32(1).I32(1000000000).U8(14).I32(1000000000).End(),
      "more elements than");
  // Record 13 is a run of nulls with a one-byte count: five nulls for three slots.
  add("null run past the array", StreamBytes().Header(1).U8(16).I32(1).I32(3).U8(13).U8(5).End(),
      "overruns an array of 3");
  // Runs of nulls belong to arrays. A member takes a single null record, so a run of two here has
  // no second slot to fill.
  add("null run as a member", StreamBytes().Header().Library().ObjectHolder(1).U8(13).U8(2).End(),
      "outside an array");
  add("rank zero", StreamBytes().Header(1).U8(7).I32(1).U8(2).I32(0), "array rank 0");
  add("negative array length", StreamBytes().Header(1).U8(17).I32(1).I32(-5),
      "array length is negative");
  {
    // Records nested in place, each inside the last: the reader must stop, not recurse on.
    StreamBytes deep = StreamBytes().Header().Library().ObjectHolder(1);
    // The single member of each record is the next record itself. Every id differs and all reuse
    // the class of object 1, so depth is the one thing wrong. No end record is needed, since
    // reading must stop long before it.
    for (int i = 0; i < 200; ++i)
      deep.U8(1).I32(-(i + 2)).I32(1);
    add("records nested too deep", deep, "nested deeper than 64");
  }
  {
    // A chain of 100 top-level objects, each referring to the next.
    StreamBytes chain = StreamBytes().Header().Library().ObjectHolder(1).Reference(2);
    // These records lie one after another, so reading them does not nest. The depth appears when
    // references are followed: objects 2 to 99 each point to the next, and 100 ends the chain with
    // a null.
    for (int i = 2; i < 100; ++i)
      chain.U8(1).I32(i).I32(1).Reference(i + 1);
    chain.U8(1).I32(100).I32(1).U8(10).End();
    add("graph nested too deep", chain, "object graph nested deeper than 64");
  }
  return cases;
}

TEST(NrbfReaderTest, RefusesEachMalformedStreamWithItsReasonAndOffset) {
  for (const BadStream& bad : BadStreams()) {
    SCOPED_TRACE(bad.name);
    const auto result = Reader::Read(bad.bytes);
    // Stops here on success, because the lines below use the error.
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.root, nullptr);
    EXPECT_NE(result.error->message.find(bad.says), std::string::npos) << result.error->ToString();
    // The offset may equal the size, as it can when the stream ends too early.
    EXPECT_LE(result.error->offset, bad.bytes.size());
  }
}

TEST(NrbfReaderTest, OffsetPointsAtTheBadRecord) {
  const std::string good = Valid().bytes;
  // The stray byte stands where the next record should begin, so its offset is the length of the
  // good part.
  const auto result = Reader::Read(good + "\x20");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error->offset, good.size());
}

// Forms the .NET formatter may write though our writer does not: members without type
// information, boxed primitives, a library named in the middle of values, references to
// objects that come later, strings referred back to, rectangular and single-object arrays and
// runs of more than 255 nulls.
TEST(NrbfReaderTest, ReadsTheFormsOtherWritersUse) {
  StreamBytes s;
  s.Header().Library(2, "First");
  // ClassWithMembers: untyped members, every value a record.
  s.U8(3).I32(1).Str("Untyped").I32(5).Str("boxed").Str("text").Str("again").Str("later").Str(
      "grid");
  // The library id closes the class description. With no member types before it, the reader has to
  // learn each type from the record that holds the value.
  s.I32(2);
  s.U8(8).U8(8).I32(-12);               // boxed Int32
  s.U8(6).I32(3).Str("grün");           // string
  s.Reference(3);                       // the same string again
  s.Library(4, "Second").Reference(5);  // a library between values; a later object
  s.Reference(6);
  // One null, a run of 300 and one string fill the 302 slots, which puts "last" at index 301.
  s.U8(16).I32(5).I32(302).U8(10).U8(14).I32(300).U8(6).I32(7).Str("last");  // object[]
  // Kind 2 is rectangular, followed by rank 2, the lengths 2 and 3, and Int32 as element type.
  s.U8(7).I32(6).U8(2).I32(2).I32(2).I32(3).U8(0).U8(8);                     // int[2,3]
  for (int i = 0; i < 6; ++i)
    s.I32(i * 10);
  s.End();

  const auto result = Reader::Read(s.bytes);
  ASSERT_TRUE(result.ok()) << result.error->ToString();
  const auto root = engine::nrbf::Value::Of(result.root);
  const auto* object = root.AsClass();
  ASSERT_NE(object, nullptr);
  EXPECT_FALSE(object->info->withTypes);
  EXPECT_EQ(object->info->library, "First");
  EXPECT_TRUE(object->Find("boxed")->IsPrimitive(engine::nrbf::PrimitiveType::Int32));
  EXPECT_EQ(object->Find("boxed")->AsInt32(), -12);
  EXPECT_EQ(object->Find("text")->AsString()->value, "grün");
  // The same object, not an equal copy: a reference must keep the identity of the string.
  EXPECT_EQ(object->Find("again")->object(), object->Find("text")->object());
  const auto* later = object->Find("later")->AsArray();
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->Length(), 302);
  EXPECT_TRUE(later->At(0).IsNull());
  EXPECT_TRUE(later->At(300).IsNull());
  EXPECT_EQ(later->At(301).AsString()->value, "last");
  const auto* grid = object->Find("grid")->AsArray();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->lengths, (std::vector<int32_t>{2, 3}));
  // Elements are numbered through all rows, so 5 is the last of the six and holds 5 * 10.
  EXPECT_EQ(grid->At(5).AsInt32(), 50);

  // What we read we write again, and reading that gives the same bytes once more.
  const auto first = engine::nrbf::Writer::Write(result.root);
  ASSERT_TRUE(first.ok()) << first.error;
  const auto reread = Reader::Read(first.bytes);
  ASSERT_TRUE(reread.ok()) << reread.error->ToString();
  // The comparison is with our own first output, not with s.bytes, because the writer chooses
  // other record forms for the same graph.
  EXPECT_EQ(engine::nrbf::Writer::Write(reread.root).bytes, first.bytes);
}

// Every prefix of a good stream is refused cleanly.
TEST(NrbfReaderTest, EveryTruncationIsRefused) {
  const std::string good = Valid().End().bytes;
  // Makes sure that the full stream is accepted. Otherwise the loop would pass for a reason that
  // has nothing to do with cutting.
  ASSERT_TRUE(Reader::Read(good).ok());
  // Starts at the empty stream and ends one byte short of the whole one, where just the end record
  // is missing.
  for (size_t length = 0; length < good.size(); ++length) {
    const auto result = Reader::Read(std::string_view(good).substr(0, length));
    EXPECT_FALSE(result.ok()) << length;
  }
}

}  // namespace

namespace {

// A run of nulls between elements is kept as a gap, not as slots: an array of 60,000 with two
// strings holds two values, finds each where it stands, and writes back the same bytes.
TEST(NrbfReaderTest, NullsBetweenElementsTakeNoMemory) {
  // One string, 59998 nulls and another string make exactly 60000 slots.
  const std::string bytes = StreamBytes()
                                .Header(1)
                                .U8(17)
                                .I32(1)
                                .I32(60000)
                                .U8(6)
                                .I32(2)
                                .Str("first")
                                .U8(14)
                                .I32(59998)
                                .U8(6)
                                .I32(3)
                                .Str("last")
                                .End()
                                .bytes;
  auto read = Reader::Read(bytes);
  ASSERT_TRUE(read.ok()) << read.error->ToString();
  const auto& array = static_cast<const engine::nrbf::ArrayObject&>(*read.root);
  // At takes the position in the array, not an index into elements: the second stored value
  // answers to 59999.
  EXPECT_EQ(array.elements.size(), 2u);
  EXPECT_EQ(array.At(0).AsString()->value, "first");
  EXPECT_TRUE(array.At(1).IsNull());
  EXPECT_TRUE(array.At(59998).IsNull());
  EXPECT_EQ(array.At(59999).AsString()->value, "last");
  // Equal bytes mean that the writer turns the gap back into a single run with a 32-bit count.
  EXPECT_EQ(engine::nrbf::Writer::Write(read.root).bytes, bytes);
}

// Past the objects or the values one stream may hold, the stream is refused, whatever its size.
TEST(NrbfReaderTest, RefusesMoreObjectsOrValuesThanOneStreamMayHold) {
  // The array and its five strings, ids 2 to 6, make six objects, one more than the limit of 5
  // below. The five elements are also one more than the limit of 4 values.
  StreamBytes strings = StreamBytes().Header(1).U8(16).I32(1).I32(5);
  for (int i = 0; i < 5; ++i)
    strings.U8(6).I32(i + 2).Str("s");
  strings.End();
  // Primitive elements have no records or ids of their own, yet must count as values in the same
  // way.
  const std::string ints = StreamBytes()
                               .Header(1)
                               .U8(15)
                               .I32(1)
                               .I32(5)
                               .U8(8)
                               .I32(1)
                               .I32(2)
                               .I32(3)
                               .I32(4)
                               .I32(5)
                               .End()
                               .bytes;
  struct Case {
    const char* name;
    std::string bytes;
    engine::nrbf::ReadLimits limits;
    const char* says;
  };
  // Each case lowers one limit to just below what its stream needs and leaves the other at its
  // default. The last shows that members of a class count as values too.
  const Case cases[] = {
      {"objects", strings.bytes, {.maxObjects = 5}, "more than 5 objects"},
      {"array elements", strings.bytes, {.maxValues = 4}, "more than 4 values"},
      {"primitive elements", ints, {.maxValues = 4}, "more than 4 values"},
      {"members", Valid().End().bytes, {.maxValues = 0}, "more than 0 values"},
  };
  for (const Case& c : cases) {
    auto refused = Reader::Read(c.bytes, c.limits);
    ASSERT_FALSE(refused.ok()) << c.name;
    EXPECT_NE(refused.error->message.find(c.says), std::string::npos)
        << c.name << ": " << refused.error->message;
    // The same bytes pass under the default limits, so the lowered limit alone caused the refusal.
    EXPECT_TRUE(Reader::Read(c.bytes).ok()) << c.name;
  }
}

}  // namespace
