// The stream that GDI+ decodes a picture file from: the file's bytes in memory, read only.
//
// GDI+ hands the stream to decoders that trust what a damaged file says. This one keeps every read and seek
// within the bytes, and answers as the platform's own file stream does where a decoder relies on it.
#pragma once

#include <windows.h>

#include <array>
#include <memory>

namespace lumaveil {

class ByteStream;

struct ByteStreamReleaser {
  void operator()(ByteStream* stream) const;
};

// One reference to the stream; GDI+ may take more, and keep them after a failed decode.
using OwnedByteStream = std::unique_ptr<ByteStream, ByteStreamReleaser>;

class ByteStream final : public IStream {
 public:
  // Null if the stream cannot be made. It owns `bytes`, which hold `size`.
  static OwnedByteStream Make(std::unique_ptr<uint8_t[]> bytes, uint64_t size);

  // Frees the bytes, as if the stream were empty, whoever still holds it.
  void Forget();

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID id, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  // ISequentialStream
  STDMETHODIMP Read(void* destination, ULONG wanted, ULONG* read) override;
  STDMETHODIMP Write(const void* source, ULONG size, ULONG* written) override;

  // IStream
  STDMETHODIMP Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override;
  STDMETHODIMP SetSize(ULARGE_INTEGER size) override;
  STDMETHODIMP CopyTo(IStream* target, ULARGE_INTEGER wanted, ULARGE_INTEGER* read,
                      ULARGE_INTEGER* written) override;
  STDMETHODIMP Commit(DWORD flags) override;
  STDMETHODIMP Revert() override;
  STDMETHODIMP LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override;
  STDMETHODIMP UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override;
  STDMETHODIMP Stat(STATSTG* status, DWORD flags) override;
  STDMETHODIMP Clone(IStream** copy) override;

 private:
  ByteStream(std::unique_ptr<uint8_t[]> owned, uint64_t ownedSize)
      : bytes(std::move(owned)), size(ownedSize) {}
  ~ByteStream() = default;

  // Whether every byte of the range may be written now. It asks the system of a range not found so before,
  // and within one that was, tries to write each page.
  bool MayWrite(uint8_t* start, ULONG count);

  // Ranges that a read was allowed to fill, where trying each page will most likely find it still writable.
  // Decoders read into a few buffers of their own again and again, and asking the system each time cost a
  // large picture's load almost as much as its decoding; a page tried costs a write of no change.
  struct Range {
    uintptr_t start = 0, end = 0;
  };
  std::array<Range, 8> writable{};
  size_t nextWritable = 0;

  LONG references = 1;
  std::unique_ptr<uint8_t[]> bytes;
  uint64_t size;
  uint64_t position = 0;  // May lie past the end, as a file's may.
};

}  // namespace lumaveil
