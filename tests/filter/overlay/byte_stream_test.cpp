// The stream that GDI+ decodes from: it reads and seeks as a file does, and stays within its bytes whatever
// a decoder asks of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "overlay/byte_stream.h"

namespace lumaveil::test {
namespace {

// Each digit is its own position, so what a read returns also shows where it began.
constexpr std::string_view kBytes = "0123456789";

// Copies the text without a terminating null into an array that the stream then owns.
OwnedByteStream Holding(std::string_view text) {
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[text.size()]);
  std::memcpy(bytes.get(), text.data(), text.size());
  return ByteStream::Make(std::move(bytes), text.size());
}

LARGE_INTEGER Distance(int64_t value) {
  LARGE_INTEGER distance;
  distance.QuadPart = value;
  return distance;
}

// A move of 0 from the current position reports it and leaves it as it is.
uint64_t PositionOf(IStream* stream) {
  ULARGE_INTEGER position{};
  EXPECT_EQ(stream->Seek(Distance(0), STREAM_SEEK_CUR, &position), S_OK);
  return position.QuadPart;
}

// Protection applies to whole pages, so the tests below place their boundaries by this size.
size_t PageSize() {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  return system.dwPageSize;
}

// GoogleTest makes the fixture anew for each test, so no position or forgotten content carries
// over.
class Stream : public testing::Test {
 protected:
  OwnedByteStream stream = Holding(kBytes);
};

TEST_F(Stream, ReadsAsAFileDoesAndNothingPastItsEnd) {
  // S_OK means that all the wanted bytes came, and S_FALSE that fewer did. From 8, a read of 4
  // gets "89", counts 2 and ends at 10. Asking for nothing succeeds, and a start far past the end
  // gives no bytes and does not move.
  const struct {
    int64_t position;
    ULONG wanted;
    HRESULT status;
    std::string_view bytes;
  } cases[] = {
      {0, 4, S_OK, "0123"},         {6, 4, S_OK, "6789"}, {8, 4, S_FALSE, "89"},    {10, 4, S_FALSE, ""},
      {0x7ffffff0, 4, S_FALSE, ""}, {3, 0, S_OK, ""},     {0, 64, S_FALSE, kBytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wanted << " bytes at " << c.position);
    ASSERT_EQ(stream->Seek(Distance(c.position), STREAM_SEEK_SET, nullptr), S_OK);
    // As long as the largest read asked for. The dashes left after the counted bytes show that
    // nothing was written beyond them.
    std::string into(64, '-');
    // No case reads this many, so a count that Read failed to set would show.
    ULONG read = 12345;
    EXPECT_EQ(stream->Read(into.data(), c.wanted, &read), c.status);
    EXPECT_EQ(into.substr(0, read), c.bytes);
    EXPECT_EQ(into.substr(read), std::string(64 - read, '-'));
    EXPECT_EQ(PositionOf(stream.get()), c.position + read);
  }
}

TEST_F(Stream, SeeksAsAFileDoesPastTheEndButNotBeforeTheStart) {
  constexpr HRESULT kNegative = HRESULT_FROM_WIN32(ERROR_NEGATIVE_SEEK);
  constexpr int64_t kFarthest = std::numeric_limits<int64_t>::max();
  // Each case starts at 3, and a refused one must leave the position there. From the end, -3
  // reaches 10 - 3 = 7, while -11 would reach -1. The farthest move from the end overflows 64 bits
  // and has a status of its own, as has 3, which is none of the three origins.
  const struct {
    int64_t move;
    DWORD origin;
    HRESULT status;
    uint64_t position;  // From 3.
  } cases[] = {
      {7, STREAM_SEEK_SET, S_OK, 7},
      {-1, STREAM_SEEK_SET, kNegative, 3},
      {-3, STREAM_SEEK_CUR, S_OK, 0},
      {-4, STREAM_SEEK_CUR, kNegative, 3},
      {100, STREAM_SEEK_CUR, S_OK, 103},
      {-3, STREAM_SEEK_END, S_OK, 7},
      {-11, STREAM_SEEK_END, kNegative, 3},
      {std::numeric_limits<int64_t>::min(), STREAM_SEEK_END, kNegative, 3},
      {kFarthest, STREAM_SEEK_SET, S_OK, kFarthest},
      {kFarthest, STREAM_SEEK_END, STG_E_INVALIDFUNCTION, 3},
      {0, 3, STG_E_INVALIDFUNCTION, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.move << " from origin " << c.origin);
    ASSERT_EQ(stream->Seek(Distance(3), STREAM_SEEK_SET, nullptr), S_OK);
    ULARGE_INTEGER reached{};
    EXPECT_EQ(stream->Seek(Distance(c.move), c.origin, &reached), c.status);
    // What a refused seek reports is left open; only the position that it leaves is checked,
    // below.
    if (c.status == S_OK) {
      EXPECT_EQ(reached.QuadPart, c.position);
    }
    EXPECT_EQ(PositionOf(stream.get()), c.position);
  }
}

// Write faults, as the system raises them before any handler of a frame sees them.
class WriteFaults {
 public:
  // The 1 puts Count ahead of the other vectored handlers. A new object sets the shared count back
  // to 0, so only one should live at a time.
  WriteFaults() : handler(AddVectoredExceptionHandler(1, Count)) { count = 0; }
  // A copy would remove the same handler a second time.
  WriteFaults(const WriteFaults&) = delete;
  ~WriteFaults() { RemoveVectoredExceptionHandler(handler); }

