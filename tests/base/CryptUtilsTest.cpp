// Digests: the RFC 1321 MD5 vectors in upper case, and the CRC-32 check value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/CryptUtils.h"

TEST(CryptUtils, Md5OfTheRfcVectors) {
  struct Row {
    const char* text;
    const char* md5;
  };
  // The last two texts have 62 and 80 bytes. MD5 works on blocks of 64 bytes and adds at least 9
  // bytes of padding and length, so these take two blocks, while the shorter ones fit into one.
  for (Row r : {Row{"", "D41D8CD98F00B204E9800998ECF8427E"}, Row{"a", "0CC175B9C0F1B6A831C399E269772661"},
                Row{"abc", "900150983CD24FB0D6963F7D28E17F72"},
                Row{"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
                Row{"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
                Row{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                    "D174AB98D277D9F5A5611C2C9F419D9F"},
                Row{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                    "57EDF4A22BE3C955AC49DA2E2107B67A"}}) {
    EXPECT_EQ(CryptUtils::Md5(std::string(r.text)), r.md5) << '"' << r.text << '"';
    const std::string t = r.text;
    // The byte overload must agree with the string overload on the same content.
    EXPECT_EQ(CryptUtils::Md5(std::vector<std::uint8_t>(t.begin(), t.end())), r.md5);
  }
  // Text goes in as its UTF-8 bytes.
  EXPECT_EQ(CryptUtils::Md5(std::string("通关次数")),
            CryptUtils::Md5(std::vector<std::uint8_t>{0xE9, 0x80, 0x9A, 0xE5, 0x85, 0xB3, 0xE6, 0xAC, 0xA1, 0xE6, 0x95, 0xB0}));
}

TEST(CryptUtils, Crc32CheckValue) {
  const std::string check = "123456789";
  const std::int32_t crc = CryptUtils::CRC32(std::vector<std::uint8_t>(check.begin(), check.end()));
  // The function returns a signed 32-bit value, so it is cast before being compared with the usual
  // unsigned notation. Read as signed, the same bits are -873187034.
  EXPECT_EQ(static_cast<std::uint32_t>(crc), 0xCBF43926u);
  EXPECT_LT(crc, 0);  // the top bit set reads as a negative number
  // Without input the initial value and the final inversion of CRC-32 cancel out to 0.
  EXPECT_EQ(CryptUtils::CRC32(std::vector<std::uint8_t>{}), 0);
}
