#include "overlay/picture_reading.h"

#include <winternl.h>

#include <algorithm>
#include <memory>
#include <new>
#include <ranges>
#include <span>

#include "overlay/byte_stream.h"

// Only the driver kit's headers declare it. It reads what the system keeps of a file without opening it, so
// that no other program's sharing can refuse it, and without the volume's serial number, which the queries of
// an open handle fetch and Wine takes 150 us for.
extern "C" NTSTATUS NTAPI NtQueryFullAttributesFile(POBJECT_ATTRIBUTES attributes,
                                                    PFILE_NETWORK_OPEN_INFORMATION information);

namespace lumaveil {

using namespace gdip;

namespace {

constexpr DWORD kAnyoneMayShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr bool kMayPassLater = true;

struct CloseHandleDeleter {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};

using OwnedFile = std::unique_ptr<void, CloseHandleDeleter>;

// Null if it cannot be opened. Its owner may read, write or delete it meanwhile.
OwnedFile OpenToRead(const wchar_t* fileName) {
  const HANDLE file = CreateFileW(fileName, GENERIC_READ, kAnyoneMayShare, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  return OwnedFile(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

// The name as the system's own calls take it; false if it has none.
class NtPath {
 public:
  explicit NtPath(const wchar_t* fileName)
      : converted(fileName && RtlDosPathNameToNtPathName_U(fileName, &path, nullptr, nullptr)) {}
  NtPath(const NtPath&) = delete;
  ~NtPath() {
    if (converted) RtlFreeUnicodeString(&path);
  }

  explicit operator bool() const { return converted; }
  UNICODE_STRING* Get() { return &path; }

 private:
  UNICODE_STRING path{};
  bool converted;
};

bool ReadExactly(HANDLE file, uint8_t* destination, uint64_t size) {
  constexpr DWORD kMostAtOnce = 1 << 30;
  while (size > 0) {
    const DWORD wanted = static_cast<DWORD>(std::min<uint64_t>(size, kMostAtOnce));
    DWORD read = 0;
    if (!ReadFile(file, destination, wanted, &read, nullptr) || read != wanted) return false;
    destination += read;
    size -= read;
  }
  return true;
}

// The first bytes of each kind of picture that GDI+ decodes here, as its decoders list them.
class DecoderSignatures {
 public:
  // Empty if the list cannot be had: GDI+ did not start, or memory ran out.
  DecoderSignatures() {
    UINT bytes = 0;
    if (GdipGetImageDecodersSize(&count, &bytes) != Ok || count == 0) return;
    block.reset(new (std::nothrow) uint8_t[bytes]);
    if (!block || GdipGetImageDecoders(count, bytes, Decoders().data()) != Ok) block.reset();
  }

  bool Empty() const { return Decoders().empty(); }

  size_t Longest() const {
    size_t longest = 0;
    for (const ImageCodecInfo& decoder : Decoders()) longest = std::max<size_t>(longest, decoder.SigSize);
    return longest;
  }

  // Only the bits of each signature's mask count.
  bool Begin(std::span<const uint8_t> firstBytes) const {
    return std::ranges::any_of(Decoders(), [&](const ImageCodecInfo& decoder) {
      const size_t length = decoder.SigSize;
      if (length > firstBytes.size()) return false;
      return std::ranges::any_of(std::views::iota(DWORD{0}, decoder.SigCount), [&](DWORD signature) {
        const BYTE* pattern = decoder.SigPattern + signature * length;
        const BYTE* mask = decoder.SigMask + signature * length;
        return std::ranges::all_of(std::views::iota(size_t{0}, length),
                                   [&](size_t i) { return ((firstBytes[i] ^ pattern[i]) & mask[i]) == 0; });
      });
    });
  }

 private:
  std::span<ImageCodecInfo> Decoders() const {
    return {reinterpret_cast<ImageCodecInfo*>(block.get()), block ? count : 0};
  }

  UINT count = 0;
  std::unique_ptr<uint8_t[]> block;
};

// The whole file, in memory that the stream owns, if its first bytes begin a picture. It is read rather than
// opened by GDI+, which would keep the file open for as long as its bitmap lives (Wine's even after the file
// failed to decode), so that the host could not rewrite it meanwhile. A file that is no picture costs no more
// than its first bytes, however large it is: a video named by mistake, or a log that grows.
Loaded<OwnedByteStream> ReadPictureFile(const wchar_t* fileName) {
  const OwnedFile file = OpenToRead(fileName);
  LARGE_INTEGER size;
  if (!file || !GetFileSizeEx(file.get(), &size)) return {nullptr, kMayPassLater};
  const DecoderSignatures kinds;
  if (kinds.Empty()) return {nullptr, kMayPassLater};
  const uint64_t fileSize = std::max<LONGLONG>(size.QuadPart, 0);
  const uint64_t headerSize = std::min<uint64_t>(kinds.Longest(), fileSize);
  std::unique_ptr<uint8_t[]> header(new (std::nothrow) uint8_t[headerSize]);
  if (!header || !ReadExactly(file.get(), header.get(), headerSize)) return {nullptr, kMayPassLater};
  if (fileSize == 0 || !kinds.Begin({header.get(), headerSize})) return {};

  std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[fileSize]);
  if (!bytes) return {nullptr, kMayPassLater};
  std::copy_n(header.get(), headerSize, bytes.get());
  header.reset();
  // From here on a failure has cost the whole file, and is remembered.
  if (!ReadExactly(file.get(), bytes.get() + headerSize, fileSize - headerSize)) return {};
  return {ByteStream::Make(std::move(bytes), fileSize)};
}

}  // namespace

Loaded<Owned<GpBitmap>> OpenPictureFile(const wchar_t* fileName) {
  if (!fileName) return {nullptr, kMayPassLater};  // There is nothing to open yet.
  const Loaded<OwnedByteStream> file = ReadPictureFile(fileName);
  if (!file.value) return {nullptr, file.mayPassLater};
  auto bitmap = Make<GpBitmap>(GdipCreateBitmapFromStream, file.value.get());
  // Windows decodes on first use, and a damaged file would then pass for a black picture.
  if (bitmap && GdipImageForceValidation(bitmap.get()) == Ok) return {std::move(bitmap)};
  bitmap.reset();
  // Wine's GDI+ keeps a reference to a stream that failed to decode, and with it a copy of the whole file.
  file.value->Forget();
  return {};
}

std::optional<FileStamp> StampOf(const wchar_t* fileName) {
  NtPath path(fileName);
  if (!path) return std::nullopt;
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, path.Get(), OBJ_CASE_INSENSITIVE, nullptr, nullptr);
  FILE_NETWORK_OPEN_INFORMATION file;
  if (!NT_SUCCESS(NtQueryFullAttributesFile(&attributes, &file))) return std::nullopt;
  const auto value = [](LARGE_INTEGER number) { return static_cast<uint64_t>(number.QuadPart); };
  return FileStamp{.size = value(file.EndOfFile),
                   .creation = value(file.CreationTime),
                   .lastWrite = value(file.LastWriteTime),
                   .lastChange = value(file.ChangeTime)};
}

}  // namespace lumaveil