  static inline int count = 0;

 private:
  static LONG CALLBACK Count(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    // For an access violation the first parameter tells the kind of access: 0 is a read and 1 a
    // write. The search goes on afterwards, so the fault is counted but still reaches the handler
    // meant for it.
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record.ExceptionInformation[0] == 1) ++count;
    return EXCEPTION_CONTINUE_SEARCH;
  }

  void* handler;
};

// As a decoder asks when a damaged file's tag claims 4 GB and its block was sized by a count that overflowed.
TEST_F(Stream, CopiesNothingIntoMemoryThatCannotTakeAllThatIsAskedFor) {
  const size_t page = PageSize();
  // Three pages side by side: the first is made writable, the second stays reserved without
  // memory, and the third is made read-only.
  auto* const pages = static_cast<char*>(VirtualAlloc(nullptr, 3 * page, MEM_RESERVE, PAGE_NOACCESS));
  ASSERT_TRUE(pages);
  ASSERT_TRUE(VirtualAlloc(pages, page, MEM_COMMIT, PAGE_READWRITE));
  ASSERT_TRUE(VirtualAlloc(pages + 2 * page, page, MEM_COMMIT, PAGE_READONLY));
  std::memset(pages, '-', page);
  // In the first two cases just four bytes fit before the reserved page. They must not be filled
  // either: a read that does not fit gives nothing, not a part.
  const struct {
    const char* destination;
    char* start;
    ULONG wanted;
  } cases[] = {
      {"reaching a page that is only reserved", pages + page - 4, 8},
      {"reaching far past its block", pages + page - 4, std::numeric_limits<ULONG>::max()},
      {"in a page that may only be read", pages + 2 * page, 4},
  };
  // Run twice, before and after the stream has written to the first page, since what it remembers
  // of that page must not change the answer.
  const auto refuseEach = [&] {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.destination);
      ASSERT_EQ(stream->Seek(Distance(0), STREAM_SEEK_SET, nullptr), S_OK);
      ULONG read = 12345;
      EXPECT_EQ(stream->Read(c.start, c.wanted, &read), S_FALSE);
      EXPECT_EQ(read, 0u);
      EXPECT_EQ(PositionOf(stream.get()), 0u);
    }
  };
  const WriteFaults faults;
  refuseEach();
  // The four bytes that could have been written still hold their dashes, so no copy was begun and
  // broken off.
  EXPECT_EQ(std::string_view(pages + page - 4, 4), "----");
  // A read that ends where the block ends, again and again: the stream then knows the block, and trying its
  // pages must not reach the page behind it.
  for (int turn = 0; turn < 3; ++turn) {
    SCOPED_TRACE(testing::Message() << "what fits, read " << turn + 1 << " of 3 times");
    ASSERT_EQ(stream->Seek(Distance(0), STREAM_SEEK_SET, nullptr), S_OK);
    ULONG read = 0;
    // Starting at page - 4, four bytes end exactly at the boundary, and one more would touch the
    // reserved page.
    EXPECT_EQ(stream->Read(pages + page - 4, 4, &read), S_OK);
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(std::string_view(pages + page - 4, 4), "0123");
  }
  SCOPED_TRACE("once the start of the block has taken bytes");
  refuseEach();
  // No fault in either round means that the refusals came from asking about the pages, not from a
  // write that failed and was caught.
  EXPECT_EQ(faults.count, 0) << "the system was not asked";
  VirtualFree(pages, 0, MEM_RELEASE);
}

