#pragma once
// Shows the kit's screen copies in the SDL window: each copy updates its rectangle of an
// 800x600 streaming texture, and the texture is drawn scaled to the window at once, so what a
// handler presented is on the screen even when the handler then blocks (a sound effect plays to
// its end before the handler returns).

#include "platform/kit/Presenter.h"

#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

class SdlPresenter : public Presenter {
public:
    SdlPresenter(SDL_Renderer* renderer, int width, int height);
    ~SdlPresenter() override;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    bool Ok() const { return texture != nullptr; }

    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    void Present(const Pixel* source, int sourcePitch, int x, int y, int w, int h) override;

    // Draws the frame again (the window was uncovered).
    void Redraw();

private:
    void DrawFrame();

    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    int width;
    int height;
};
