// The two functions a host program finds in libferrow.so.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The installed DirectX version; there is no DirectX on this platform, so always 0 ("none").
// All three arguments are ignored.
int32_t GetDirectXVersion(uint32_t window, int32_t value, const char* text);

// Downloads one file from an FTP site while showing the "FTP Progress" dialog above the host's
// window (an X11 window id, 0 for none). The text is "site;remote file;destination[;name]".
// Answers 1 when the whole file arrived and 0 otherwise; every failure is reported to the user.
int32_t DownloadFile(uint32_t window, int32_t value, const char* text);

#ifdef __cplusplus
}
#endif
