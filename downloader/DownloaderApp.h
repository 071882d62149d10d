// The library's application object: one per process, made when the library is loaded. It holds
// nothing between calls; every download owns its own request, connection and buffers.
#pragma once

#include <cstdint>
#include <string>

namespace ferrow {

class DownloaderApp {
public:
    // There is no DirectX here, so the installed version is always "none".
    int32_t GetDirectXVersion() const { return 0; }

    // 1 when the whole file arrived at its destination, 0 otherwise; each failure is shown in a
    // message box above the host's window, or on standard error when there is no display.
    int32_t DownloadFile(uint32_t hostWindow, const char* text) const;

private:
    static void Report(bool display, uint32_t hostWindow, const std::string& message);
};

} // namespace ferrow
