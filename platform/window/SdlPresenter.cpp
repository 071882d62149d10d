#include "platform/window/SdlPresenter.h"

#include "platform/window/FrameClock.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>

bool SdlPresenter::IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
           std::strcmp(info.name, "software") == 0;
}

SdlPresenter::SdlPresenter(SDL_Window* target, SDL_Renderer* drawer, int screenWidth,
                           int screenHeight)
    : window(target), renderer(drawer), width(screenWidth), height(screenHeight) {
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
    partial = window != nullptr && IsSoftware(renderer);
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

void SdlPresenter::Present(const ScreenCopy& copy) {
    if (texture == nullptr || copy.width <= 0 || copy.height <= 0) {
        return;
    }
    const SDL_Rect area{copy.x, copy.y, copy.width, copy.height};
    SDL_UpdateTexture(texture, &area, copy.SourceRow(0), copy.bufferWidth * int(sizeof(Pixel)));
    if (partial && !OutputSizeChanged()) {
        DrawArea(area);
    } else {
        DrawFrame();
    }
}

void SdlPresenter::Redraw() {
    DrawFrame();
}

// A resized window (the switch to full screen) has lost its pixels: it needs a whole frame.
bool SdlPresenter::OutputSizeChanged() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w != outputWidth || h != outputHeight;
}

void SdlPresenter::DrawFrame() {
    if (texture == nullptr) {
        return;
    }
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    FrameClock::Current().NoteFrame();
}

// Scales the rectangle, with a pixel of its neighbours on each side so that the smoothing at its
// edges matches the rest of the picture, and sends only that part of the window.
void SdlPresenter::DrawArea(const SDL_Rect& area) {
    const int left = std::max(area.x - 1, 0);
    const int top = std::max(area.y - 1, 0);
    const int right = std::min(area.x + area.w + 1, width);
    const int bottom = std::min(area.y + area.h + 1, height);
    const SDL_Rect grown{left, top, right - left, bottom - top};
    SDL_RenderCopy(renderer, texture, &grown, &grown);
    SDL_RenderFlush(renderer);

    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    SDL_RenderLogicalToWindow(renderer, float(left), float(top), &x1, &y1);
    SDL_RenderLogicalToWindow(renderer, float(right), float(bottom), &x2, &y2);
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    x1 = std::clamp(x1 - 1, 0, windowWidth);
    y1 = std::clamp(y1 - 1, 0, windowHeight);
    x2 = std::clamp(x2 + 1, 0, windowWidth);
    y2 = std::clamp(y2 + 1, 0, windowHeight);
    if (x2 > x1 && y2 > y1) {
        const SDL_Rect sent{x1, y1, x2 - x1, y2 - y1};
        SDL_UpdateWindowSurfaceRects(window, &sent, 1);
    }
    FrameClock::Current().NoteFrame();
}
