#pragma once
// Shows the kit's screen copies in an X11 window through memory shared with the display server.
// Each copy is scaled (linearly, by the one mapping of ScreenScaler, into the window's letterbox)
// straight from the kit's buffer into the window's image, and only that rectangle is sent; the
// request goes out at once and nothing waits for the server's answer. So a frame costs one scaling
// and one write to the connection: no 800x600 texture in between, no round trip to the server.
//
// A floating picture (a held run of cards) is scaled once, when it starts to float, into an image
// of its own size, which the server copies over the window at the picture's place. The window's
// image goes on holding what lies under the picture: a move sends the strips the picture
// uncovered from it, works out again only the picture's pixels that let the table show through,
// and sends the picture's image; nothing is scaled, and nothing written into the window's image.
//
// The image is the only copy of the screen at window size. After a resize the old picture is
// scaled into the new image until the program paints the whole frame again (a resize also
// invalidates the window).
//
// Only for the software path on a local X server with 32-bit XRGB pixels; Create answers null
// anywhere else (another video driver, a remote server without shared memory), and the SDL
// renderer's presenter serves.

#include "platform/window/ScreenScaler.h"
#include "platform/window/WindowPresenter.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct xcb_connection_t;

class X11ShmPresenter : public WindowPresenter {
public:
    // `renderer` maps the screen into the window (its logical size), as it maps the pointer.
    static std::unique_ptr<X11ShmPresenter> Create(SDL_Window* window, SDL_Renderer* renderer,
                                                   int width, int height);
    ~X11ShmPresenter() override;
    X11ShmPresenter(const X11ShmPresenter&) = delete;
    X11ShmPresenter& operator=(const X11ShmPresenter&) = delete;

    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    void Present(const ScreenCopy& copy) override;
    bool Float(const ScreenCopy& picture, std::span<const Pixel> keys) override;
    void MoveFloating(int x, int y) override;
    void EndFloating() override;
    void Redraw() override;

private:
    // A window-sized picture in a shared memory segment the server has attached.
    struct Image {
        int width = 0;
        int height = 0;
        int segmentId = -1;
        void* pixels = nullptr;
        std::uint32_t segment = 0;
        SDL_Surface* surface = nullptr;
    };
    // The floating picture at the screen's size and place, kept to be scaled again for a new
    // window size.
    struct FloatedPicture {
        FloatingPicture::Sprite keyed;
        int x = 0;
        int y = 0;
    };
    // Where the screen lies in the window.
    struct Viewport {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    X11ShmPresenter(SDL_Window* window, SDL_Renderer* renderer, xcb_connection_t* connection,
                    std::uint32_t xWindow, std::uint8_t depth, int width, int height);
    bool Start();
    bool MakeImage(int imageWidth, int imageHeight, Image& made);
    void FreeImage(Image& image);
    // Follows a change of the window's size; true when the image now has the window's size.
    bool FollowWindowSize();
    Viewport CurrentViewport(const Image& within) const;
    // Puts the image's rectangle at (x, y) of the window; the request goes when the connection is
    // flushed.
    void Put(const Image& from, const SDL_Rect& area, int x, int y);
    // The viewport's pixels, as the floating picture floats over them.
    FloatSurface ViewSurface() const;
    FloatSurface FloatedSurface() const;
    // Scales the floating picture for the current viewport and shows it there; false when its
    // image could not be made.
    bool ShowFloated();
    // Puts a rectangle of the viewport.
    void PutView(const PixelRect& area);
    // Puts the floating picture's image, where it lies within the viewport.
    void PutFloated();

    SDL_Window* window;
    SDL_Renderer* renderer;
    xcb_connection_t* connection;
    std::uint32_t xWindow;
    std::uint8_t depth;
    std::uint32_t context = 0;
    int width;
    int height;
    Image image;
    Viewport viewport;
    ScreenScaler scaler;
    FloatedPicture floated;
    FloatingPicture floating;
    Image floatedImage; // the floating picture over what lies under it
};
