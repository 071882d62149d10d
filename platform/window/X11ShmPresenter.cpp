/*
 * Shows the screen in an X11 window by scaling it into memory shared with the X server and asking
 * the server to copy rectangles from there. One image has the size of the whole window and holds
 * the scaled screen inside its viewport; a second one holds a picture that floats above it. Calls
 * that draw first let the image follow the window's size, then write pixels, queue the puts and
 * flush them together. Where both images overlap the floating one is put last, so that it stays on
 * top.
 */
#include "platform/window/X11ShmPresenter.h"

#include "platform/window/FrameClock.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib-xcb.h>
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace {

constexpr int BytesPerPixel = 4;

// The window's depth when the server takes 32-bit pixels in this machine's byte order for it,
// and shares memory with its clients; 0 otherwise.
std::uint8_t DepthTakingOurPixels(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    if (shm == nullptr || shm->present == 0) {
        return 0;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // The pixels are written as native 32-bit values and the server copies them unconverted, so
    // both sides must be little-endian.
    if (setup == nullptr || std::endian::native != std::endian::little ||
        setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
        return 0;
    }
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (geometry == nullptr) {
        return 0;
    }
    const std::uint8_t depth = geometry->depth;
    std::free(geometry);
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem > 0;
         xcb_format_next(&format)) {
        // A depth does not settle the storage: depth 24 usually takes 32 bits a pixel, but a
        // server may pack it into 24, and then the answer is 0.
        if (format.data->depth == depth) {
            return format.data->bits_per_pixel == 8 * BytesPerPixel ? depth : 0;
        }
    }
    return 0;
}

} // namespace

std::unique_ptr<X11ShmPresenter> X11ShmPresenter::Create(SDL_Window* window, SDL_Renderer* renderer,
                                                         int width, int height) {
    SDL_SysWMinfo info;
    // SDL fills the structure only when the caller has first stored the version it was compiled
    // with.
    SDL_VERSION(&info.version);
    if (window == nullptr || renderer == nullptr ||
        SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr ||
        SDL_GetWindowPixelFormat(window) != SDL_PIXELFORMAT_RGB888) {
        return nullptr;
    }
    // The connection belongs to SDL's display and is only borrowed: it is never closed here, and
    // requests sent here share it with SDL's own.
    xcb_connection_t* connection = XGetXCBConnection(info.info.x11.display);
    const auto xWindow = static_cast<xcb_window_t>(info.info.x11.window);
    const std::uint8_t depth =
        connection != nullptr ? DepthTakingOurPixels(connection, xWindow) : 0;
    if (depth == 0) {
        return nullptr;
    }
    std::unique_ptr<X11ShmPresenter> presenter(
        new X11ShmPresenter(window, renderer, connection, xWindow, depth, width, height));
    // When Start fails, the presenter is destroyed on return, which also frees the graphics
    // context it had already made.
    return presenter->Start() ? std::move(presenter) : nullptr;
}

X11ShmPresenter::X11ShmPresenter(SDL_Window* target, SDL_Renderer* mapper, xcb_connection_t* server,
                                 std::uint32_t targetId, std::uint8_t targetDepth, int screenWidth,
                                 int screenHeight)
    : window(target), renderer(mapper), connection(server), xWindow(targetId), depth(targetDepth),
      width(screenWidth), height(screenHeight) {}

X11ShmPresenter::~X11ShmPresenter() {
    FreeImage(floatedImage);
    FreeImage(image);
    // Zero means that Start never ran, so there is no context on the server to free.
    if (context != 0) {
        xcb_free_gc(connection, context);
        xcb_flush(connection);
    }
}

bool X11ShmPresenter::Start() {
    context = xcb_generate_id(connection);
    // A put of an image never exposes anything; the server need not say so after every frame.
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection, context, xWindow, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // The first call makes the first image, so it also tests whether shared memory works on this
    // connection at all. A window without a size fails here too.
    return FollowWindowSize();
}