// The stream remembers where it was allowed to write, and a decoder's buffer may be freed or protected since.
TEST_F(Stream, ReadsNothingIntoMemoryThatNoLongerTakesTheBytes) {
  const size_t page = PageSize();
  // With no address given, MEM_COMMIT reserves the pages as well.
  auto* const pages = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_COMMIT, PAGE_READWRITE));
  ASSERT_TRUE(pages);
  char* const start = pages + page - 4;  // Four bytes on each page.
  // VirtualProtect fails without a place for the old protection, so it gets one though the value
  // is not used.
  const auto protect = [&](char* at, DWORD access) {
    DWORD before;
    EXPECT_TRUE(VirtualProtect(at, page, access, &before));
  };
  // The status, and the eight bytes, which were dashes before where they could be written.
  bool secondWritable = true;
  // Reads back all eight bytes, so both pages must be readable. The steps with a guard page or
  // without access therefore spell out their reads instead of calling this.
  const auto read = [&](ULONG wanted) {
    std::memset(start, '-', secondWritable ? 8 : 4);
    stream->Seek(Distance(0), STREAM_SEEK_SET, nullptr);
    ULONG count = 12345;
    const HRESULT status = stream->Read(start, wanted, &count);
    EXPECT_EQ(PositionOf(stream.get()), count);
    return std::pair(status, std::string(start, 8));
  };
  EXPECT_EQ(read(8), std::pair(S_OK, std::string("01234567")));
  // This also leaves dashes on the second page. The reads after that page becomes read-only count
  // on them, as they can no longer be put there.
  EXPECT_EQ(read(4), std::pair(S_OK, std::string("0123----"))) << "within what was allowed";

  const WriteFaults faults;
  protect(pages + page, PAGE_READONLY);
  secondWritable = false;
  // The stream still remembers the second page as writable, so this refusal costs one fault. The
  // dashes on the first page must survive it: the pages are tried before a byte is copied. The
  // next refusal leaves the count at 1.
  EXPECT_EQ(read(8), std::pair(S_FALSE, std::string("--------"))) << "trying the pages meets the fault";
  EXPECT_EQ(faults.count, 1);
  EXPECT_EQ(read(8), std::pair(S_FALSE, std::string("--------")));
  EXPECT_EQ(faults.count, 1) << "the system is asked again, rather than meeting the fault again";
  EXPECT_EQ(read(4), std::pair(S_OK, std::string("0123----")));

  protect(pages + page, PAGE_READWRITE);
  secondWritable = true;
  // A refusal must not be remembered once the page can be written again.
  EXPECT_EQ(read(8), std::pair(S_OK, std::string("01234567")));
  protect(pages + page, PAGE_READWRITE | PAGE_GUARD);
  // Only the first page is filled, since touching the second would raise its guard exception and
  // clear the guard.
  std::memset(start, '-', 4);
  stream->Seek(Distance(0), STREAM_SEEK_SET, nullptr);
  ULONG count = 12345;
  EXPECT_EQ(stream->Read(start, 8, &count), S_FALSE) << "in a page that became a guard page";
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(std::string(start, 4), "----");
  // Asking for the protection does not touch the page, so it can show whether the read left the
  // guard in place.
  MEMORY_BASIC_INFORMATION guarded;
  ASSERT_TRUE(VirtualQuery(pages + page, &guarded, sizeof guarded));
  EXPECT_EQ(guarded.Protect, DWORD{PAGE_READWRITE | PAGE_GUARD}) << "the guard is kept";
  protect(pages + page, PAGE_READWRITE);

  protect(pages, PAGE_NOACCESS);
  count = 12345;
  stream->Seek(Distance(0), STREAM_SEEK_SET, nullptr);
  // The bytes are not compared here, as the test itself could not read them without a fault.
  EXPECT_EQ(stream->Read(start, 4, &count), S_FALSE) << "where the bytes cannot even be seen";
  EXPECT_EQ(count, 0u);
  protect(pages, PAGE_READWRITE);
  EXPECT_EQ(read(4), std::pair(S_OK, std::string("0123----")));
  // The page stays reserved but has no memory behind it, so from here on the test must not touch
  // it directly.
  ASSERT_TRUE(VirtualFree(pages, page, MEM_DECOMMIT));
  count = 12345;
  stream->Seek(Distance(0), STREAM_SEEK_SET, nullptr);
  EXPECT_EQ(stream->Read(start, 4, &count), S_FALSE) << "in memory given back to the system";
  EXPECT_EQ(count, 0u);
  VirtualFree(pages, 0, MEM_RELEASE);
}

