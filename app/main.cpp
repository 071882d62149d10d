// KELDRAN: the card games.
#include "app/MainWindow.h"

#include <SDL.h>
#include <malloc.h>

int main(int, char**) {
    // Pictures are read and freed again all the time (a theme's artwork at every deal, a banner's
    // strips, the chooser's highlights). With a fixed threshold every such block is mapped on its
    // own and given back to the system when freed; the allocator's moving threshold would keep
    // them in its heap instead, and the memory that no screen uses would stay with the process.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    int exitCode = WinMain();
    SDL_Quit();
    return exitCode;
}
