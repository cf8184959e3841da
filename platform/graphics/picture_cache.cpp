// The run's decoded pictures and their mip chains (picture_cache.h).
#include "platform/graphics/internal/picture_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/files/image_file.h"
#include "platform/graphics/internal/load_ahead.h"

namespace {

// Loads a picture once for a given file time, size and colour key, then hands the same prepared
// copy to later callers. PreparePicture looks in the shared map first; on a miss it takes pixels
// decoded ahead or reads the file, applies the key, rescales and stores the result. MipChainOf
// adds the smaller levels to a picture when first asked, making each from the one above with
// HalveLevel. A failed load is not stored, so a later call tries again.
struct PictureKey {
    std::string path;
    std::int64_t modified = 0, size = 0;
    unsigned width = 0, height = 0;
    std::uint32_t colorKey = 0;
    auto Tie() const { return std::tie(path, modified, size, width, height, colorKey); }
    bool operator<(const PictureKey& o) const { return Tie() < o.Tie(); }
};

std::map<PictureKey, std::shared_ptr<const PreparedPicture>>& Pictures() {
    // Nothing takes entries out, so the map's own shared_ptr keeps a picture alive after its users
    // drop it.
    static std::map<PictureKey, std::shared_ptr<const PreparedPicture>> pictures;
    return pictures;
}

} // namespace

std::shared_ptr<const PreparedPicture> PreparePicture(const char* path, unsigned width, unsigned height,
                                                      std::uint32_t colorKey, std::string* why) {
    struct stat info {};
    PictureKey key{path, 0, 0, width, height, colorKey};
    // A file written again during the run (a tool's or a test's) is read again.
    if (stat(path, &info) == 0) {
        // Nanoseconds tell apart two writes within one second: 5 s and 20 ns become 5000000020.
        key.modified = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        key.size = std::int64_t(info.st_size);
    }
    auto found = Pictures().find(key);
    if (found != Pictures().end()) return found->second;

    ImagePixels image;
    MadeAhead<ImagePixels> ahead;
    if (TakePictureMadeAhead(path, &ahead)) {
        image = std::move(ahead.made);
        *why = std::move(ahead.error);
        if (!ahead.ok) return nullptr;
    } else if (!LoadImageFile(path, &image, why)) {
        return nullptr;
    }
    auto picture = std::make_shared<PreparedPicture>();
    picture->fileWidth = image.width;
    picture->fileHeight = image.height;
    // The key is matched on the file's own pixels, before any rescale blends them with their neighbours.
    if (colorKey != 0) ApplyColorKey(&image, colorKey);
    // 0 asks for the file's own size, axis by axis: a 256 × 128 file asked for as 0 × 64 becomes
    // 256 × 64.
    picture->width = width ? width : image.width;
    picture->height = height ? height : image.height;
    picture->argb = RescaleImage(image, picture->width, picture->height).argb;
    picture->opaque = std::all_of(picture->argb.begin(), picture->argb.end(),
                                  [](std::uint32_t argb) { return argb >> 24 == 0xFF; });
    Pictures().emplace(key, picture);
    return picture;
}

const std::vector<std::vector<std::uint32_t>>& MipChainOf(const PreparedPicture& picture) {
    if (!picture.smallerLevels.empty() || (picture.width <= 1 && picture.height <= 1))
        return picture.smallerLevels;
    const std::vector<std::uint32_t>* above = &picture.argb;
    unsigned w = picture.width, h = picture.height;
    // An 8 × 2 picture gets levels of 4 × 1, 2 × 1 and 1 × 1; the full size stays in argb, outside
    // the chain.
    while (w > 1 || h > 1) {
        picture.smallerLevels.push_back(HalveLevel(*above, w, h));
        // Taken anew after push_back, which may move the levels and leave the older pointer
        // dangling.
        above = &picture.smallerLevels.back();
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
    }
    return picture.smallerLevels;
}

std::vector<std::uint32_t> HalveLevel(const std::vector<std::uint32_t>& argb, unsigned width,
                                      unsigned height) {
    // An odd size rounds down: 5 texels give 2, made from texels 0 to 3, and the last is left out.
    const unsigned w = std::max(1u, width / 2), h = std::max(1u, height / 2);
    // Along an axis of one texel there is nothing to pair with.
    const bool dx = width > 1, dy = height > 1;
    std::vector<std::uint32_t> out(std::size_t(w) * h);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x) {
            const std::size_t top = std::size_t(2 * y) * width + 2 * x;
            std::uint32_t texels[4] = {argb[top]};
            unsigned n = 1;
            if (dx) texels[n++] = argb[top + 1];
            if (dy) texels[n++] = argb[top + width];
            if (dx && dy) texels[n++] = argb[top + width + 1];
            std::uint32_t result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                unsigned sum = 0;
                for (unsigned i = 0; i < n; ++i) sum += (texels[i] >> shift) & 0xFF;
                // Adding n / 2 rounds to the nearest: four values summing to 10 give (10 + 2) / 4
                // = 3.
                result |= std::uint32_t((sum + n / 2) / n) << shift;
            }
            out[std::size_t(y) * w + x] = result;
        }
    return out;
}