// Makes a segment, maps it here, has the server attach it and wraps it in an SDL surface. Each
// failure undoes the steps before it. `made` is filled only once the server has accepted, so
// pixels that are not null mean attached on both sides, which FreeImage relies on.
bool X11ShmPresenter::MakeImage(int imageWidth, int imageHeight, Image& made) {
    const std::size_t bytes =
        std::size_t(imageWidth) * std::size_t(imageHeight) * std::size_t(BytesPerPixel);
    const int segmentId = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segmentId < 0) {
        return false;
    }
    void* pixels = shmat(segmentId, nullptr, 0);
    // shmat reports failure as the address -1, not as null.
    if (pixels == reinterpret_cast<void*>(-1)) {
        shmctl(segmentId, IPC_RMID, nullptr);
        return false;
    }
    // The server only reads the image. A server on another machine cannot attach it at all.
    const std::uint32_t segment = xcb_generate_id(connection);
    // The checked request waits for the server's answer. The server has thus attached the segment,
    // or refused it, before the segment is marked for removal below.
    xcb_generic_error_t* refused = xcb_request_check(
        connection, xcb_shm_attach_checked(connection, segment, std::uint32_t(segmentId), 1));
    // Marked for removal now, the segment goes once both sides have let go of it.
    shmctl(segmentId, IPC_RMID, nullptr);
    if (refused != nullptr) {
        std::free(refused);
        shmdt(pixels);
        return false;
    }
    made = Image{imageWidth, imageHeight, segmentId, pixels, segment, nullptr};
    // The surface uses the shared pixels directly and does not own them, so it has to be freed
    // before they are unmapped.
    made.surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, imageWidth, imageHeight, 8 * BytesPerPixel,
                                           imageWidth * BytesPerPixel, SDL_PIXELFORMAT_RGB888);
    if (made.surface == nullptr) {
        FreeImage(made);
        return false;
    }
    return true;
}

void X11ShmPresenter::FreeImage(Image& freed) {
    if (freed.surface != nullptr) {
        SDL_FreeSurface(freed.surface);
    }
    if (freed.pixels != nullptr) {
        // Puts already sent are done before the server lets go of the segment.
        xcb_shm_detach(connection, freed.segment);
        xcb_flush(connection);
        shmdt(freed.pixels);
    }
    // The cleared fields stand for "no image" everywhere else, and freeing such an image again
    // does nothing.
    freed = Image{};
}

// A new image for a window of another size starts with the old picture scaled into it, and the
// letterbox black (shared memory starts zeroed).
bool X11ShmPresenter::FollowWindowSize() {
    // True when there is an image to draw into that fits the window, or when the window has no
    // size at the moment and an older image exists. False can still leave an older image in place,
    // which is why callers that can go on with it also look at its pixels.
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const bool sized = image.pixels != nullptr;
    if (windowWidth <= 0 || windowHeight <= 0 ||
        (sized && windowWidth == image.width && windowHeight == image.height)) {
        return sized;
    }
    Image resized;
    if (!MakeImage(windowWidth, windowHeight, resized)) {
        return false; // the old image, if any, goes on showing the screen
    }
    // Both viewports are needed for the stretch: the member still describes the old image, this
    // one the new.
    const Viewport next = CurrentViewport(resized);
    if (sized && viewport.width > 0 && viewport.height > 0 && next.width > 0 && next.height > 0) {
        SDL_Rect from{viewport.x, viewport.y, viewport.width, viewport.height};
        SDL_Rect to{next.x, next.y, next.width, next.height};
        SDL_SoftStretchLinear(image.surface, &from, resized.surface, &to);
    }
    // The old image goes only after its picture has been stretched into the new one. Image,
    // viewport and scaler then change together, because drawing uses the scaler's result as a
    // position inside the viewport of this image.
    FreeImage(image);
    image = resized;
    viewport = next;
    scaler.Configure(width, height, viewport.width, viewport.height);
    // The picture floats over the new image scaled anew.
    if (floating.Shown()) {
        ShowFloated();
    }
    return true;
}