// Memory that a read was allowed to fill, given back and laid out anew with less of it writable: a damaged
// count then asks for far more than the new block, which the stream must not take for memory still writable.
TEST(StreamIntoMemoryLaidOutAnew, CopiesNothingUnlessAllThatIsAskedForMayBeWrittenNow) {
  constexpr size_t kOld = 4 << 20, kOldPages = 1 << 20, kCommitted = 64 << 10;
  // As long as the largest read, so a refusal below cannot come from the stream running out of
  // bytes.
  const OwnedByteStream stream = Holding(std::string(kOld, 'x'));
  // The status and the count of a read from the start.
  const auto readInto = [&](void* at, size_t size) {
    stream->Seek(Distance(0), STREAM_SEEK_SET, nullptr);
    ULONG count = 12345;
    const HRESULT status = stream->Read(at, static_cast<ULONG>(size), &count);
    EXPECT_EQ(PositionOf(stream.get()), count);
    return std::pair(status, count);
  };
  const auto within = [](const void* at, const void* start, size_t size) {
    return static_cast<const uint8_t*>(start) <= at && at < static_cast<const uint8_t*>(start) + size;
  };
  // The memory is filled with dashes beforehand, so each x found there was copied from the stream.
  const auto written = [](const char* at, size_t size) { return std::count(at, at + size, 'x'); };

  {
    SCOPED_TRACE("a new heap on a block of the process's heap");
    void* const old = HeapAlloc(GetProcessHeap(), 0, kOld);
    ASSERT_TRUE(old);
    // Lets the stream learn that this whole range may be written, before the range is given back.
    ASSERT_EQ(readInto(old, kOld), std::pair(S_OK, ULONG{kOld}));
    HeapFree(GetProcessHeap(), 0, old);
    const HANDLE heap = HeapCreate(0, 0, 0);
    ASSERT_TRUE(heap);
    auto* const block = static_cast<char*>(HeapAlloc(heap, 0, 16));
    auto* const next = static_cast<char*>(HeapAlloc(heap, 0, 16));
    ASSERT_TRUE(block && next);
    // The case proves something only if the new heap lies where the stream was allowed to write,
    // so it stops if the system chose another place.
    ASSERT_TRUE(within(block, old, kOld)) << "the system put the new heap elsewhere";
    std::memset(block, '-', 16);
    std::memset(next, '-', 16);
    // Far more than the 16 bytes of the block, yet less than the 4194304 that were writable from
    // the old start.
    EXPECT_EQ(readInto(block, 300'000), std::pair(S_FALSE, ULONG{0}));
    EXPECT_EQ(written(block, 16) + written(next, 16), 0);
    // The heap's own records lie outside the two blocks, so damage to them would not show in the
    // bytes counted above.
    EXPECT_TRUE(HeapValidate(heap, 0, nullptr));
    HeapDestroy(heap);
  }

  SCOPED_TRACE("the same addresses reserved again, with only their start committed");
  // With 65536 bytes committed, the last two cases go one byte too far: 65537 from the start, and
  // 17 from 65520, which also ends at 65537.
  const struct {
    size_t offset, wanted;
  } cases[] = {{0, 300'000}, {0, kCommitted + 1}, {kCommitted - 16, 17}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wanted << " bytes at " << c.offset);
    auto* const pages = static_cast<char*>(VirtualAlloc(nullptr, kOldPages, MEM_COMMIT, PAGE_READWRITE));
    ASSERT_TRUE(pages);
    ASSERT_EQ(readInto(pages, kOldPages), std::pair(S_OK, ULONG{kOldPages}));
    ASSERT_TRUE(VirtualFree(pages, 0, MEM_RELEASE));
    // The same address is asked for and checked, because what the stream remembers is tied to it.
    ASSERT_EQ(VirtualAlloc(pages, kOldPages, MEM_RESERVE, PAGE_READWRITE), pages);
    ASSERT_TRUE(VirtualAlloc(pages, kCommitted, MEM_COMMIT, PAGE_READWRITE));
    std::memset(pages, '-', kCommitted);
    EXPECT_EQ(readInto(pages + c.offset, c.wanted), std::pair(S_FALSE, ULONG{0}));
    EXPECT_EQ(written(pages, kCommitted), 0);
    // 65520 + 16 = 65536, just the end of the committed part, so being careful must not cost a
    // read that fits.
    EXPECT_EQ(readInto(pages + kCommitted - 16, 16), std::pair(S_OK, ULONG{16})) << "what fits is read";
    VirtualFree(pages, 0, MEM_RELEASE);
  }
}

// Another thread changes the destination while the reads go on, so that it may change between the check of a
// read and its copy, as the decoder's memory may when the host frees or protects it.
TEST(StreamIntoMemoryThatAnotherThreadChanges, NeverFaultsAndCountsOnlyWhatItRead) {
  constexpr size_t kSize = 1 << 20, kCommitted = 64 << 10;
  const OwnedByteStream stream = Holding(std::string(kSize, 'x'));
  const size_t page = PageSize();
  const struct {
    const char* change;
    void (*step)(char* pages);
  } changes[] = {
      {"a page made read-only and writable again",
       [](char* pages) {
         // One byte is named, but the whole page around it changes, which is the page that the
         // smaller reads aim at.
         DWORD before;
         VirtualProtect(pages + kSize / 2, 1, PAGE_READONLY, &before);
         VirtualProtect(pages + kSize / 2, 1, PAGE_READWRITE, &before);
       }},
      {"the memory given back and laid out anew",
       [](char* pages) {
         // Passes through memory that is free, only reserved, committed for its first 65536 bytes,
         // free again and wholly committed. The address is given each time, so the reading thread
         // can go on using its pointer.
         VirtualFree(pages, 0, MEM_RELEASE);
         VirtualAlloc(pages, kSize, MEM_RESERVE, PAGE_READWRITE);
         VirtualAlloc(pages, kCommitted, MEM_COMMIT, PAGE_READWRITE);
         VirtualFree(pages, 0, MEM_RELEASE);
         VirtualAlloc(pages, kSize, MEM_COMMIT, PAGE_READWRITE);
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    auto* const pages = static_cast<char*>(VirtualAlloc(nullptr, kSize, MEM_COMMIT, PAGE_READWRITE));
    ASSERT_TRUE(pages);
    std::atomic<bool> done = false;
    // Until the join, nothing may return from the test, since destroying a thread that was not
    // joined ends the process. The loop below therefore uses EXPECT and not ASSERT.
    std::thread changing([&] {
      while (!done) c.step(pages);
    });
    // The whole block, a few pages about the page that changes, and a few bytes in it.
    const struct {
      size_t offset, wanted;
    } reads[] = {{0, kSize}, {kSize / 2 - page, 2 * page}, {kSize / 2 + 100, 100}};
    int failures = 0;
    // The three reads take turns, and five wrong counts are enough to stop.
    for (int turn = 0; turn < 2000 && failures < 5; ++turn) {
      const auto& r = reads[turn % std::size(reads)];
      stream->Seek(Distance(0), STREAM_SEEK_SET, nullptr);
      ULONG count = 12345;
      const HRESULT status = stream->Read(pages + r.offset, static_cast<ULONG>(r.wanted), &count);
      // Timing decides which answer comes, so both are accepted: everything with S_OK or nothing
      // with S_FALSE. A part is wrong with either status. The bytes are not compared, as their
      // memory may be gone by then.
      const bool counted = status == S_OK ? count == r.wanted : status == S_FALSE && count == 0;
      EXPECT_TRUE(counted) << "status " << status << " with " << count << " of " << r.wanted << " bytes read";
      EXPECT_EQ(PositionOf(stream.get()), count);
      failures += !counted;
    }
    // The flag is set before the join, or the thread would never end, and the memory is freed
    // after it, as the thread still uses it until then.
    done = true;
    changing.join();
    VirtualFree(pages, 0, MEM_RELEASE);
  }
}

TEST_F(Stream, IsReadOnlyAndKeepsNothingOnceForgotten) {
  STATSTG status{};
  ASSERT_EQ(stream->Stat(&status, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(status.type, STGTY_STREAM);
  EXPECT_EQ(status.cbSize.QuadPart, kBytes.size());
  ULONG written = 1;
  EXPECT_EQ(stream->Write("x", 1, &written), STG_E_ACCESSDENIED);
  EXPECT_EQ(written, 0u);

  IStream* copy = nullptr;
  // TRUE has the stream free its memory with its last reference, which the Release below gives up.
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &copy), S_OK);
  ASSERT_EQ(stream->Seek(Distance(6), STREAM_SEEK_SET, nullptr), S_OK);
  ULARGE_INTEGER wanted, read, put;
  wanted.QuadPart = 100;
  // From 6 only four bytes are left of the 100 asked for. Unlike Read, CopyTo answers S_OK when it
  // reaches the end early, so the two counts tell how much was copied.
  EXPECT_EQ(stream->CopyTo(copy, wanted, &read, &put), S_OK);
  EXPECT_EQ(read.QuadPart, 4u);
  EXPECT_EQ(put.QuadPart, 4u);
  std::string copied(4, '-');
  // Writing left the copy's position at 4, so it goes back to the start before it is read.
  ASSERT_EQ(copy->Seek(Distance(0), STREAM_SEEK_SET, nullptr), S_OK);
  EXPECT_EQ(copy->Read(copied.data(), 4, nullptr), S_OK);
  EXPECT_EQ(copied, "6789");
  copy->Release();

  // The object outlives its bytes: afterwards it must behave as an empty stream, with size 0, a
  // seek that works and a read that gives S_FALSE and no bytes.
  stream->Forget();
  ASSERT_EQ(stream->Stat(&status, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(status.cbSize.QuadPart, 0u);
  ASSERT_EQ(stream->Seek(Distance(0), STREAM_SEEK_SET, nullptr), S_OK);
  char into[4];
  ULONG got = 1;
  EXPECT_EQ(stream->Read(into, sizeof into, &got), S_FALSE);
  EXPECT_EQ(got, 0u);
}

}  // namespace
}  // namespace lumaveil::test
