#include "codec/hex_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace codec {
namespace {

using ::testing::ElementsAreArray;

Bytes B(std::initializer_list<int> values) {
  Bytes bytes;
  for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
  return bytes;
}

TEST(BytesToHexText, WritesTwoUppercaseDigitsPerByte) {
  EXPECT_EQ(BytesToHexText(B({0x00, 0x0A, 0xAB, 0xFF})), "000AABFF");
  EXPECT_EQ(BytesToHexText(Bytes{}), "");
}

struct DecodeCase {
  const char* name;
  std::string text;
  Bytes strict;   // HexTextToBytes
  Bytes lenient;  // HexPairsToBytes
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, StrictAndLenientDecoders) {
  const DecodeCase& c = GetParam();
  EXPECT_THAT(HexTextToBytes(c.text), ElementsAreArray(c.strict));
  EXPECT_THAT(HexPairsToBytes(c.text), ElementsAreArray(c.lenient));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTest,
    ::testing::Values(DecodeCase{"Empty", "", {}, {}},
                      DecodeCase{"OddLength", "AB7", B({0x0A, 0xB7}), B({0xAB, 0x07})},
                      DecodeCase{"NoDigitPair", "ZZ12", {}, B({0x00, 0x12})},
                      DecodeCase{"OneDigitPairs", "1ZZ1", {}, B({0x01, 0x01})},
                      DecodeCase{"LowercaseAndSpace", "0a bC", B({0x0A, 0xBC}),
                                 B({0x0A, 0x0B, 0x0C})},
                      DecodeCase{"BadDigitDiscardsAll", "12G4", {}, B({0x12, 0x04})},
                      DecodeCase{"LineBreak", "1234\n", {}, B({0x12, 0x34, 0x00})},
                      DecodeCase{"Tab", "12\t4", {}, B({0x12, 0x04})},
                      DecodeCase{"SpacesOnly", "   ", {}, B({0x00, 0x00})},
                      DecodeCase{"FullWidthSpace",
                                 "AB\xA1\xA1"
                                 "CD",
                                 B({0xAB, 0xCD}), B({0xAB, 0x00, 0xCD})},
                      DecodeCase{"SpaceMakesOddCount", "A BC", B({0x0A, 0xBC}), B({0x0A, 0xBC})},
                      DecodeCase{"LoneA1",
                                 "AB\xA1"
                                 "1",
                                 {},
                                 B({0xAB, 0x01})},
                      DecodeCase{"GbkCharacter",
                                 "\xCE\xE4"
                                 "12",
                                 {},
                                 B({0x00, 0x12})}),
    [](const auto& row) { return std::string(row.param.name); });

struct IntegerCase {
  const char* name;
  std::string text;
  std::uint64_t value;
};

class HexTextToIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(HexTextToIntegerTest, ReadsTheLastSixteenDigits) {
  EXPECT_EQ(HexTextToInteger(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HexTextToIntegerTest,
    ::testing::Values(IntegerCase{"Thousand", "000003E8", 1000},
                      IntegerCase{"Lowercase", "ff", 255}, IntegerCase{"Empty", "", 0},
                      IntegerCase{"NoDigits", "xyz!", 0},
                      IntegerCase{"TwentyDigits", "123456789ABCDEF01234", 0x56789ABCDEF01234},
                      IntegerCase{"AllOnes32", "FFFFFFFF", 4294967295u},
                      IntegerCase{"SkipsOthers", "12 34", 0x1234},
                      IntegerCase{"SixteenAfterSkips", "9-FFFF FFFF FFFF FFFF",
                                  0xFFFFFFFFFFFFFFFF}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Hex8AndIntegerToHexText, EdgeValues) {
  EXPECT_EQ(Hex8(0), "00000000");
  EXPECT_EQ(Hex8(4294967295u), "FFFFFFFF");
  EXPECT_EQ(Hex8(255), "000000FF");
  EXPECT_EQ(IntegerToHexText(255, true), "000000FF");
  EXPECT_EQ(IntegerToHexText(255, false), "FF");
  EXPECT_EQ(IntegerToHexText(0, false), "");
  EXPECT_EQ(IntegerToHexText(0, true), "00000000");
  EXPECT_EQ(IntegerToHexText((std::int64_t{1} << 32) + 255, true), "00000001000000FF");
  EXPECT_EQ(IntegerToHexText((std::int64_t{1} << 32) + 255, false), "1000000FF");
  EXPECT_EQ(IntegerToHexText(std::int64_t{std::int32_t{-1}}, true), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(IntegerToHexText(2147483647, true), "7FFFFFFF");
}

TEST(SwapHexByteOrder, FourAndEightCharacterFieldsAndOtherLengths) {
  EXPECT_EQ(SwapHexByteOrder("E8030000"), "000003E8");
  EXPECT_EQ(SwapHexByteOrder("AABBCCDD"), "DDCCBBAA");
  EXPECT_EQ(SwapHexByteOrder("AB12"), "12AB");
  EXPECT_EQ(SwapHexByteOrder("AB"), "ABAB");
  EXPECT_EQ(SwapHexByteOrder("AABBCC"), "CCAA");
  EXPECT_EQ(SwapHexByteOrder("0123456789ABCDEF"), "EF01");
  EXPECT_EQ(SwapHexByteOrder("A"), "AA");
  EXPECT_EQ(SwapHexByteOrder(""), "");
}

TEST(RoundTrip, ArbitraryBytesComeBackThroughBothDecoders) {
  std::mt19937 random(20261212);
  for (std::size_t size : {0u, 1u, 2u, 3u, 255u, 4096u, 4097u, 100000u}) {
    Bytes bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    const HexText text = BytesToHexText(bytes);
    ASSERT_EQ(text.size(), 2 * size);
    EXPECT_EQ(HexTextToBytes(text), bytes) << size;
    EXPECT_EQ(HexPairsToBytes(text), bytes) << size;
  }
}

TEST(EventPump, CalledAfterEveryStrideIncludingTheLastPartialOne) {
  const Bytes bytes(10, 0x5A);
  int calls = 0;
  const EventPump everyByte{[&] { ++calls; }, 1};
  EXPECT_EQ(BytesToHexText(bytes, everyByte), "5A5A5A5A5A5A5A5A5A5A");
  EXPECT_EQ(calls, 10);

  calls = 0;
  const EventPump everyFour{[&] { ++calls; }, 4};
  EXPECT_EQ(HexPairsToBytes("5A5A5A5A5A5A5A5A5A5A5", everyFour), [] {
    Bytes expected(10, 0x5A);
    expected.push_back(0x05);
    return expected;
  }());
  EXPECT_EQ(calls, 3);  // after bytes 4, 8 and 11

  calls = 0;
  EXPECT_EQ(BytesToHexText(Bytes{}, everyByte), "");
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace codec