// The renderer maps the pointer into the screen; the picture takes the same place.
X11ShmPresenter::Viewport X11ShmPresenter::CurrentViewport(const Image& within) const {
    // In a window of 1920x1080 a letterboxed screen of 800x600 is scaled by 1.8 and runs from x
    // 240 to 1680, which gives the viewport 240, 0, 1440, 1080.
    int left = 0, top = 0, right = 0, bottom = 0;
    SDL_RenderLogicalToWindow(renderer, 0.0f, 0.0f, &left, &top);
    SDL_RenderLogicalToWindow(renderer, float(width), float(height), &right, &bottom);
    left = std::clamp(left, 0, within.width);
    top = std::clamp(top, 0, within.height);
    // The lower bound is the edge already clamped, so width and height never become negative.
    right = std::clamp(right, left, within.width);
    bottom = std::clamp(bottom, top, within.height);
    return Viewport{left, top, right - left, bottom - top};
}

void X11ShmPresenter::Present(const ScreenCopy& copy) {
    // When the image could not follow a new window size, the copy is still drawn into the old
    // image; only without any image is it dropped.
    if (copy.width <= 0 || copy.height <= 0 || (!FollowWindowSize() && image.pixels == nullptr)) {
        return;
    }
    const ScreenScaler::Area area =
        scaler.Reach(copy.x, copy.y, copy.x + copy.width, copy.y + copy.height);
    if (area.Empty()) {
        return;
    }
    const FloatSurface view = ViewSurface();
    scaler.Scale(copy, area, view.pixels, view.pitch);
    const PixelRect scaled{area.left, area.top, area.right, area.bottom};
    // The put covers the floating picture wherever the two overlap, so that picture is renewed
    // from the fresh view and put again afterwards, within the same flush.
    PutView(scaled);
    if (!scaled.Intersect(floating.Place()).IsEmpty()) {
        floating.Redrawn(scaled, view, FloatedSurface());
        PutFloated();
    }
    xcb_flush(connection);
    FrameClock::Current().NoteFrame();
}

bool X11ShmPresenter::Float(const ScreenCopy& picture, std::span<const Pixel> keys) {
    if (picture.width <= 0 || picture.height <= 0 ||
        (!FollowWindowSize() && image.pixels == nullptr)) {
        return false;
    }
    // Takes an earlier floating picture off the window first, so at most one floats at a time.
    EndFloating();
    // The picture is kept in screen coordinates and at its unscaled size, so a resize can scale it
    // afresh and not from an already scaled sprite.
    floated = FloatedPicture{FloatingPicture::Keyed(picture, keys), picture.x, picture.y};
    return ShowFloated();
}

void X11ShmPresenter::MoveFloating(int x, int y) {
    if (!floating.Shown() || !FollowWindowSize()) {
        return;
    }
    floated.x = x;
    floated.y = y;
    const ScreenScaler::Area placed =
        scaler.Reach(x, y, x + floated.keyed.width, y + floated.keyed.height);
    const PixelRect was = floating.MoveTo(placed.left, placed.top, ViewSurface(), FloatedSurface());
    // Puts back only what the picture has uncovered: a sprite moved 5 pixels to the right uncovers
    // a strip 5 wide at its old left edge. The part still covered is not shown bare in between,
    // which would flicker.
    ForEachPartOutside(was, floating.Place(), [this](const PixelRect& part) { PutView(part); });
    PutFloated();
    xcb_flush(connection);
    FrameClock::Current().NoteFrame();
}

void X11ShmPresenter::EndFloating() {
    if (floating.Shown()) {
        // The view's own pixels, put over the place the picture leaves, are enough to remove it;
        // nothing is scaled again.
        PutView(floating.Hide());
        xcb_flush(connection);
        FrameClock::Current().NoteFrame();
    }
    FreeImage(floatedImage);
    floated = FloatedPicture{};
}

