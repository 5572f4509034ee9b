// loadBitmapResource of the Windows builds: the bitmaps are RCDATA resources
// of the module (plug-in DLL or program) that holds this code, linked in from
// the edition's resource script.
#include <windows.h>

#include "platform/gui/core/BitmapResource.h"
#include "resources/BitmapBlob.h"

bool loadBitmapResource(int32_t id, PixelImage& image) {
  if (id <= 0 || id > 0xFFFF) return false;  // not a resource number
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&loadBitmapResource), &module)) {
    return false;
  }
  HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (info == nullptr) return false;
  const DWORD size = SizeofResource(module, info);
  HGLOBAL handle = LoadResource(module, info);
  if (handle == nullptr) return false;
  const void* data = LockResource(handle);
  if (data == nullptr) return false;
  return decodeBitmapBlob(static_cast<const uint8_t*>(data), size, image);
}
