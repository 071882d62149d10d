#pragma once
// Shows the kit's screen copies in the SDL window. Each copy updates its rectangle of an
// 800x600 texture and reaches the screen at once, so what a handler presented is seen even when
// the handler then blocks (a sound effect plays to its end before the handler returns).
//
// What reaches the screen is only what changed wherever that is cheaper: the software renderer
// draws straight into the window's own pixels, which stay between presents, so a copy scales
// just its rectangle (scaled where the window is) and sends just that rectangle to the display.
// A renderer on a graphics card draws whole frames, which costs the processor next to nothing.

#include "platform/window/WindowPresenter.h"

#include <cstdint>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

class SdlPresenter : public WindowPresenter {
public:
    SdlPresenter(SDL_Window* window, SDL_Renderer* renderer, int width, int height);
    ~SdlPresenter() override;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    static bool IsSoftware(SDL_Renderer* renderer);

    bool Ok() const { return texture != nullptr; }
    // True when copies reach the screen as rectangles rather than as whole frames.
    bool PresentsRectangles() const { return partial; }
    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    void Present(const ScreenCopy& copy) override;
    void Redraw() override;

private:
    void DrawFrame();
    void DrawArea(const SDL_Rect& area);
    bool OutputSizeChanged();

    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    int width;
    int height;
    bool partial = false;
    int outputWidth = 0;
    int outputHeight = 0;
};
