#include "overlay/byte_stream.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <new>

namespace lumaveil {
namespace {

// Whether every byte of the range may be written. The platform's file stream copies nothing into memory that
// may not, and a decoder relies on that: Wine's asks for 4 GB into a block of a few bytes when a text tag
// claims 4 GB, and learns from the answer that the tag cannot be read.
bool IsWritable(uintptr_t start, uintptr_t end) {
  constexpr DWORD kWritable =
      PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  for (uintptr_t at = start; at < end;) {
    MEMORY_BASIC_INFORMATION region;
    if (VirtualQuery(reinterpret_cast<void*>(at), &region, sizeof region) == 0) return false;
    if (region.State != MEM_COMMIT || !(region.Protect & kWritable) || (region.Protect & PAGE_GUARD))
      return false;
    at = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
  }
  return true;
}

// A fault of a write: what memory that cannot take the bytes raises when it is written.
bool IsWriteFault(const EXCEPTION_RECORD& record) {
  constexpr ULONG_PTR kWriting = 1;
  switch (record.ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
    case STATUS_GUARD_PAGE_VIOLATION:
      return record.NumberParameters >= 2 && record.ExceptionInformation[0] == kWriting;
    default: return false;
  }
}

// The system takes a page's guard as it raises the fault. It is put back, so that the page is left as it was
// found: its owner may rely on the guard to learn of a first use.
void PutGuardBack(ULONG_PTR address) {
  auto* const page = reinterpret_cast<void*>(address);
  MEMORY_BASIC_INFORMATION region;
  DWORD before;
  if (VirtualQuery(page, &region, sizeof region))
    VirtualProtect(page, 1, region.Protect | PAGE_GUARD, &before);
}

// The handler of UnlessWriteFault's frame, which the system asks whether it takes an exception raised within.
// It takes a write fault, and does not return: the frame goes on as if the writing that it called had given
// false. Any other exception goes on to the frames above.
[[gnu::used]] EXCEPTION_ROUTINE StopAtWriteFault asm("lumaveil_stop_at_write_fault");
EXCEPTION_DISPOSITION StopAtWriteFault(EXCEPTION_RECORD* record, void* frame, CONTEXT* context,
                                       void* dispatch) {
  if (!IsWriteFault(*record)) return ExceptionContinueSearch;
  if (record->ExceptionCode == STATUS_GUARD_PAGE_VIOLATION) PutGuardBack(record->ExceptionInformation[1]);
  const auto& caller = *static_cast<DISPATCHER_CONTEXT*>(dispatch);
  RtlUnwindEx(frame, reinterpret_cast<void*>(caller.ControlPc), record, nullptr, context,
              caller.HistoryTable);
  return ExceptionContinueSearch;
}

// A write into the destination, which gives true unless a write fault stops it.
using Writing = bool (*)(uint8_t* destination, const uint8_t* source, size_t size);

// These must stay real calls, about which the compiler assumes nothing.
[[gnu::noipa]] bool Copy(uint8_t* destination, const uint8_t* source, size_t size) {
  std::memcpy(destination, source, size);
  return true;
}

// Adds zero to a byte of each page of the destination: it changes nothing, also where another thread writes,
// but faults where a page may not be written.
[[gnu::noipa]] bool TouchEachPage(uint8_t* destination, const uint8_t*, size_t size) {
  constexpr uintptr_t kSmallestPage = 4096;  // A stride that no page of the system is shorter than.
  const auto start = reinterpret_cast<uintptr_t>(destination);
  for (uintptr_t at = start; at - start < size; at = (at | (kSmallestPage - 1)) + 1)
    std::atomic_ref(*reinterpret_cast<uint8_t*>(at)).fetch_add(0, std::memory_order_relaxed);
  return true;
}

// False if a write fault stopped the writing: memory found writable may be freed or protected since, by the
// decoder or another thread. Then what came before the fault has been written.
[[gnu::noipa]] bool UnlessWriteFault(Writing write, uint8_t* destination, const uint8_t* source,
                                     size_t size) {
  const bool written = write(destination, source, size);
  // The instruction keeps the return address out of the epilogue, where a frame has no handler.
  asm volatile("nop; .seh_handler lumaveil_stop_at_write_fault, @except" ::: "memory");
  return written;
}

}  // namespace

void ByteStreamReleaser::operator()(ByteStream* stream) const { stream->Release(); }

OwnedByteStream ByteStream::Make(std::unique_ptr<uint8_t[]> bytes, uint64_t size) {
  return OwnedByteStream(new (std::nothrow) ByteStream(std::move(bytes), size));
}

void ByteStream::Forget() {
  bytes.reset();
  size = 0;
}

bool ByteStream::MayWrite(uint8_t* start, ULONG count) {
  const auto first = reinterpret_cast<uintptr_t>(start);
  if (count > std::numeric_limits<uintptr_t>::max() - first) return false;
  const Range asked{first, first + count};
  const auto holds = [&](const Range& range) { return range.start <= asked.start && asked.end <= range.end; };
  if (std::ranges::any_of(writable, holds)) {
    // It was writable and most likely still is, but it may have been freed and laid out anew since.
    if (UnlessWriteFault(TouchEachPage, start, nullptr, count)) return true;
    writable.fill({});
    return false;
  }
  if (!IsWritable(asked.start, asked.end)) return false;
  writable[nextWritable] = asked;
  nextWritable = (nextWritable + 1) % writable.size();
  return true;
}

STDMETHODIMP ByteStream::QueryInterface(REFIID id, void** object) {
  if (!object) return E_POINTER;
  if (id == IID_IUnknown || id == IID_ISequentialStream || id == IID_IStream) {
    *object = static_cast<IStream*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) ByteStream::AddRef() { return InterlockedIncrement(&references); }

STDMETHODIMP_(ULONG) ByteStream::Release() {
  const LONG left = InterlockedDecrement(&references);
  if (left == 0) delete this;
  return left;
}

// As from a file: S_FALSE when fewer bytes are read than asked for, also none past the end.
STDMETHODIMP ByteStream::Read(void* destination, ULONG wanted, ULONG* read) {
  if (read) *read = 0;
  if (wanted == 0) return S_OK;
  if (!destination) return STG_E_INVALIDPOINTER;
  auto* const start = static_cast<uint8_t*>(destination);
  if (!MayWrite(start, wanted)) return S_FALSE;
  const uint64_t left = position < size ? size - position : 0;
  const auto count = static_cast<ULONG>(std::min<uint64_t>(wanted, left));
  if (count > 0 && !UnlessWriteFault(Copy, start, bytes.get() + position, count)) {
    writable.fill({});
    return S_FALSE;
  }
  position += count;
  if (read) *read = count;
  return count == wanted ? S_OK : S_FALSE;
}

STDMETHODIMP ByteStream::Write(const void*, ULONG, ULONG* written) {
  if (written) *written = 0;
  return STG_E_ACCESSDENIED;
}

// As a file's pointer, which may go past the end but not before the start.
STDMETHODIMP ByteStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) {
  uint64_t from = 0;
  switch (origin) {
    case STREAM_SEEK_SET: break;
    case STREAM_SEEK_CUR: from = position; break;
    case STREAM_SEEK_END: from = size; break;
    default: return STG_E_INVALIDFUNCTION;
  }
  constexpr auto kFarthest = static_cast<uint64_t>(std::numeric_limits<LONGLONG>::max());
  const uint64_t distance = move.QuadPart < 0 ? 0 - static_cast<uint64_t>(move.QuadPart) : move.QuadPart;
  if (move.QuadPart < 0 && distance > from) return HRESULT_FROM_WIN32(ERROR_NEGATIVE_SEEK);
  if (move.QuadPart >= 0 && distance > kFarthest - from) return STG_E_INVALIDFUNCTION;
  position = move.QuadPart < 0 ? from - distance : from + distance;
  if (newPosition) newPosition->QuadPart = position;
  return S_OK;
}

STDMETHODIMP ByteStream::SetSize(ULARGE_INTEGER) { return STG_E_ACCESSDENIED; }

STDMETHODIMP ByteStream::CopyTo(IStream* target, ULARGE_INTEGER wanted, ULARGE_INTEGER* read,
                                ULARGE_INTEGER* written) {
  if (!target) return STG_E_INVALIDPOINTER;
  const uint64_t left = position < size ? size - position : 0;
  const uint64_t count = std::min(wanted.QuadPart, left);
  HRESULT result = S_OK;
  uint64_t copied = 0;
  while (copied < count && result == S_OK) {
    constexpr uint64_t kMostAtOnce = 1 << 30;
    const auto chunk = static_cast<ULONG>(std::min(count - copied, kMostAtOnce));
    ULONG put = 0;
    result = target->Write(bytes.get() + position + copied, chunk, &put);
    copied += std::min(put, chunk);
    if (SUCCEEDED(result) && put < chunk) result = STG_E_MEDIUMFULL;
  }
  position += copied;
  if (read) read->QuadPart = copied;
  if (written) written->QuadPart = copied;
  return result;
}

STDMETHODIMP ByteStream::Commit(DWORD) { return S_OK; }

STDMETHODIMP ByteStream::Revert() { return S_OK; }

STDMETHODIMP ByteStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }

STDMETHODIMP ByteStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }

STDMETHODIMP ByteStream::Stat(STATSTG* status, DWORD) {
  if (!status) return STG_E_INVALIDPOINTER;
  *status = {};  // Without a name, as the stream has none.
  status->type = STGTY_STREAM;
  status->cbSize.QuadPart = size;
  status->grfMode = STGM_READ;
  return S_OK;
}

// Nor does the platform's file stream clone itself, so decoders do without.
STDMETHODIMP ByteStream::Clone(IStream** copy) {
  if (copy) *copy = nullptr;
  return E_NOTIMPL;
}

}  // namespace lumaveil
