// Recognising stored blobs: byte order by the ID, the reversed dialog's choice,
// and the byte totals a file header promises.
#include <gtest/gtest.h>

#include "presetsystem/StoredBlob.h"
#include "tests/presetsystem/BlobBytes.h"

// The expected swap is true exactly when one of the two holds: the layout is Big, or the reversed
// choice is set.
TEST(StoredBlob, ByteOrderFromTheIdAndTheReversedChoice) {
  struct Case {
    Order order;
    bool reverseChoice;
    bool swap;
  };
  const Case cases[] = {
      {Order::Little, false, false},
      {Order::Big, false, true},
      {Order::Little, true, true},  // the reversed dialog forces a swap...
      {Order::Big, true, false},    // ...and suppresses it for a reversed blob
  };
  for (const Case& c : cases) {
    BlobBytes b(c.order);
    // The old head takes five bytes, so the body starts at offset 5 and spans the 24 zero bytes
    // after it.
    b.oldHead(0x21).zeros(24);
    StoredBlob blob;
    ASSERT_EQ(recogniseStoredBlob(b.data(), b.size(), kTestId, c.reverseChoice, StoredBlobSource::File, blob),
              StoredBlobStatus::Recognised);
    EXPECT_EQ(blob.swap, c.swap);
    EXPECT_EQ(blob.kind, 0x21);
    EXPECT_EQ(blob.body, b.data() + 5);
    EXPECT_EQ(blob.bodyLength, 24u);
  }
}

TEST(StoredBlob, ForeignIdIsIgnored) {
  BlobBytes b;
  // This ID matches kTestId in neither byte order, so the blob is reported as foreign rather than
  // refused.
  b.oldHead(0x21, 0x42527A71).zeros(24);
  StoredBlob blob;
  EXPECT_EQ(recogniseStoredBlob(b.data(), b.size(), kTestId, false, StoredBlobSource::RegistryValue, blob),
            StoredBlobStatus::ForeignId);
}

TEST(StoredBlob, IdThatReadsTheSameBothWaysIsNotSwapped) {
  // This value reads the same with its bytes reversed, so both orders match and the recogniser
  // takes no swap.
  const int32_t palindrome = 0x41424241;
  BlobBytes b;
  b.oldHead(0x21, palindrome);
  StoredBlob blob;
  ASSERT_EQ(recogniseStoredBlob(b.data(), b.size(), palindrome, false, StoredBlobSource::File, blob),
            StoredBlobStatus::Recognised);
  EXPECT_FALSE(blob.swap);
}

TEST(StoredBlob, HeaderIsBroughtIntoMachineOrder) {
  BlobBytes b(Order::Big);
  // The Big layout makes swap true, and the header words come back in machine order: count 2,
  // preset 4, total 200. The records start after the 41-byte header.
  b.header(0x38, 2, 4, 200).nameRecord("a", 0).valueRecord(0, 0.5f, 0);
  StoredBlob blob;
  ASSERT_EQ(recogniseStoredBlob(b.data(), b.size(), kTestId, false, StoredBlobSource::File, blob),
            StoredBlobStatus::Recognised);
  EXPECT_TRUE(blob.swap);
  EXPECT_EQ(blob.header.recordCount, 2);
  EXPECT_EQ(blob.header.currentPreset, 4);
  EXPECT_EQ(blob.bodyLength, 200u);
  EXPECT_EQ(blob.body, b.data() + 41);
}

TEST(StoredBlob, FileByteTotalsMustBePresent) {
  // A normal file opened as "endian-reversed": recordBytes 200 reads as
  // 0xC8000000, a negative total; 2888 as 0x480B0000, far past the end.
  for (int32_t recordBytes : {200, 2888}) {
    // With the reversed choice on a Little layout the swap is taken, so the total is read
    // reversed.
    BlobBytes b;
    b.header(0x22, 1, 0, recordBytes).zeros(static_cast<size_t>(recordBytes));
    StoredBlob blob;
    EXPECT_EQ(recogniseStoredBlob(b.data(), b.size(), kTestId, true, StoredBlobSource::File, blob),
              StoredBlobStatus::Refused);
  }
  // A total past the end, a negative one; a smaller one limits the records.
  const struct {
    int32_t recordBytes;
    StoredBlobStatus status;
  } cases[] = {{201, StoredBlobStatus::Refused}, {-1, StoredBlobStatus::Refused}, {168, StoredBlobStatus::Recognised}};
  for (const auto& c : cases) {
    BlobBytes b;
    b.header(0x22, 1, 0, c.recordBytes).zeros(200);
    StoredBlob blob;
    EXPECT_EQ(recogniseStoredBlob(b.data(), b.size(), kTestId, false, StoredBlobSource::File, blob), c.status);
    if (c.status == StoredBlobStatus::Recognised) {
      EXPECT_EQ(blob.bodyLength, 168u);
    }
  }
}

TEST(StoredBlob, RegistryValueRecordsAreEverythingAfterTheHeader) {
  BlobBytes b;
  // For a registry value the header's total of -7 is not used, and bodyLength is every byte after
  // the header.
  b.header(0x22, 1, 0, -7).zeros(100);
  StoredBlob blob;
  ASSERT_EQ(recogniseStoredBlob(b.data(), b.size(), kTestId, false, StoredBlobSource::RegistryValue, blob),
            StoredBlobStatus::Recognised);
  EXPECT_EQ(blob.bodyLength, 100u);
}

TEST(StoredBlob, TooShortForItsKind) {
  // Each length (0, 4 and 40) is shorter than the 41-byte header this kind needs.
  for (size_t length : {0u, 4u, 40u}) {
    BlobBytes b;
    b.header(0x38, 0, 0, 0);
    StoredBlob blob;
    EXPECT_EQ(recogniseStoredBlob(b.data(), length, kTestId, false, StoredBlobSource::RegistryValue, blob),
              StoredBlobStatus::Refused)
        << length;
  }
}