bool X11ShmPresenter::ShowFloated() {
    ScreenScaler::Area placed;
    FloatingPicture::Sprite sprite =
        scaler.ScaleSprite(floated.keyed, floated.x, floated.y, placed);
    // An image of the same size is reused, since a new one costs a segment and a wait for the
    // server's answer.
    if (sprite.width != floatedImage.width || sprite.height != floatedImage.height) {
        FreeImage(floatedImage);
        if (sprite.width <= 0 || sprite.height <= 0 ||
            !MakeImage(sprite.width, sprite.height, floatedImage)) {
            // Nothing floats: the caller draws the picture itself, and a refloat after a resize
            // leaves the held run unseen until it is put down.
            floating.Hide();
            return false;
        }
    }
    const PixelRect was = floating.Hide();
    floating.Show(std::move(sprite), placed.left, placed.top, ViewSurface(), FloatedSurface());
    ForEachPartOutside(was, floating.Place(), [this](const PixelRect& part) { PutView(part); });
    PutFloated();
    xcb_flush(connection);
    FrameClock::Current().NoteFrame();
    return true;
}

FloatSurface X11ShmPresenter::ViewSurface() const {
    // Rows are counted in pixels of the whole image, not of the viewport: with an image 800 wide
    // and a viewport at 0, 60 the view starts 48000 pixels in.
    Pixel* view =
        static_cast<Pixel*>(image.pixels) + std::ptrdiff_t(viewport.y) * image.width + viewport.x;
    return FloatSurface{view, image.width, viewport.width, viewport.height};
}

FloatSurface X11ShmPresenter::FloatedSurface() const {
    return FloatSurface{static_cast<Pixel*>(floatedImage.pixels), floatedImage.width,
                        floatedImage.width, floatedImage.height};
}

void X11ShmPresenter::PutView(const PixelRect& area) {
    // Areas come in relative to the viewport and are cut to it, so the letterbox is never touched.
    const PixelRect shown = area.Intersect(PixelRect::OfSize(viewport.width, viewport.height));
    if (!shown.IsEmpty()) {
        const int x = viewport.x + int(shown.left);
        const int y = viewport.y + int(shown.top);
        // The image mirrors the window, so source and target have the same position.
        Put(image, SDL_Rect{x, y, int(shown.Width()), int(shown.Height())}, x, y);
    }
}

void X11ShmPresenter::PutFloated() {
    const PixelRect place = floating.Place();
    const PixelRect shown = place.Intersect(PixelRect::OfSize(viewport.width, viewport.height));
    if (floating.Shown() && !shown.IsEmpty()) {
        // The source starts where the visible part does: a sprite placed at -10 is read from its
        // column 10 and put at the viewport's left edge.
        Put(floatedImage,
            SDL_Rect{int(shown.left - place.left), int(shown.top - place.top), int(shown.Width()),
                     int(shown.Height())},
            viewport.x + int(shown.left), viewport.y + int(shown.top));
    }
}

void X11ShmPresenter::Redraw() {
    if (!FollowWindowSize() && image.pixels == nullptr) {
        return;
    }
    // The whole image goes out, not just the view, because an uncovered window has lost its
    // letterbox too.
    Put(image, SDL_Rect{0, 0, image.width, image.height}, 0, 0);
    PutFloated();
    xcb_flush(connection);
    FrameClock::Current().NoteFrame();
}

// The request goes out with the next flush and no answer is awaited. The next frame is written
// well after the server has read this one, and were it not, the rectangle written would itself be
// sent next.
void X11ShmPresenter::Put(const Image& from, const SDL_Rect& area, int x, int y) {
    // The server needs the full size of the source image to find its rows, then the rectangle
    // within it and the target position. The first zero asks for no completion event; the last is
    // the offset of the image in its segment.
    xcb_shm_put_image(connection, xWindow, context, std::uint16_t(from.width),
                      std::uint16_t(from.height), std::int16_t(area.x), std::int16_t(area.y),
                      std::uint16_t(area.w), std::uint16_t(area.h), std::int16_t(x),
                      std::int16_t(y), depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, from.segment, 0);
}
