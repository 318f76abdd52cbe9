/*
 * Writes the module's classes to the registry and the filter mapper, or removes them.
 * DllEntryPoint must have stored the instance first, because AddClass asks for that module's path.
 * AMovieDllRegisterServer2 enters COM for the mapper's sake and goes through the templates until
 * one fails.
 */
#include "base/module.h"

#include <new>
#include <string>

namespace lumaveil {
namespace {

HINSTANCE moduleInstance = nullptr;

// The thread may be in an apartment already; either kind will do.
class ScopedCom {
 public:
  ScopedCom() = default;
  ScopedCom(const ScopedCom&) = delete;
  ScopedCom& operator=(const ScopedCom&) = delete;
  // CoUninitialize may balance only a CoInitialize that succeeded, S_FALSE included. On a thread
  // in a multithreaded apartment the call fails, and there is nothing to undo.
  ~ScopedCom() {
    if (entered) CoUninitialize();
  }

 private:
  const bool entered = SUCCEEDED(CoInitialize(nullptr));
};

std::wstring ClassKey(REFCLSID clsid) {
  // sizeof counts the terminator too: 38 characters and a null make 39.
  WCHAR text[sizeof "{00000000-0000-0000-0000-000000000000}"];
  StringFromGUID2(clsid, text, std::size(text));
  return std::wstring(L"CLSID\\") + text;
}

// A null name is the key's default value.
HRESULT SetValue(const std::wstring& key, const WCHAR* name, const std::wstring& value) {
  // The size is in bytes and includes the terminator: "Both" takes (4 + 1) * 2 = 10.
  const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(WCHAR));
  const LSTATUS status = RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), name, REG_SZ, value.c_str(), bytes);
  return HRESULT_FROM_WIN32(status);
}

HRESULT AddClass(const CFactoryTemplate& entry) {
  constexpr DWORD kLongestPath = 32768;
  std::wstring path(kLongestPath, L'\0');
  // Cut to the length returned, since SetValue takes its byte count from size(). A failure returns
  // 0 and leaves the path empty.
  path.resize(GetModuleFileNameW(moduleInstance, path.data(), kLongestPath));
  if (path.empty()) return E_UNEXPECTED;

  const std::wstring key = ClassKey(*entry.clsid), serverKey = key + L"\\InprocServer32";
  HRESULT result = SetValue(key, nullptr, entry.name);
  if (SUCCEEDED(result)) result = SetValue(serverKey, nullptr, path);
  if (SUCCEEDED(result)) result = SetValue(serverKey, L"ThreadingModel", L"Both");
  if (SUCCEEDED(result) && entry.setup) result = RegisterWithMapper(*entry.setup);
  return result;
}

HRESULT RemoveClass(const CFactoryTemplate& entry) {
  const HRESULT result = entry.setup ? UnregisterFromMapper(*entry.setup) : S_OK;
  // The key is deleted even if the mapper failed, though the mapper's error is then the one
  // returned.
  const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey(*entry.clsid).c_str());
  return FAILED(result) ? result : IgnoreNotFound(HRESULT_FROM_WIN32(status));
}

}  // namespace

BOOL DllEntryPoint(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) moduleInstance = instance;
  return TRUE;
}

HRESULT AMovieDllRegisterServer2(BOOL add) try {
  const ScopedCom com;
  for (const CFactoryTemplate& entry : FactoryTemplates()) {
    const HRESULT result = add ? AddClass(entry) : RemoveClass(entry);
    if (FAILED(result)) return result;
  }
  return S_OK;
} catch (const std::bad_alloc&) {
  return E_OUTOFMEMORY;
}

}  // namespace lumaveil
