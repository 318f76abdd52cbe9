#include "overlay/failed_load.h"

namespace lumaveil {

FileStamp StampOf(const wchar_t* fileName) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!fileName || !GetFileAttributesExW(fileName, GetFileExInfoStandard, &data)) return {};
  const auto join = [](DWORD high, DWORD low) { return uint64_t{high} << 32 | low; };
  return {.size = join(data.nFileSizeHigh, data.nFileSizeLow),
          .lastWrite = join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime),
          .exists = true};
}

}  // namespace lumaveil
