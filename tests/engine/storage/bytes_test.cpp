/*
 * Checks digests, base64 and gzip against known results, round trips and damaged input.
 */
#include <gtest/gtest.h>

#include "engine/core/crypto.h"
#include "engine/core/encoding.h"
#include "engine/core/gzip.h"

namespace Brackenhold::Testing {
namespace {

TEST(Bytes, DigestsMatchThePublishedVectors) {
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Bytes, Base64RoundTripsAndRefusesOtherText) {
  // These two bytes give the sextets 62, 63 and 60, so they cover both characters on which the
  // alphabets differ, and the padding the URL form omits.
  EXPECT_EQ(ToBase64("\xfb\xff"), "+/8=");
  EXPECT_EQ(ToBase64Url("\xfb\xff"), "-_8");
  // Sizes 0 to 6 cover every remainder by three, and so every padding length.
  for (std::size_t size = 0; size < 7; ++size) {
    const std::string bytes = SecureRandomBytes(size);
    EXPECT_EQ(FromBase64(ToBase64(bytes)), bytes);
    EXPECT_EQ(FromBase64Url(ToBase64Url(bytes)), bytes);
  }
  for (const char* bad : {"A", "AB=C", "====", "AB C", "A===", "é=="})
    EXPECT_EQ(FromBase64Url(bad), std::nullopt) << bad;
}

TEST(Bytes, GunzipStopsAtItsBoundAndAtDamage) {
  const std::string plain(100'000, 'a');
  const std::string packed = Gzip(plain);
  EXPECT_EQ(Gunzip(packed, plain.size()), plain);
  // Joined gzip members unpack as one text, and the bound of 6 is for their sum, 3 + 3.
  EXPECT_EQ(Gunzip(Gzip("one") + Gzip("two"), 6), "onetwo");
  EXPECT_THROW(Gunzip(packed, plain.size() - 1), GzipTooLarge);

  std::string wrongSum = packed;
  // The last eight bytes are the checksum and then the length, four each, so this flips a bit of
  // the checksum.
  wrongSum[packed.size() - 6] ^= 1;
  for (const std::string& bad : {wrongSum, packed.substr(0, packed.size() - 1), plain, std::string()}) {
    EXPECT_THROW(Gunzip(bad, plain.size()), GzipError);
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
