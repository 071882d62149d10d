// BMP and JPEG pictures drawn into the active buffer.

#include "platform/kit/Blit.h"
#include "platform/kit/BmpDecoder.h"
#include "platform/kit/CopyPlan.h"
#include "platform/kit/FileBytes.h"
#include "platform/kit/JpegDecoder.h"
#include "platform/kit/Kit.h"
#include "platform/kit/KitState.h"

#include <functional>
#include <optional>

namespace {

// Far above any picture of the program; a larger file is not read at all.
constexpr std::size_t kMaxPictureFileBytes = 64u * 1024u * 1024u;

using Decoder = std::function<std::optional<DecodedImage>(std::span<const std::uint8_t>)>;

// Clips to the buffer's bounds only, not to the clip rectangle. Left and top place the image's
// upper left corner and may be negative: with left = -5, drawing starts at the image's column 5.
void DrawImage(const DecodedImage& image, PixelBuffer& target, int left, int top) {
    const auto plan = CopyPlan::Clip(PixelRect::OfSize(image.width, image.height), left, top,
                                     image.width, image.height, target.width, target.height);
    if (!plan) {
        return;
    }
    const Pixel* from =
        image.pixels.data() + static_cast<std::size_t>(plan->sourceY) * image.width + plan->sourceX;
    BlitOpaque({from, image.width}, {target.Row(plan->targetY) + plan->targetX, target.width},
               plan->width, plan->height);
}

// The file's picture decoded whole into `image`; kPictureShown when it was.
int DecodePictureFile(std::string_view file, const Decoder& decode,
                      std::optional<DecodedImage>& image) {
    const auto bytes = ReadFileBytes(file, kMaxPictureFileBytes);
    if (!bytes) {
        // A file that cannot be read is told apart from one that was read but that the decoder
        // rejected.
        return kPictureCannotOpen;
    }
    image = decode(*bytes);
    return image ? kPictureShown : kPictureDamaged;
}

// Runs the full decode and discards the image, so kPictureShown here means only that the file
// decodes. No active buffer is needed.
int CheckPictureFile(std::string_view file, const Decoder& decode) {
    std::optional<DecodedImage> image;
    return DecodePictureFile(file, decode, image);
}

int ShowPictureFile(std::string_view file, int flags, const Decoder& decode) {
    KitState& kit = TheKit();
    PixelBuffer* target = kit.ActiveBuffer();
    // Tested before the file is read, so a missing buffer is reported even when the file is bad
    // too.
    if (target == nullptr) {
        return kPictureNoBuffer;
    }
    std::optional<DecodedImage> image;
    // The image is complete before any pixel is drawn, so a damaged file leaves the buffer
    // untouched.
    if (const int result = DecodePictureFile(file, decode, image); result != kPictureShown) {
        return result;
    }
    // Without the flag the picture goes to (0, 0). The cursor is read but not moved.
    const bool atCursor = (flags & kPictureAtCursor) != 0;
    DrawImage(*image, *target, atCursor ? kit.cursorX : 0, atCursor ? kit.cursorY : 0);
    return kPictureShown;
}

} // namespace

int ShowBmpFile(std::string_view file, int flags) {
    return ShowPictureFile(file, flags, DecodeBmp);
}

int ShowBmpFileRows(std::string_view file, int flags, int first, int count) {
    // The lambda binds the row range by value, giving DecodeBmpRows the one-argument form that
    // ShowPictureFile expects.
    return ShowPictureFile(file, flags, [first, count](std::span<const std::uint8_t> bytes) {
        return DecodeBmpRows(bytes, first, count);
    });
}

int CheckBmpFile(std::string_view file) {
    return CheckPictureFile(file, DecodeBmp);
}

int CheckJpegFile(std::string_view file) {
    return CheckPictureFile(file, DecodeJpeg);
}

// The caller's header is written only on success; on either error it keeps its old contents.
int ReadJpegHeader(std::string_view file, JpegHeader& header) {
    const auto bytes = ReadFileBytes(file, kMaxPictureFileBytes);
    if (!bytes) {
        return kPictureCannotOpen;
    }
    const auto found = InspectJpeg(*bytes);
    if (!found) {
        return kPictureDamaged;
    }
    header = *found;
    return kPictureShown;
}

std::size_t GetJpegWorkSize(const JpegHeader& header) {
    // Room for the picture as decoded pixels, or 0 when either side is not positive.
    return GetBlockSize(header.width, header.height);
}

void SetJpegWorkBuffer(void* block, std::size_t size) {
    KitState& kit = TheKit();
    kit.jpegWorkBlock = block;
    // A null block is stored with size 0, whatever size was passed.
    kit.jpegWorkSize = block != nullptr ? size : 0;
}

int ShowJpegFile(std::string_view file, int flags) {
    return ShowPictureFile(file, flags, DecodeJpeg);
}
