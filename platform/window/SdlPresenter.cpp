#include "platform/window/SdlPresenter.h"

#include "platform/window/FrameClock.h"

#include <SDL.h>

SdlPresenter::SdlPresenter(SDL_Renderer* target, int screenWidth, int screenHeight)
    : renderer(target), width(screenWidth), height(screenHeight) {
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
    if (texture != nullptr) {
        // Start from black, so that the parts of the texture never copied show nothing stray.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
}

SdlPresenter::~SdlPresenter() {
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
    }
}

void SdlPresenter::Present(const Pixel* source, int sourcePitch, int x, int y, int w, int h) {
    if (texture == nullptr || w <= 0 || h <= 0) {
        return;
    }
    SDL_Rect area{x, y, w, h};
    SDL_UpdateTexture(texture, &area, source, sourcePitch * int(sizeof(Pixel)));
    DrawFrame();
}

void SdlPresenter::Redraw() {
    DrawFrame();
}

void SdlPresenter::DrawFrame() {
    if (texture == nullptr) {
        return;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    FrameClock::Current().NoteFrame();
}
