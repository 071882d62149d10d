#include "platform/music/ContentDigest.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <string_view>
#include <vector>

namespace {

uint64_t DigestOf(std::string_view text) {
    ContentDigest digest;
    digest.Add(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    return digest.Value();
}

// The published values of the XXH64 digest with seed 0: the lanes, the stripe merge and each
// tail step are those of the algorithm, whose spread of values is known. The longer texts pass
// through a stripe of four lanes, then tails of 4 and 3 bytes (39 bytes) and of 8 and 4 (44).
TEST(ContentDigestTest, GivesThePublishedValues) {
    EXPECT_EQ(DigestOf(""), 0xef46db3751d8e999ull);
    EXPECT_EQ(DigestOf("a"), 0xd24ec4f1a98c6e5bull);
    EXPECT_EQ(DigestOf("abc"), 0x44bc2cf5ad770999ull);
    EXPECT_EQ(DigestOf("Nobody inspects the spammish repetition"), 0xfbcea83c8a378bf1ull);
    EXPECT_EQ(DigestOf("The quick brown fox jumps over the lazy dog."), 0x44ad33705751ad73ull);
}

// Bytes given in pieces of any size digest as the same bytes given at once: a file is read in
// pieces, and a block's digest is made of its header, index and samples.
TEST(ContentDigestTest, BytesInPiecesDigestAsWhole) {
    std::vector<uint8_t> bytes(100);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    ContentDigest whole;
    whole.Add(bytes);
    for (std::size_t first = 0; first <= bytes.size(); ++first) {
        for (std::size_t second = first; second <= bytes.size(); second += 7) {
            ContentDigest pieces;
            pieces.Add(std::span(bytes).subspan(0, first));
            pieces.Add(std::span(bytes).subspan(first, second - first));
            pieces.Add(std::span(bytes).subspan(second));
            ASSERT_EQ(pieces.Value(), whole.Value()) << first << " " << second;
        }
    }
}

TEST(ContentDigestTest, AFileDigestsAsItsContentOrNotAtAll) {
    TempFolder folder;
    std::vector<uint8_t> bytes(600'000);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 31 >> 3);
    }
    std::ofstream(folder / "file", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    ContentDigest digest;
    digest.Add(bytes);
    EXPECT_EQ(ContentDigest::OfFile((folder / "file").string()), digest.Value());
    EXPECT_EQ(ContentDigest::OfFile((folder / "none").string()), std::nullopt);
    EXPECT_EQ(ContentDigest::OfFile(folder.Path().string()), std::nullopt) << "a folder";
}

} // namespace
