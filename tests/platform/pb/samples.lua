-- Messages shared by the codec and cross-check tests; the cross-check has their text form.
FULL = {
  f_double = -2.25, f_float = 1.5, f_int32 = -123456, f_int64 = -9007199254740991,
  f_uint32 = 4294967295, f_uint64 = 9007199254740991, f_sint32 = -2147483648,
  f_sint64 = -1234567890123, f_fixed32 = 3000000000, f_fixed64 = 2 ^ 52, f_sfixed32 = -5,
  f_sfixed64 = -2 ^ 40, f_bool = true, f_string = "h\0llo", f_bytes = "\255\0\1",
  f_color = "BLUE", f_inner = { id = 1, tag = "one" }, f_stamp = { seconds = 100, nanos = 5 },
  r_int32 = { 1, -2, 300 }, r_double = { 0.5, -1 }, r_sint64 = { -1, 1 },
  r_color = { "GREEN", "NEG", "RED" }, r_string = { "a", "", "c" },
  r_inner = { { id = 2, tag = "" }, { id = 0, tag = "z" } }, r_fixed32 = { 7 }, r_bool = { true, false },
  m_counts = { a = 1, b = 0 }, m_inner = { [5] = { id = 5, tag = "five" } },
  m_names = { [-7] = "minus seven" }, m_flags = { [true] = "BLUE", [false] = "RED" },
  c_code = 9, o_maybe = 0, r_unpacked = { 4, 5 },
}

FULL2 = {
  f_double = 3, f_float = 0.25, f_int32 = -1, f_int64 = -2, f_uint32 = 3, f_uint64 = 4, f_sint32 = -5,
  f_sint64 = -6, f_fixed32 = 7, f_fixed64 = 8, f_sfixed32 = -9, f_sfixed64 = -10, f_bool = false,
  f_string = "", f_bytes = "", f_mood = "CALM", f_required = 0, f_sub = { n = 1 },
  r_plain = { 1, 2 }, r_packed = { 3, -4 }, r_sub = { { n = 5 }, {} }, p_b = "b",
}

EXTREMES = {
  f_int64 = "-9223372036854775808", f_uint64 = "18446744073709551615", f_sint64 = "-9223372036854775808",
  f_fixed64 = "18446744073709551615", f_sfixed64 = "9223372036854775807", f_int32 = -2147483648,
  f_sint32 = 2147483647, f_uint32 = 4294967295, f_sfixed32 = -2147483648,
  r_sint64 = { "9223372036854775807", "-1" }, m_names = { ["-9223372036854775808"] = "min" },
}
