// KELDRAN: the card games.
#include "app/MainWindow.h"

#include <SDL.h>

int main(int, char**) {
    int exitCode = WinMain();
    SDL_Quit();
    return exitCode;
}
