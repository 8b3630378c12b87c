/*
 * Checks how schemas are loaded, queried, replaced and cleared, and how decode and encode follow
 * those changes. Hand-written schemas make a round trip: schema() encodes Lua tables with the same
 * codec that is being tested, and the bytes go back in through pb.load. Generated .desc files are
 * read from GEN instead. A chunk signals failure by raising, so an empty result from Run means its
 * asserts held. The Lua state is new for each test, so loaded types do not carry over.
 */
#include "tests/platform/pb/PbFixture.h"

namespace {

// schema() encodes with .google.protobuf.FileDescriptorSet, so it works only while the descriptor
// types are loaded; a test that calls pb.clear() without a name has to build its schemas first.
// field() and message() write into the optional table they are given, so one table must not be
// shared between two calls. message() returns a whole file in package x holding a single type,
// which is why type names here look like .x.M.
class PbSchemaTest : public PbFixture {
protected:
    void SetUp() override {
        // Has to come first: it creates L and sets the pb and GEN globals that the chunk below
        // uses.
        PbFixture::SetUp();
        // Schemas written by hand through the descriptor.proto schema itself.
        ASSERT_EQ(Run(R"lua(
          local f = assert(io.open(GEN .. "/descriptor.desc", "rb"))
          DESCRIPTOR_SET = f:read("*a")
          f:close()
          assert(pb.load(DESCRIPTOR_SET))
          function schema(files)
            return pb.encode(".google.protobuf.FileDescriptorSet", { file = files })
          end
          function message(name, fields, extra)
            local m = extra or {}
            m.name = name
            m.field = fields
            return { name = "x.proto", package = "x", syntax = "proto3", message_type = { m } }
          end
          function field(name, number, ftype, more)
            local f = more or {}
            f.name, f.number, f.type, f.label = name, number, ftype, f.label or "LABEL_OPTIONAL"
            return f
          end
        )lua"),
                  "");
    }
};

// A successful load returns true and the 1-based position just past the last byte, hence #data +
// 1. Type names are accepted with or without the leading dot but are reported with it. Lookups of
// unknown types, enum names or enum numbers give nil and do not raise.
TEST_F(PbSchemaTest, LoadsProtocDescriptorSetAndAnswersTypeQueries) {
    // pb.enum works in both directions: "BLUE" gives 2 and -3 gives "NEG". The synthetic entry
    // type of a map field is reported as kind "map", not "message", and pb.types also walks nested
    // types such as .t2.Old.Sub.
    EXPECT_EQ(Run(R"lua(
      local f = assert(io.open(GEN .. "/all.desc", "rb"))
      local data = f:read("*a")
      f:close()
      local ok, pos = pb.load(data)
      assert(ok == true and pos == #data + 1, tostring(pos))

      local name, base, kind = pb.type("t3.All")
      assert(name == ".t3.All" and base == "All" and kind == "message")
      assert(select(3, pb.type(".t3.Color")) == "enum")
      assert(select(3, pb.type(".t3.All.MCountsEntry")) == "map")
      assert(pb.type(".t3.Missing") == nil)

      local seen = {}
      for n, b, k in pb.types() do seen[n] = k end
      assert(seen[".common.Stamp"] == "message" and seen[".t2.Mood"] == "enum" and seen[".t2.Old.Sub"] == "message")

      assert(pb.enum("t3.Color", "BLUE") == 2)
      assert(pb.enum("t3.Color", -3) == "NEG")
      assert(pb.enum("t3.Color", "PINK") == nil and pb.enum("t3.Color", 9) == nil)
      assert(pb.enum("t3.Missing", 1) == nil)
    )lua"),
              "");
}

TEST_F(PbSchemaTest, FieldQueriesGiveNumberTypeDefaultLabelAndOneof) {
    // The label tells packed from plain repeated fields, so "packed" stands in place of
    // "repeated". Defaults come back as text: f_int32 gives the string "-42", not a number. The
    // "id1,tag2" check also fixes the order in which pb.fields walks the fields.
    EXPECT_EQ(Run(R"lua(
      loadgen("all.desc")
      local function info(t, f) return table.concat({ tostring((pb.field(t, f))), select(2, pb.field(t, f)) }, "|") end
      -- name, number, type, default, label, oneof name, oneof index
      local cases = {
        { "t3.All", "f_color", "f_color|16|.t3.Color" },
        { "t3.All", 14, "f_string|14|string" },
        { "t3.All", "r_int32", "r_int32|20|int32" },
        { "t2.Old", "f_int32", "f_int32|3|int32" },
        { "t2.Old", "f_required", "f_required|17|int32" },
      }
      for _, c in ipairs(cases) do
        local got = table.concat({ pb.field(c[1], c[2]) }, "|", 1, 3)
        assert(got == c[3], got)
      end
      assert(select(5, pb.field("t3.All", "r_int32")) == "packed")
      assert(select(5, pb.field("t3.All", "r_unpacked")) == "repeated")
      assert(select(5, pb.field("t2.Old", "r_plain")) == "repeated")
      assert(select(5, pb.field("t2.Old", "r_packed")) == "packed")
      assert(select(5, pb.field("t2.Old", "f_required")) == "required")
      assert(select(4, pb.field("t2.Old", "f_string")) == "hi" and select(4, pb.field("t2.Old", "f_int32")) == "-42")
      local _, _, _, _, _, oneof, index = pb.field("t3.All", "c_code")
      assert(oneof == "choice" and index == 1)
      assert(pb.field("t3.All", "nope") == nil and pb.field("t3.Missing", "x") == nil)

      local names = {}
      for n, number in pb.fields("t3.Inner") do names[#names + 1] = n .. number end
      assert(table.concat(names, ",") == "id1,tag2")
    )lua"),
              "");
}

// The stamp field is assembled by hand because pb.encode raises for a field whose message type is
// not loaded. The key 18 * 8 + 2 = 146 means field 18 with wire type 2 (length-delimited); the
// payload is the two bytes 8 and 7, meaning field 1 as a varint with value 7.
TEST_F(PbSchemaTest, LoadsAddUpAndFillTypesNamedBeforeTheyWereLoaded) {
    // Decoding is more lenient than encoding here: the unresolved field is skipped without an
    // error. Once common.desc is loaded, the same bytes give seconds = 7 and a default nanos of 0,
    // although all3_only.desc is not loaded a second time. The reference from t3.All therefore has
    // to be resolved by a later load.
    EXPECT_EQ(Run(R"lua(
      loadgen("all3_only.desc")
      local stamp = pb.encode("t3.All", {}) .. pb.pack("v", 18 * 8 + 2) .. pb.pack("s", pb.pack("vv", 8, 7))
      local t = pb.decode("t3.All", stamp)
      assert(t.f_stamp == nil, "a type not loaded yet is skipped")
      local ok, err = pcall(pb.encode, "t3.All", { f_stamp = { seconds = 1 } })
      assert(not ok and err:find("f_stamp"), err)

      loadgen("common.desc")
      t = pb.decode("t3.All", stamp)
      assert(t.f_stamp.seconds == 7 and t.f_stamp.nanos == 0)
    )lua"),
              "");
}

// x.N refers to x.M by name and is loaded just once. After x.M is loaded again with a string
// field, messages of x.N must use the new definition, so "five" survives the round trip where only
// an integer fitted before.
TEST_F(PbSchemaTest, ReloadReplacesTypesAndClearDropsThem) {
    // Clearing x.M leaves x.N in place with an unresolved field. The bytes 10 3 10 1 65 hold field
    // 1 with a three-byte payload, itself field 1 with the string "A"; with no x.M to decode it
    // the field is skipped and m is nil. pb.clear() without a name drops everything, so the
    // iterator from pb.types() ends at once.
    EXPECT_EQ(Run(R"lua(
      local first = schema({ {
        name = "x.proto", package = "x", syntax = "proto3",
        message_type = {
          { name = "M", field = { field("a", 1, "TYPE_INT32") } },
          { name = "N", field = { field("m", 1, "TYPE_MESSAGE", { type_name = ".x.M" }) } },
        } } })
      assert(pb.load(first))
      assert(pb.decode("x.N", pb.encode("x.N", { m = { a = 5 } })).m.a == 5)

      assert(pb.load(schema({ message("M", { field("a", 1, "TYPE_STRING") }) })))
      assert(select(3, pb.field("x.M", "a")) == "string")
      assert(pb.decode("x.N", pb.encode("x.N", { m = { a = "five" } })).m.a == "five")

      pb.clear("x.M")
      assert(pb.type("x.M") == nil and pb.type("x.N") ~= nil)
      local ok, err = pcall(pb.encode, "x.M", {})
      assert(not ok and err:find("x.M"), err)
      assert(pb.decode("x.N", "\10\3\10\1\65").m == nil)

      pb.clear()
      assert(pb.type("x.N") == nil and pb.types()() == nil)
    )lua"),
              "");
}

// A finalizer may run inside any allocation of a decode or an encode; one that loads or
// clears schemas then must not change the types under the codec.
TEST_F(PbSchemaTest, SchemasStayPutWhileAMessageIsDecodedOrEncoded) {
    // Three schema changes are tried against two codecs, six runs in all, and in each the
    // finalizer must run once and be refused once. The refusal is an error caught by the pcall
    // inside finalize, so the codec can go on and finish with a valid result. The last part makes
    // both codecs fail: "\255" is a varint whose next byte never comes, and { s = { {} } } has a
    // table where a string belongs. pb.clear must work again afterwards, so a codec has to lift
    // its block on the failing path as well.
    EXPECT_EQ(Run(R"lua(
      assert(pb.load(schema({ message("M", {
        field("s", 1, "TYPE_STRING", { label = "LABEL_REPEATED" }),
        field("m", 2, "TYPE_MESSAGE", { type_name = ".x.M", label = "LABEL_REPEATED" }) }) })))
      local items = {}
      for i = 1, 300 do items[i] = "item" .. i end
      local message = { s = items, m = { { s = items }, { s = items } } }
      local data = pb.encode("x.M", message)
      for _, call in ipairs({ function() pb.clear() end, function() pb.clear("x.M") end,
                              function() pb.load(DESCRIPTOR_SET) end }) do
        for _, codec in ipairs({ function() return #pb.decode("x.M", data).m[2].s end,
                                 function() return #pb.encode("x.M", message) end }) do
          local ran, refused = 0, 0
          local function finalize()
            ran = ran + 1
            if not pcall(call) then refused = refused + 1 end
          end
          -- From here every allocation steps the collector through a whole cycle, finalizers
          -- too: the first inside the codec finds the proxy unreachable.
          collectgarbage("setpause", 0)
          collectgarbage("setstepmul", 100000)
          collectgarbage("collect")
          local p = newproxy(true)
          getmetatable(p).__gc = finalize
          p = nil
          local ok, result = pcall(codec)
          collectgarbage("setpause", 200)
          collectgarbage("setstepmul", 200)
          assert(ran == 1 and refused == 1, ran .. " " .. refused)
          assert(ok and result > 0, tostring(result))
          assert(pb.type("x.M") ~= nil)
        end
      end
      -- Outside a codec they work as before, also after codecs that failed.
      assert(not pcall(pb.decode, "x.M", "\255"))
      assert(not pcall(pb.encode, "x.M", { s = { {} } }))
      pb.clear("x.M")
      assert(pb.type("x.M") == nil)
    )lua"),
              "");
}

// New tables are built one way for messages of plain field names and at most 64 fields, and
// field by field otherwise; a table passed in is always filled field by field.
TEST_F(PbSchemaTest, DecodingGivesTheSameTablesForEveryShapeOfMessage) {
    // Wide has 70 fields, above the limit of 64; Words uses Lua keywords as field names; Odd has
    // names with a dash and a quote. check() decodes into a new table and into a given empty one,
    // and both must match. Scalars not in the data get their defaults (f69 is 69 * 3 = 207, the
    // omitted f70 is 0), while an absent message field gets no key at all. In the merge cases the
    // second sub adds its own field and must not reset the one set by the first.
    EXPECT_EQ(Run(R"lua(
      local wide = {}
      for i = 1, 70 do wide[i] = field("f" .. i, i, "TYPE_INT32") end
      assert(pb.load(schema({ {
        name = "x.proto", package = "x", syntax = "proto3",
        message_type = {
          { name = "Wide", field = wide },
          { name = "Words", field = { field("end", 1, "TYPE_INT32"), field("function", 2, "TYPE_STRING"),
                                      field("sub", 3, "TYPE_MESSAGE", { type_name = ".x.Words" }) } },
          { name = "Odd", field = { field("a-b", 1, "TYPE_INT32"), field('q"t', 2, "TYPE_BOOL"),
                                    field("sub", 3, "TYPE_MESSAGE", { type_name = ".x.Odd" }) } },
        } } })))
      local function check(name, data, want)
        check_same(pb.decode(name, data), want)
        check_same(pb.decode(name, data, {}), want)
      end

      local values = {}
      for i = 1, 70 do values["f" .. i] = i * 3 end
      check("x.Wide", pb.encode("x.Wide", values), values)
      values.f70 = nil
      local t = pb.decode("x.Wide", pb.encode("x.Wide", values))
      assert(t.f69 == 207 and t.f70 == 0)

      -- A message met twice merges into the first.
      check("x.Words", pb.encode("x.Words", { ["end"] = 7, sub = { ["end"] = 1 } })
                       .. pb.encode("x.Words", { sub = { ["function"] = "f" } }),
            { ["end"] = 7, ["function"] = "", sub = { ["end"] = 1, ["function"] = "f" } })
      check("x.Odd", pb.encode("x.Odd", { ["a-b"] = 7, sub = { ["a-b"] = 1 } })
                     .. pb.encode("x.Odd", { sub = { ['q"t'] = true } }),
            { ["a-b"] = 7, ['q"t'] = false, sub = { ["a-b"] = 1, ['q"t'] = true } })
    )lua"),
              "");
}

// Every fifth entry is {}, which encodes as a message of zero length and must still take its place
// in the list. full() adds the defaults that decoding supplies, so entry 5 is expected as { a = 0,
// b = "" }. In the split data entries 1 to 3 come before field n and 4 to 20 after it, and all 20
// must end up in one array. With no entries in the data the key is absent, not an empty table.
TEST_F(PbSchemaTest, RepeatedMessagesKeepTheirOrderHoweverTheyArrive) {
    // The guard's __newindex raises, so appending through the metatable would fail the test; the
    // given array must end up with 1 + 40 = 41 elements. Loading Entry again renames field 2 from
    // b to c, and the same bytes then give { a = 2, c = "e2" }. With use_default_metatable,
    // defaults are not stored in the table: rawget finds no a in entry 5, while a normal read of c
    // gives "".
    EXPECT_EQ(Run(R"lua(
      assert(pb.load(schema({ {
        name = "x.proto", package = "x", syntax = "proto3",
        message_type = {
          { name = "Entry", field = { field("a", 1, "TYPE_INT32"), field("b", 2, "TYPE_STRING") } },
          { name = "List", field = { field("entries", 1, "TYPE_MESSAGE", { type_name = ".x.Entry", label = "LABEL_REPEATED" }),
                                     field("n", 2, "TYPE_INT32") } },
        } } })))
      local function entries(from, to)
        local list = {}
        for i = from, to do list[#list + 1] = i % 5 == 0 and {} or { a = i, b = "e" .. i } end
        return list
      end
      local function full(list)
        local out = {}
        for i, e in ipairs(list) do out[i] = { a = e.a or 0, b = e.b or "" } end
        return out
      end
      local long = entries(1, 40)
      -- Runs split by another field, and a run cut short by the end of the data.
      local split = pb.encode("x.List", { entries = entries(1, 3) }) .. pb.encode("x.List", { n = 9 })
                    .. pb.encode("x.List", { entries = entries(4, 20) })
      local cases = {
        { pb.encode("x.List", { entries = long }), { entries = full(long), n = 0 } },
        { split, { entries = full(entries(1, 20)), n = 9 } },
        { pb.encode("x.List", { n = 1 }), { n = 1 } },
      }
      for i, case in ipairs(cases) do
        check_same(pb.decode("x.List", case[1]), case[2])
        check_same(pb.decode("x.List", case[1], {}), case[2])
      end

      -- A given array keeps what it holds and takes the new messages after it, raw.
      local guard = { __newindex = function() error("not raw") end }
      for _, given in ipairs({ { { b = "kept" } }, setmetatable({ { b = "kept" } }, guard) }) do
        local t = pb.decode("x.List", cases[1][1], { entries = given })
        assert(t.entries == given and #given == 41 and given[1].b == "kept")
        check_same({ unpack(given, 2) }, full(long))
      end

      -- A type loaded again builds its messages with its new fields.
      assert(pb.load(schema({ message("Entry", { field("a", 1, "TYPE_INT32"), field("c", 2, "TYPE_STRING") }) })))
      check_same(pb.decode("x.List", cases[1][1]).entries[2], { a = 2, c = "e2" })

      pb.option("use_default_metatable")
      local t = pb.decode("x.List", cases[1][1])
      for i = 1, 40 do
        local e = t.entries[i]
        assert(getmetatable(e) and e.a == (long[i].a or 0), i)
      end
      assert(rawget(t.entries[5], "a") == nil and t.entries[5].c == "")
    )lua"),
              "");
}

// Bad input makes pb.load return false and a position; it must not raise. A load is all or
// nothing: x.M may not exist after a failed one, even where the error sits in a later field than
// the first. The cases share one state and pairs gives no fixed order, so any type left behind
// would also upset the cases after it. t3.All, loaded earlier, has to survive them all.
TEST_F(PbSchemaTest, MalformedSchemasReturnFalseAndChangeNothing) {
    // 536870912 is 2^29, one above the highest field number. The raw strings break the wire
    // format: 10 50 announces 50 bytes where two follow, 11 opens a group for field 1 that nothing
    // closes, and 12 closes one that was never opened. In 10 2 32 1 the key 32 = 4 * 8 + 0 gives
    // message_type, field 4 of a file, as a varint instead of a length-delimited value. The last
    // varint runs past the ten bytes a varint may take.
    EXPECT_EQ(Run(R"lua(
      loadgen("all.desc")
      local bad = {
        number_zero = schema({ message("M", { field("f", 0, "TYPE_INT32") }) }),
        number_too_big = schema({ message("M", { field("f", 536870912, "TYPE_INT32") }) }),
        duplicate_number = schema({ message("M", { field("f", 1, "TYPE_INT32"), field("g", 1, "TYPE_INT32") }) }),
        duplicate_name = schema({ message("M", { field("f", 1, "TYPE_INT32"), field("f", 2, "TYPE_INT32") }) }),
        oneof_out_of_range = schema({ message("M", { field("f", 1, "TYPE_INT32", { oneof_index = 2 }) }) }),
        bad_label = schema({ message("M", { field("f", 1, "TYPE_INT32", { label = 9 }) }) }),
        bad_type = schema({ message("M", { field("f", 1, 40) }) }),
        message_without_type_name = schema({ message("M", { field("f", 1, "TYPE_MESSAGE") }) }),
        untyped_unknown_target = schema({ message("M", { { name = "f", number = 1, type_name = ".x.Nowhere" } }) }),
        nameless_message = schema({ message("", { field("f", 1, "TYPE_INT32") }) }),
        map_entry_without_value = schema({ message("M", { field("key", 1, "TYPE_INT32") },
                                                   { options = { map_entry = true } }) }),
        truncated_length = "\10\50\10\1",
        field_zero_tag = "\0\1",
        unterminated_group = "\11\8\1",
        stray_end_group = "\12",
        message_with_wrong_wire_type = "\10\2\32\1",
        overlong_varint = "\8\255\255\255\255\255\255\255\255\255\255\1",
      }
      for what, data in pairs(bad) do
        local ok, pos = pb.load(data)
        assert(ok == false and type(pos) == "number", what)
        assert(pb.type("x.M") == nil, what)
      end
      assert(pb.type("t3.All") ~= nil)
    )lua"),
              "");
}

// Cuts the file after 0, 1, 2 and so on up to #data - 1 bytes. A cut may fall between two files
// and leave a well-formed set, so either boolean is accepted; what matters is that nothing is
// raised and that the position is at most i + 1, just past the prefix. The full load at the end
// must succeed on top of whatever the prefixes left loaded.
TEST_F(PbSchemaTest, EveryTruncationOfARealSchemaIsHandled) {
    EXPECT_EQ(Run(R"lua(
      local f = assert(io.open(GEN .. "/all.desc", "rb"))
      local data = f:read("*a")
      f:close()
      for i = 0, #data - 1 do
        local ok, res, pos = pcall(pb.load, data:sub(1, i))
        assert(ok and type(res) == "boolean" and pos <= i + 1, "prefix " .. i)
      end
      local ok = pb.load(data)
      assert(ok)
    )lua"),
              "");
}

// A file that cannot be opened gives false and a message holding the path, without raising. The
// dash in the search pattern is escaped because a bare one is a repetition operator in Lua
// patterns.
TEST_F(PbSchemaTest, LoadFileOfMissingFileFails) {
    EXPECT_EQ(Run(R"lua(
      local ok, err = pb.loadfile(GEN .. "/no-such.desc")
      assert(ok == false and err:find("no%-such"))
    )lua"),
              "");
}

}  // namespace
